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
ravelon_include_root(program FOLDERS ${program_folders})
add_library(ravelon_program_view INTERFACE)
target_include_directories(ravelon_program_view INTERFACE ${RAVELON_ROOT_program})
target_link_libraries(ravelon_program_view INTERFACE ravelon_classlib_headers)

file(GLOB PROGRAM_SOURCES CONFIGURE_DEPENDS ${program_globs})
add_library(ravelon_program OBJECT ${PROGRAM_SOURCES})
target_link_libraries(ravelon_program PUBLIC ravelon_program_view ravelon_classlib)
