# Resource libraries and program resources, compiled in with Qt's resource compiler under a
# root of their own (":/<root>/<TYPE>/<id>/<language>"), as platform/module.h reads them.

find_package(Qt6 REQUIRED COMPONENTS Core)

# Where the programs and the libraries they load live side by side.
set(DASHVIEW_BIN_DIR ${PROJECT_BINARY_DIR}/bin)

# dashview_resource_library(NAME MANIFEST file [OUTPUT_DIR dir]): NAME.so (file name as in the
# manifest, with ".dll" as ".so") in DASHVIEW_BIN_DIR (or dir), its pictures generated from the
# manifest at build time.
function(dashview_resource_library name)
  cmake_parse_arguments(ARG "" "MANIFEST;OUTPUT_DIR" "" ${ARGN})
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR ${DASHVIEW_BIN_DIR})
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name})
  dashview_draw_pictures(${name} ${ARG_MANIFEST} ${out})
  dashview_compile_resources(${name} ${out}/${name}.qrc ${out}/qrc_${name}.cpp)
  # The shell, the registration of its resources (platform/, the one file here that includes
  # Qt) and the compiled pictures.
  add_library(${name} SHARED ${PROJECT_SOURCE_DIR}/resources/resource_library.cpp
    ${PROJECT_SOURCE_DIR}/platform/resource_registration.cpp ${out}/qrc_${name}.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE Qt6::Core)
  target_compile_definitions(${name} PRIVATE DASHVIEW_RESOURCE_ROOT=${name})
  # No exported functions: the resources are reached only through the library's handle.
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    VERSION 1.0.0.1 SOVERSION 1)
endfunction()

# Designer files under resources/ that manifests may name instead of a generated picture.
file(GLOB_RECURSE DASHVIEW_DESIGNER_FILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/resources/*.svg ${PROJECT_SOURCE_DIR}/resources/*.png)

# dashview_draw_pictures(NAME MANIFEST OUT_DIR): OUT_DIR/NAME.qrc and the pictures it lists,
# drawn from the manifest at build time.
function(dashview_draw_pictures name manifest out)
  add_custom_command(
    OUTPUT ${out}/${name}.qrc
    COMMAND bitmaps ${manifest} ${out}
    DEPENDS bitmaps ${manifest} ${DASHVIEW_DESIGNER_FILES}
    COMMENT "Drawing the pictures of ${name}"
    VERBATIM)
endfunction()

# dashview_program_pictures(ROOT MANIFEST OUTPUT_CPP): a program's own pictures (icon, dialog
# pictures) drawn from its manifest and compiled under the program's root; add OUTPUT_CPP to
# the program (or to an object library it links).
function(dashview_program_pictures root manifest cpp)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${root}_pictures)
  dashview_draw_pictures(${root} ${manifest} ${out})
  add_custom_command(
    OUTPUT ${cpp}
    COMMAND Qt6::rcc --no-compress --name ${root}_pictures --output ${cpp} ${out}/${root}.qrc
    DEPENDS ${out}/${root}.qrc
    COMMENT "Compiling the pictures of ${root}"
    VERBATIM)
endfunction()

# dashview_program_resources(TARGET ROOT root TEXTS qrc_in FILES file... PICTURES manifest):
# a program's own resources as an object library TARGET, so that the program carries them
# whether or not anything refers to them by symbol: its sounds and texts, written at build time
# by tools/program_resources (`program_resources DIR ROOT`) into a folder of their own
# (@PROGRAM_RESOURCE_DIR@ in the .qrc.in) and compiled again whenever one changes, and its
# pictures drawn from its manifest; all under the program's root.
function(dashview_program_resources target)
  cmake_parse_arguments(ARG "" "ROOT;TEXTS;PICTURES" "FILES" ${ARGN})
  set(root ${ARG_ROOT})
  set(qrc_in ${ARG_TEXTS})
  set(cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_program_resources.cpp)
  set(PROGRAM_RESOURCE_DIR ${CMAKE_CURRENT_BINARY_DIR}/program_resources)
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/program_resources.qrc)
  configure_file(${qrc_in} ${qrc} @ONLY)
  list(TRANSFORM ARG_FILES PREPEND ${PROGRAM_RESOURCE_DIR}/)
  add_custom_command(
    OUTPUT ${ARG_FILES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROGRAM_RESOURCE_DIR}
    COMMAND program_resources ${PROGRAM_RESOURCE_DIR} ${root}
    DEPENDS program_resources
    COMMENT "Generating the sounds and texts of ${root}")
  add_custom_command(
    OUTPUT ${cpp}
    COMMAND Qt6::rcc --no-compress --name ${root} --output ${cpp} ${qrc}
    DEPENDS ${qrc} ${ARG_FILES}
    COMMENT "Compiling the resources of ${root}"
    VERBATIM)
  dashview_program_pictures(${root} ${ARG_PICTURES} ${CMAKE_CURRENT_BINARY_DIR}/qrc_program_pictures.cpp)
  add_library(${target} OBJECT ${cpp} ${CMAKE_CURRENT_BINARY_DIR}/qrc_program_pictures.cpp)
  target_link_libraries(${target} PUBLIC Qt6::Core)
endfunction()

# dashview_compile_resources(ROOT QRC OUTPUT_CPP): rcc of a (generated) .qrc, uncompressed so
# that a resource's bytes are read where they lie.
function(dashview_compile_resources root qrc cpp)
  add_custom_command(
    OUTPUT ${cpp}
    COMMAND Qt6::rcc --no-compress --name ${root} --output ${cpp} ${qrc}
    DEPENDS ${qrc}
    COMMENT "Compiling the resources of ${root}"
    VERBATIM)
endfunction()
