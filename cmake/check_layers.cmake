# cmake -DKESTRO_SOURCE_DIR=<src> -P check_layers.cmake
#
# Reads every #include "folder/file.h" of the .h and .cpp files under KESTRO_SOURCE_DIR
# and fails when a file includes a folder that is not its own or below it in the layer
# table (KestroLayers.cmake), when an include is not written from the src root, when a
# folder of src/ is included as <folder/file.h> (which would pass by this check), or when a
# file lies in a folder the table does not know. Every fault is listed, then the script
# fails once.

cmake_minimum_required(VERSION 3.25)

if(NOT KESTRO_SOURCE_DIR)
  message(FATAL_ERROR "check_layers.cmake needs -DKESTRO_SOURCE_DIR=<src folder>")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/KestroLayers.cmake)

foreach(folder IN LISTS KESTRO_LAYER_FOLDERS)
  kestro_layers_below(_below ${folder})
  set(_allowed_${folder} ${folder} ${_below})
  string(REGEX REPLACE "/.*" "" _top ${folder})
  list(APPEND _tops ${_top})
endforeach()
list(REMOVE_DUPLICATES _tops)

file(GLOB_RECURSE _files RELATIVE ${KESTRO_SOURCE_DIR}
  ${KESTRO_SOURCE_DIR}/*.h ${KESTRO_SOURCE_DIR}/*.cpp)
list(SORT _files)
set(_faults 0)
foreach(file IN LISTS _files)
  get_filename_component(folder ${file} DIRECTORY)
  if(NOT folder IN_LIST KESTRO_LAYER_FOLDERS)
    message("${file}: the folder \"${folder}\" is not in the layer table")
    math(EXPR _faults "${_faults} + 1")
    continue()
  endif()
  file(STRINGS ${KESTRO_SOURCE_DIR}/${file} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS _lines)
    if(line MATCHES "<(([^/>]*)/[^>]*)>")
      if(CMAKE_MATCH_2 IN_LIST _tops)
        message("${file} includes <${CMAKE_MATCH_1}>, a folder of src/ in angle brackets")
        math(EXPR _faults "${_faults} + 1")
      endif()
      continue()
    elseif(NOT line MATCHES "\"([^\"]*)\"")
      continue()
    endif()
    set(included ${CMAKE_MATCH_1})
    get_filename_component(target ${included} DIRECTORY)
    if(target STREQUAL "")
      message("${file} includes \"${included}\", which is not written from the src root")
      math(EXPR _faults "${_faults} + 1")
    elseif(NOT target IN_LIST _allowed_${folder})
      string(REPLACE ";" ", " _shown "${_allowed_${folder}}")
      message("${file} includes \"${included}\": ${folder} may include only ${_shown}")
      math(EXPR _faults "${_faults} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH _files _count)
if(_faults GREATER 0)
  message(FATAL_ERROR "${_faults} fault(s) against the layers in ${_count} files")
endif()
message("${_count} files, every include within the layers")
