# The Debian package: `cpack -G DEB` in a build folder packs what `cmake --install` lays out,
# under /usr. dpkg-shlibdeps (dpkg-dev) finds the Debian packages of the libraries the game links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gridwright)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D construction sandbox: build, wire and drive machines")
# One string: a list's semicolons would stand in the text.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Walk in first person, snap blocks to a half-unit grid, hinge groups with\n"
  "bearings, wire seats and buttons to motors and rotators, drive the machine\n"
  "from a seat and save constructions as JSON. Plays with keyboard and mouse,\n"
  "a game controller or a touch screen.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Gridwright developers <gridwright@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read at run time rather than linked, so dpkg-shlibdeps cannot see them: the interface font
# (engine/ui/font.h) and the OpenGL library that libepoxy opens.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
include(CPack)
