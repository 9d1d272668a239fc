# Installing Torvanel as a desktop program, and its Debian package.
#
#   bin/torvanel                                        the program
#   <libdir>/torvanel/libtorvanel_response.so           the response charts, loaded when
#                                                       the design window first opens
#   share/applications/org.torvanel.Torvanel.desktop    the menu entry
#   share/mime/packages/org.torvanel.Torvanel.xml       the project files' type,
#                                                       application/x-torvanel (*.torvanel)
#   share/icons/hicolor/<size>/apps/org.torvanel.Torvanel.{png,svg}
#   share/icons/hicolor/<size>/mimetypes/application-x-torvanel.{png,svg}
#   share/metainfo/org.torvanel.Torvanel.metainfo.xml   the software-centre record
#   share/torvanel/drivers.json                         the driver list (MIT, data/drivers/)
#   share/torvanel/guide/index.html                     the user's guide (the help command),
#                                                       with its pictures
#   share/doc/torvanel/copyright                        the program's licence and the
#                                                       driver list's notice
#
# `make package` builds the .deb from a Release build without sanitizers; the
# Qt libraries it needs are found by dpkg-shlibdeps, the rest is declared below.

include(GNUInstallDirs)

set(TORVANEL_APP_ID org.torvanel.Torvanel)
set(torvanel_dist ${CMAKE_CURRENT_LIST_DIR})
set(torvanel_res ${CMAKE_CURRENT_LIST_DIR}/../res)

install(TARGETS torvanel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A private library of the program: not a shared library for others, so no soname
# link and no ldconfig; the program finds it relative to its own folder.
install(TARGETS torvanel_response LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/torvanel)

install(FILES ${torvanel_dist}/${TORVANEL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The project files' type, which the menu entry opens (its Exec passes the file, %f).
# Debian's shared-mime-info and desktop-file-utils rebuild their caches by triggers.
install(FILES ${torvanel_dist}/${TORVANEL_APP_ID}.mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME ${TORVANEL_APP_ID}.xml)
# The software-centre record names the release from project(VERSION).
configure_file(${torvanel_dist}/${TORVANEL_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/dist/${TORVANEL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${TORVANEL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is the About window's emblem, at the sizes the desktop looks for.
foreach(size 32 48 128)
  install(FILES ${torvanel_res}/icon${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${TORVANEL_APP_ID}.png)
endforeach()
install(FILES ${torvanel_res}/icon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${TORVANEL_APP_ID}.svg)
# A project file shows the same emblem.
foreach(size 32 48 128)
  install(FILES ${torvanel_res}/icon${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes
    RENAME application-x-torvanel.png)
endforeach()
install(FILES ${torvanel_res}/icon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
  RENAME application-x-torvanel.svg)

# The user's guide, in Russian, which the help command opens in the desktop's browser: in
# the program's data folder as guide/index.html with the pictures it shows beside it. The
# build tree gets the same copy (again whenever a source changes), so the program of
# `make run` finds it as the installed one does.
set(torvanel_guide_pictures screenshot.png design-drawing.png design-sheets.png response.png drivers-list.png)
configure_file(${PROJECT_SOURCE_DIR}/docs/guide.html ${CMAKE_BINARY_DIR}/share/torvanel/guide/index.html COPYONLY)
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.html DESTINATION ${CMAKE_INSTALL_DATADIR}/torvanel/guide
  RENAME index.html)
foreach(picture ${torvanel_guide_pictures})
  configure_file(${PROJECT_SOURCE_DIR}/docs/${picture} ${CMAKE_BINARY_DIR}/share/torvanel/guide/${picture} COPYONLY)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/${picture} DESTINATION ${CMAKE_INSTALL_DATADIR}/torvanel/guide)
endforeach()

# The driver list, where the program looks for it: share/torvanel beside the program's
# bin/ (drivers/catalogue.h). Its MIT notice must travel with every copy: it is in the
# file itself and in the copyright file, which takes it from data/drivers/LICENSE in
# Debian's format (each line indented by one blank, an empty line as " .").
install(FILES ${PROJECT_SOURCE_DIR}/data/drivers/drivers.json DESTINATION ${CMAKE_INSTALL_DATADIR}/torvanel)
file(READ ${PROJECT_SOURCE_DIR}/data/drivers/LICENSE TORVANEL_DRIVERS_LICENCE)
string(STRIP "${TORVANEL_DRIVERS_LICENCE}" TORVANEL_DRIVERS_LICENCE)
string(REGEX REPLACE "\n\n" "\n.\n" TORVANEL_DRIVERS_LICENCE "${TORVANEL_DRIVERS_LICENCE}")
string(REPLACE "\n" "\n " TORVANEL_DRIVERS_LICENCE " ${TORVANEL_DRIVERS_LICENCE}")
configure_file(${torvanel_dist}/copyright.in ${CMAKE_BINARY_DIR}/dist/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/torvanel)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvanel)
set(CPACK_PACKAGE_VENDOR "The Torvanel developers")
set(CPACK_PACKAGE_CONTACT "The Torvanel developers <torvanel@torvanel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quarter-wave subwoofer enclosure calculator")
set(CPACK_PACKAGE_DESCRIPTION
  "Torvanel sizes a quarter-wave (folded labyrinth) subwoofer enclosure built\n\
out of flat panels: from the driver's data, the tuning frequency and the\n\
wanted port ratio it works out the port and then the box's outer size and a\n\
cut list of panels in whole millimetres for one of four labyrinth layouts.\n\
The interface is in Russian.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY torvanel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://torvanel.example)
# The Qt libraries and the C++ runtime come from dpkg-shlibdeps; the window's font
# and the command that opens web addresses are not linked, so they are declared.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, xdg-utils")

include(CPack)
