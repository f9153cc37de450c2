# Compiler settings shared by every target of the project: warnings are errors,
# and the sanitizer build instruments everything including the tests.
add_library(kestro_options INTERFACE)
target_compile_options(kestro_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Werror)

if(KESTRO_SANITIZE)
  set(_kestro_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(kestro_options INTERFACE ${_kestro_san})
  target_link_options(kestro_options INTERFACE ${_kestro_san})
endif()

# kestro_library(name sources...): one static library per folder of src/, its
# headers reached as "folder/file.h" from the src/ root.
function(kestro_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC kestro_options)
endfunction()
