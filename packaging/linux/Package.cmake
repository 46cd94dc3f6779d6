# cpack -G DEB: konturin_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME konturin)
# All four parts: CPack would otherwise drop the last one.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${KONTURIN_AUTHOR}")
set(CPACK_PACKAGE_CONTACT "${KONTURIN_AUTHOR} <${KONTURIN_CONTACT}>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${KONTURIN_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw vector pictures from a text script")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Konturin (Контурин) draws simple vector pictures from a script typed in its
editor, one command with Russian keywords per line: lines, circles, ellipses,
rectangles, colours and flood fills. The picture is drawn again from the whole
script at every repaint and can be zoomed from 1x to 10x; the first faulty line
stops the drawing and is reported with its line number.

The command konturin-render draws a script to a PNG picture without a window.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link come from dpkg-shlibdeps. Qt loads two more things at run
# time that no link reveals: Qt's own Russian translation, for the Да / Нет / Отмена of the
# message boxes, and the SVG image and icon-engine plugins, which draw every icon.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libqt6svg6")
include(CPack)
