# The program's own code, without a backend or entry point. It includes its own folders,
# platform/api/windows.h and platform/classlib/afxwin.h, and the standard library.
set(RAVELON_PROGRAM_FOLDERS app sim render settings ui res runtime)
set(program_folders)
set(program_globs)
foreach(folder IN LISTS RAVELON_PROGRAM_FOLDERS)
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
    list(APPEND program_folders ${folder})
    list(APPEND program_globs ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  endif()
endforeach()
# Its folders lie at the top of the source tree, which is therefore its include folder: what
# it may include of the tree is checked by tests/layers/layer_rules.py, and the compiler sees
# no other layer's headers but those of the api and the class library it links.
add_library(ravelon_program_view INTERFACE)
target_include_directories(ravelon_program_view INTERFACE ${PROJECT_SOURCE_DIR})
target_link_libraries(ravelon_program_view INTERFACE ravelon_classlib_headers)

file(GLOB PROGRAM_SOURCES CONFIGURE_DEPENDS ${program_globs})
add_library(ravelon_program OBJECT ${PROGRAM_SOURCES})
target_link_libraries(ravelon_program PUBLIC ravelon_program_view ravelon_classlib)
