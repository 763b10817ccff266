# SPDX-License-Identifier: MIT
# Rewrites the program's layout file into the same-form floor's: every custom
# widget the class it extends (each numeric field a plain QLineEdit) without
# its own properties, the chart a widget that only fills what is exposed.
# Run with -DIN=... -DOUT=...
file(READ "${IN}" Ui)
string(REPLACE "<class>TForm1</class>" "<class>TFormFloor</class>" Ui "${Ui}")
string(REGEX MATCHALL "<customwidget>[^/]*<class>[A-Za-z]+</class>[^/]*<extends>[A-Za-z]+</extends>"
       Customs "${Ui}")
foreach(Custom ${Customs})
    string(REGEX REPLACE ".*<class>([A-Za-z]+)</class>.*" "\\1" Class "${Custom}")
    string(REGEX REPLACE ".*<extends>([A-Za-z]+)</extends>.*" "\\1" Base "${Custom}")
    if(Class STREQUAL "TPaintBox")
        set(Base TFloorChart)
    endif()
    string(REPLACE "class=\"${Class}\"" "class=\"${Base}\"" Ui "${Ui}")
endforeach()
# The custom widgets' own properties; the stock classes have none of them.
string(REGEX REPLACE "<property name=\"[A-Za-z]+\" stdset=\"0\">[^<]*<[a-z]+>[^<]*</[a-z]+>[^<]*</property>[ \n]*"
       "" Ui "${Ui}")
string(REGEX REPLACE "<customwidgets>.*</customwidgets>"
       "<customwidgets><customwidget><class>TFloorChart</class><extends>QWidget</extends><header>FloorWindow.h</header></customwidget></customwidgets>"
       Ui "${Ui}")
string(REGEX MATCH "class=\"T[A-Za-z]+\"" Left "${Ui}")
if(Left AND NOT Left STREQUAL "class=\"TFloorChart\"")
    message(FATAL_ERROR "${IN}: ${Left} is left in the floor's layout")
endif()
if(Ui MATCHES "stdset")
    message(FATAL_ERROR "${IN}: a custom property is left in the floor's layout")
endif()
file(WRITE "${OUT}" "${Ui}")
