# Installation: the programs load their libraries from their own folder, so the programs, the
# model libraries and the resource libraries go into one folder, DASHVIEW_INSTALL_DIR under the
# prefix; what they write lives in the state folder of their unit (/var/lib/dashview). The
# D-Bus interface descriptions and the system-bus policy go where D-Bus looks for them
# (platform/CMakeLists.txt). The head unit's set-up comes from examples/: the boot unit, the
# udev rule and the system user under lib/ of the prefix (with the prefix /usr: where systemd
# and udev look), the registry file and the unit's settings under the system configuration
# folder (/etc with the prefix /usr). debian/ makes the Debian package of this install.
include(GNUInstallDirs)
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

set(_examples ${PROJECT_SOURCE_DIR}/examples)
install(FILES ${_examples}/systemd/bootpick.service DESTINATION lib/systemd/system)
install(FILES ${_examples}/udev/60-trip-board.rules DESTINATION lib/udev/rules.d)
install(FILES ${_examples}/sysusers/dashview.conf DESTINATION lib/sysusers.d)
# The configuration folder follows the prefix given at install time (cmake --install --prefix):
# /etc for /usr, PREFIX/etc otherwise, unless an absolute CMAKE_INSTALL_SYSCONFDIR was set.
install(CODE "
  if(IS_ABSOLUTE \"${CMAKE_INSTALL_SYSCONFDIR}\")
    set(_dashview_etc \"${CMAKE_INSTALL_SYSCONFDIR}\")
  elseif(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(_dashview_etc /etc)
  else()
    set(_dashview_etc \"\${CMAKE_INSTALL_PREFIX}/etc\")
  endif()
  file(INSTALL \"${_examples}/registry.reg\" DESTINATION \"\${_dashview_etc}/dashview\")
  file(INSTALL \"${_examples}/default/dashview\" DESTINATION \"\${_dashview_etc}/default\")
")
install(FILES ${_examples}/systemd/README.md DESTINATION share/doc/dashview RENAME README.boot.md)
