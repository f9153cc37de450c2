# The layers of src/: every folder with the folders it stands on directly. A folder may
# include and link the folders it stands on and, through them, everything below; never
# one above it or beside it. This table is the one statement of the layering: the build
# refuses a link of a library against it (kestro_check_library_links), and the CTest
# check "layering" reads every #include of src/ against it (check_layers.cmake).
#
# The implementations of the platform interfaces (platform/<name>/) are folders of their
# own under platform/; only the folders that name one may include it.
#
# Used by the build and in script mode (cmake -P), so plain variables only.

set(KESTRO_LAYER_FOLDERS)
macro(kestro_layer folder)
  list(APPEND KESTRO_LAYER_FOLDERS ${folder})
  set(KESTRO_LAYER_${folder} ${ARGN})
endmacro()

kestro_layer(platform)
kestro_layer(platform/text platform)
kestro_layer(platform/image platform)
kestro_layer(platform/qt platform)
kestro_layer(platform/openal platform)
kestro_layer(platform/ffmpeg platform)
kestro_layer(platform/sdl platform)
kestro_layer(data platform)
kestro_layer(route data)
kestro_layer(core route)
kestro_layer(view core)
kestro_layer(sound core)
kestro_layer(controls core)
# The drive's loader hands the image library's picture loader to the data file loaders.
kestro_layer(drive controls sound view platform/image)
kestro_layer(render view)
kestro_layer(shell render drive platform/qt platform/openal platform/ffmpeg platform/sdl)

# kestro_layers_below(out folder): every folder below folder, each once.
function(kestro_layers_below out folder)
  set(below)
  set(pending ${KESTRO_LAYER_${folder}})
  while(pending)
    list(POP_FRONT pending next)
    if(NOT next IN_LIST below)
      list(APPEND below ${next})
      list(APPEND pending ${KESTRO_LAYER_${next}})
    endif()
  endwhile()
  set(${out} ${below} PARENT_SCOPE)
endfunction()
