# Installation: the programs load their libraries (and keep TRIP.ini and Trip.dat) in their own
# folder, so the programs, the model libraries and the resource libraries go into one folder,
# DASHVIEW_INSTALL_DIR under the prefix. The D-Bus interface descriptions and the system-bus
# policy go where D-Bus looks for them (platform/CMakeLists.txt). CPack makes a Debian package
# of the same install.
set(DASHVIEW_INSTALL_DIR lib/dashview CACHE STRING
  "folder, under the install prefix, of the programs and their libraries")

set(_dashview_programs "")
foreach(program Dashview Bootpick)
  if(TARGET ${program})
    list(APPEND _dashview_programs ${program})
  endif()
endforeach()
install(TARGETS ${_dashview_programs} RUNTIME DESTINATION ${DASHVIEW_INSTALL_DIR})
install(TARGETS dll_falcon dll_heron dll_osprey dll_kite dll_harrier
  LIBRARY DESTINATION ${DASHVIEW_INSTALL_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION share/doc/dashview/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dashview)
set(CPACK_PACKAGE_VENDOR "Dashview")
set(CPACK_PACKAGE_CONTACT "Dashview developers <dashview@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "in-car information display of a head unit: trip board over a serial line, popups over navigation")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the programs link (Qt 6, ALSA), the fonts the screens are drawn with and the
# X11 platform plugin.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-dejavu-core, fonts-nanum, dbus, qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/examples/debian/postinst)
include(CPack)
