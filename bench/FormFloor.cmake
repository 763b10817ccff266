# SPDX-License-Identifier: MIT
# Rewrites the program's layout file into the same-form floor's: every
# numeric field a plain QLineEdit without the field's own settings, the chart
# a widget that only fills what is exposed. Run with -DIN=... -DOUT=...
file(READ "${IN}" Ui)
string(REPLACE "<class>TForm1</class>" "<class>TFormFloor</class>" Ui "${Ui}")
string(REPLACE "class=\"TNumEdit\"" "class=\"QLineEdit\"" Ui "${Ui}")
string(REPLACE "class=\"TPaintBox\"" "class=\"TFloorChart\"" Ui "${Ui}")
# The numeric field's own properties; a plain line edit has none of them.
string(REGEX REPLACE "<property name=\"[A-Za-z]+\" stdset=\"0\">[^<]*<[a-z]+>[^<]*</[a-z]+>[^<]*</property>[ \n]*"
       "" Ui "${Ui}")
string(REGEX REPLACE "<customwidgets>.*</customwidgets>"
       "<customwidgets><customwidget><class>TFloorChart</class><extends>QWidget</extends><header>FloorWindow.h</header></customwidget></customwidgets>"
       Ui "${Ui}")
foreach(Custom TNumEdit TPaintBox stdset)
    string(FIND "${Ui}" "${Custom}" Left)
    if(NOT Left EQUAL -1)
        message(FATAL_ERROR "${IN}: ${Custom} is left in the floor's layout")
    endif()
endforeach()
file(WRITE "${OUT}" "${Ui}")
