# Include roots that hold only what a layer may include, so that an include across the layers'
# rules fails to compile. Each root lives in the build tree: a header a layer may include is a
# forwarding header there (the real header then reaches its siblings by paths relative to its own
# folder, which the root does not expose); a folder of the layer's own is a link to the folder.

# An entry's parent folders in the root must be real folders: writing through a link that an
# earlier configure left would write into the source tree.
function(_ravelon_clear_linked_parents root path)
  get_filename_component(parent ${path} DIRECTORY)
  while(NOT parent STREQUAL root AND NOT parent STREQUAL "")
    if(IS_SYMLINK ${parent})
      file(REMOVE ${parent})
    endif()
    get_filename_component(parent ${parent} DIRECTORY)
  endwhile()
endfunction()

# ravelon_include_root(<name> [HEADERS <path>...] [FORWARD <name in root> <path>]...
#                      [FOLDERS <path>...])
# HEADERS go into the root by their own paths, FORWARD pairs by another name (a header that stands
# for another on one system). Paths are relative to the source tree. Sets RAVELON_ROOT_<name> to
# the root's folder.
function(ravelon_include_root name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;FORWARD;FOLDERS")
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  set(forwards)
  foreach(header IN LISTS arg_HEADERS)
    list(APPEND forwards ${header} ${header})
  endforeach()
  list(APPEND forwards ${arg_FORWARD})
  list(LENGTH forwards count)
  math(EXPR odd "${count} % 2")
  if(odd)
    message(FATAL_ERROR "include root ${name}: FORWARD takes pairs of paths")
  endif()
  set(wanted)
  set(index 0)
  while(index LESS count)
    list(GET forwards ${index} header)
    math(EXPR index "${index} + 1")
    list(GET forwards ${index} source)
    math(EXPR index "${index} + 1")
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${source})
      message(FATAL_ERROR "include root ${name}: ${source} does not exist")
    endif()
    _ravelon_clear_linked_parents(${root} ${root}/${header})
    if(IS_SYMLINK ${root}/${header} OR IS_DIRECTORY ${root}/${header})
      file(REMOVE_RECURSE ${root}/${header})
    endif()
    # Written only when it changes, so that a configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${root}/${header}
         CONTENT "// Made by the build: ${name} may include this header.\n#include \"${CMAKE_SOURCE_DIR}/${source}\"\n")
    list(APPEND wanted ${root}/${header})
  endwhile()
  foreach(folder IN LISTS arg_FOLDERS)
    set(link ${root}/${folder})
    set(target ${CMAKE_SOURCE_DIR}/${folder})
    _ravelon_clear_linked_parents(${root} ${link})
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} current)
      if(NOT current STREQUAL target)
        file(REMOVE ${link})
      endif()
    endif()
    if(NOT IS_SYMLINK ${link})
      file(REMOVE_RECURSE ${link}) # a folder of forwarders that an earlier configure made
      get_filename_component(parent ${link} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${target} ${link} SYMBOLIC)
    endif()
    list(APPEND wanted ${link})
  endforeach()
  # What an earlier configure put here and the lists no longer name must go, or a build tree
  # would keep allowing it.
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${root}/*)
  foreach(entry IN LISTS present)
    if(NOT entry IN_LIST wanted)
      file(REMOVE ${entry})
    endif()
  endforeach()
  set(RAVELON_ROOT_${name} ${root} PARENT_SCOPE)
endfunction()
