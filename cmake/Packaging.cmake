# SPDX-License-Identifier: MIT
# The Debian package, built with `cpack` in the build folder.

set(CYLINDERWIRKUNG_MAINTAINER
    "Zylinderwirkung maintainers <maintainers@users.noreply.c-seed-ab3475bc.example>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VENDOR "${CYLINDERWIRKUNG_ORGANIZATION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Ein Fenster für alle, die in Preisdefinitionen die Lieferbereiche von
Brillengläsern festlegen: Es zeigt, wie ein gewählter Anteil des Zylinders
einer Verordnung zur Sphäre gerechnet wird, bevor die Sphärengrenzen eines
Lieferbereichs geprüft werden. Ein Diagramm der Sphären-Zylinder-Ebene
folgt jeder Eingabe.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}")
string(REGEX REPLACE "^.*-" "" CPACK_DEBIAN_PACKAGE_RELEASE "${CYLINDERWIRKUNG_DEBIAN_VERSION}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CYLINDERWIRKUNG_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program loads at run time without linking it: the fonts of the
# captions and chart (Liberation Sans) and of the fields (Liberation Sans
# Narrow), Qt's platform plugins (X11, Wayland) and Qt's German texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation2, fonts-liberation, qt6-qpa-plugins, qt6-translations-l10n")

include(CPack)
