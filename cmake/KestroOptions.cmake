# Compiler settings shared by every target of the project: the warnings, errors in the
# builds of scripts/test (KESTRO_WERROR), and the sanitizer build instrumenting everything
# including the tests. A user's or packager's build with another compiler version must
# not fail on a warning that version adds.
add_library(kestro_options INTERFACE)
target_compile_options(kestro_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(KESTRO_WERROR)
  target_compile_options(kestro_options INTERFACE -Werror)
endif()

# GCC 12 at -O3 reports overlapping copies inside the standard library's string
# concatenation ("-" + std::string) that cannot happen, in files all over the tree. Its
# Release build leaves that one warning off; every other build keeps it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(kestro_options INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
endif()

if(KESTRO_SANITIZE)
  set(_kestro_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(kestro_options INTERFACE ${_kestro_san})
  target_link_options(kestro_options INTERFACE ${_kestro_san})
endif()

# The fuzz build instruments every library for libFuzzer's coverage and checks it with
# the sanitizers; only the programs of fuzz/ link the fuzzer's own main.
if(KESTRO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KESTRO_FUZZ needs clang: CC=clang CXX=clang++ cmake ...")
  endif()
  set(_kestro_fuzz -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  target_compile_options(kestro_options INTERFACE ${_kestro_fuzz})
  target_link_options(kestro_options INTERFACE -fsanitize=address,undefined)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/KestroLayers.cmake)

# kestro_include_root(out folder): the include root of one folder of src/, made in the
# build tree at configure time: ${CMAKE_BINARY_DIR}/include/<folder>/ holding a link
# <folder> to the source folder, so that a target given the root reaches that folder's
# headers as "folder/file.h" and no other folder of src/. A folder whose subfolders are
# libraries of their own (platform/) gets one link per header of its own instead, so
# that its root does not show the subfolders.
function(kestro_include_root out folder)
  string(REPLACE "/" "_" id ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${id})
  set(source ${PROJECT_SOURCE_DIR}/src/${folder})
  set(link ${root}/${folder})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(GLOB children LIST_DIRECTORIES true ${source}/*)
  set(subfolders OFF)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child})
      set(subfolders ON)
    endif()
  endforeach()
  # The root may hold the other form from an earlier configure: a link is removed as a
  # link (never through it), a folder of links as a folder.
  if(subfolders)
    if(IS_SYMLINK ${link})
      file(REMOVE ${link})
    endif()
    file(MAKE_DIRECTORY ${link})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h)
    file(GLOB present RELATIVE ${link} ${link}/*)
    foreach(name IN LISTS present)
      if(NOT name IN_LIST headers)
        file(REMOVE ${link}/${name})
      endif()
    endforeach()
    foreach(name IN LISTS headers)
      file(CREATE_LINK ${source}/${name} ${link}/${name} SYMBOLIC)
    endforeach()
  else()
    if(IS_DIRECTORY ${link} AND NOT IS_SYMLINK ${link})
      file(REMOVE_RECURSE ${link})
    endif()
    file(CREATE_LINK ${source} ${link} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The standard headers most files of src/ include, precompiled once per library: parsing
# them took most of each file's compile time (the core library: 124 s of CPU without, 43 s
# with). A build with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON shows a file that leaves one
# of them out.
set(KESTRO_PRECOMPILED_STD <algorithm> <array> <cmath> <cstdint> <filesystem> <functional>
  <map> <memory> <optional> <string> <string_view> <vector>)

# kestro_library(name [FOLDER folder] [PRIVATE_FOLDER folder] sources...): one static
# library of a folder of src/ (by default the folder of the calling CMakeLists.txt). Its
# headers are reached as "folder/file.h" through the folder's include root, which the
# library passes on PUBLIC: a target sees its own folder and those of what it links, and
# nothing else of src/. PRIVATE_FOLDER is an implementation folder compiled into this
# library whose headers it keeps to itself. The folder must be in the layer table.
function(kestro_library name)
  cmake_parse_arguments(L "" "FOLDER;PRIVATE_FOLDER" "" ${ARGN})
  if(NOT L_FOLDER)
    file(RELATIVE_PATH L_FOLDER ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  foreach(folder IN LISTS L_FOLDER L_PRIVATE_FOLDER)
    if(NOT folder IN_LIST KESTRO_LAYER_FOLDERS)
      message(FATAL_ERROR "${name}: the folder ${folder} is not in cmake/KestroLayers.cmake")
    endif()
  endforeach()
  add_library(${name} STATIC ${L_UNPARSED_ARGUMENTS})
  kestro_include_root(root ${L_FOLDER})
  target_include_directories(${name} PUBLIC ${root})
  foreach(folder IN LISTS L_PRIVATE_FOLDER)
    kestro_include_root(root ${folder})
    target_include_directories(${name} PRIVATE ${root})
  endforeach()
  target_link_libraries(${name} PUBLIC kestro_options)
  target_precompile_headers(${name} PRIVATE ${KESTRO_PRECOMPILED_STD})
  set_target_properties(${name} PROPERTIES KESTRO_FOLDER ${L_FOLDER})
  set_property(GLOBAL APPEND PROPERTY KESTRO_LIBRARIES ${name})
endfunction()

# kestro_check_library_links(): called once every library of src/ is defined; refuses a
# library that links one of another folder not below its own in the layer table.
function(kestro_check_library_links)
  get_property(libraries GLOBAL PROPERTY KESTRO_LIBRARIES)
  foreach(library IN LISTS libraries)
    get_target_property(folder ${library} KESTRO_FOLDER)
    kestro_layers_below(allowed ${folder})
    get_target_property(links ${library} LINK_LIBRARIES)
    foreach(linked IN LISTS links)
      if(linked IN_LIST libraries)
        get_target_property(linked_folder ${linked} KESTRO_FOLDER)
        if(NOT linked_folder STREQUAL folder AND NOT linked_folder IN_LIST allowed)
          message(FATAL_ERROR "${library} (${folder}) links ${linked} (${linked_folder}), "
            "which is not below it in cmake/KestroLayers.cmake")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()
