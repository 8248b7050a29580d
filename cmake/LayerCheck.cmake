# The probes of the layers test (tests/layers/layers_test.py), none of them built by default:
#   layer_check/headers/<layer>/<Header>.cpp  includes one header of the layer, compiled as the
#                                             layer's own sources are: it must compile, so no header
#                                             reaches above its layer, not even one no .cpp includes;
#   layer_check/reach/<layer>-<other>.cpp     includes a header of a layer that is neither the layer
#                                             nor below it: it must fail, that header not found.
# The test compiles them with their commands in compile_commands.json.

set(NUMABE_LAYER_CHECK_DIR ${CMAKE_BINARY_DIR}/layer_check)

# Writes a probe that includes one header, leaving an unchanged probe as it is.
function(numabe_layer_probe file header)
  set(text "// A probe of the layers test: one include, nothing else.\n#include \"${header}\"\n")
  if(EXISTS ${file})
    file(READ ${file} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${file} "${text}")
endfunction()

# The headers of a layer, as its sources include them ("folder/Header.h").
function(numabe_layer_headers out layer)
  get_property(folder GLOBAL PROPERTY NUMABE_LAYER_FOLDER_${layer})
  get_property(own GLOBAL PROPERTY NUMABE_LAYER_HEADERS_${layer})
  if(NOT own)
    file(GLOB paths CONFIGURE_DEPENDS ${NUMABE_SOURCE_ROOT}/src/${folder}/*.h)
    foreach(path ${paths})
      get_filename_component(name ${path} NAME)
      list(APPEND own ${name})
    endforeach()
    # A folder shared with another layer: that layer's headers are its own, not this one's.
    get_property(layers GLOBAL PROPERTY NUMABE_LAYERS)
    foreach(other ${layers})
      get_property(other_folder GLOBAL PROPERTY NUMABE_LAYER_FOLDER_${other})
      get_property(other_headers GLOBAL PROPERTY NUMABE_LAYER_HEADERS_${other})
      if(NOT other STREQUAL layer AND other_folder STREQUAL folder AND other_headers)
        list(REMOVE_ITEM own ${other_headers})
      endif()
    endforeach()
  endif()
  list(SORT own)
  list(TRANSFORM own PREPEND ${folder}/)
  set(${out} ${own} PARENT_SCOPE)
endfunction()

# The layers below a layer, all the way down.
function(numabe_layers_below out layer)
  get_property(direct GLOBAL PROPERTY NUMABE_LAYER_BELOW_${layer})
  set(all "")
  foreach(target ${direct})
    string(REGEX REPLACE "^numabe_" "" below ${target})
    numabe_layers_below(further ${below})
    list(APPEND all ${below} ${further})
  endforeach()
  list(REMOVE_DUPLICATES all)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# A probe compiled as the sources of the layer are: its include paths, options and definitions.
function(numabe_layer_probe_target target layer)
  add_library(${target} OBJECT EXCLUDE_FROM_ALL ${ARGN})
  target_link_libraries(${target} PRIVATE numabe_${layer})
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:numabe_${layer},INCLUDE_DIRECTORIES>)
  target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:numabe_${layer},COMPILE_OPTIONS>)
  target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:numabe_${layer},COMPILE_DEFINITIONS>)
endfunction()

get_property(NUMABE_CHECKED_LAYERS GLOBAL PROPERTY NUMABE_LAYERS)
foreach(layer ${NUMABE_CHECKED_LAYERS})
  numabe_layer_headers(headers ${layer})
  set(probes "")
  foreach(header ${headers})
    get_filename_component(name ${header} NAME_WE)
    set(probe ${NUMABE_LAYER_CHECK_DIR}/headers/${layer}/${name}.cpp)
    numabe_layer_probe(${probe} ${header})
    list(APPEND probes ${probe})
  endforeach()
  if(probes)
    numabe_layer_probe_target(layer_headers_${layer} ${layer} ${probes})
  endif()

  numabe_layers_below(below ${layer})
  foreach(other ${NUMABE_CHECKED_LAYERS})
    if(other STREQUAL layer OR other IN_LIST below)
      continue()
    endif()
    numabe_layer_headers(other_headers ${other})
    if(NOT other_headers)
      continue()
    endif()
    list(GET other_headers 0 header)
    set(probe ${NUMABE_LAYER_CHECK_DIR}/reach/${layer}-${other}.cpp)
    numabe_layer_probe(${probe} ${header})
    numabe_layer_probe_target(layer_reach_${layer}_${other} ${layer} ${probe})
  endforeach()
endforeach()
