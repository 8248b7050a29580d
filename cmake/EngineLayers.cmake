# The engine's layers, one static library each, linked only to the layers below: include paths
# alone keep a layer from including the headers of one above it.
#
#   text                       (nothing below it: the small helpers every layer may use)
#   services   -> text         (the interfaces the hosts implement)
#   speechplan -> text         (the accent plan, its SSML and espeak's rate: the desktop's and the browser's speech)
#   scene  -> services text
#   game   -> services text
#   store  -> game services text
#   app    -> store game scene services text
#   sound  -> speechplan services text   (the desktop's SDL2_mixer and espeak-ng; root build only)
#   qt     -> app sound ...               (root build only)
#
# A layer's headers are included as "layer/Header.h". Each layer gets a folder of its own, holding
# one link named after the layer to its source folder; that folder is the layer's only public
# include path, so a header is found only through the libraries a target links. Sources are
# globbed, so a new .cpp in a layer's folder joins its library by itself.
#
# The folders are the same for every build, so they are made once in build-layers/ of the checkout
# (ignored like the build folders): the compiler cache, which sees paths relative to the checkout,
# then finds the objects of build/ for build-deb/ and the other builds too.
#
# Used by the root build, the fuzz build (with its instrumentation as global compile options) and
# the web build; each defines numabe_engine, the whole engine below the hosts.

set(NUMABE_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
get_filename_component(NUMABE_SOURCE_ROOT ${NUMABE_SOURCE_ROOT} ABSOLUTE)
set(NUMABE_LAYER_INCLUDE_ROOT ${NUMABE_SOURCE_ROOT}/build-layers)

# A link to target at link, left alone when it is there already: another build may be compiling
# through it right now.
function(numabe_layer_link target link)
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} current)
    if(current STREQUAL target)
      return()
    endif()
  endif()
  file(CREATE_LINK ${target} ${link} SYMBOLIC)
endfunction()

# The include folder of a layer: LAYER_ROOT/<layer>/<folder> links to src/<folder>, or, given
# HEADERS, is a folder of links to just those headers of src/<folder>.
function(numabe_layer_include layer folder)
  cmake_parse_arguments(arg "" "" "HEADERS" ${ARGN})
  set(root ${NUMABE_LAYER_INCLUDE_ROOT}/${layer})
  file(MAKE_DIRECTORY ${root})
  if(arg_HEADERS)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header ${arg_HEADERS})
      numabe_layer_link(${NUMABE_SOURCE_ROOT}/src/${folder}/${header} ${root}/${folder}/${header})
    endforeach()
  else()
    numabe_layer_link(${NUMABE_SOURCE_ROOT}/src/${folder} ${root}/${folder})
  endif()
endfunction()

# numabe_layer(name SOURCES file... [HEADERS header...] [FOLDER folder] [BELOW layer...]): the
# library numabe_<name>, static when it has sources, a header-only interface otherwise.
function(numabe_layer name)
  cmake_parse_arguments(arg "" "FOLDER" "SOURCES;HEADERS;BELOW" ${ARGN})
  if(NOT arg_FOLDER)
    set(arg_FOLDER ${name})
  endif()
  numabe_layer_include(${name} ${arg_FOLDER} HEADERS ${arg_HEADERS})
  list(TRANSFORM arg_BELOW PREPEND numabe_)
  if(arg_SOURCES)
    add_library(numabe_${name} STATIC ${arg_SOURCES})
    target_include_directories(numabe_${name} PUBLIC ${NUMABE_LAYER_INCLUDE_ROOT}/${name})
    target_link_libraries(numabe_${name} PUBLIC ${arg_BELOW})
  else()
    add_library(numabe_${name} INTERFACE)
    target_include_directories(numabe_${name} INTERFACE ${NUMABE_LAYER_INCLUDE_ROOT}/${name})
    target_link_libraries(numabe_${name} INTERFACE ${arg_BELOW})
  endif()
  set_property(GLOBAL APPEND PROPERTY NUMABE_LAYERS ${name})
  set_property(GLOBAL PROPERTY NUMABE_LAYER_FOLDER_${name} ${arg_FOLDER})
  set_property(GLOBAL PROPERTY NUMABE_LAYER_HEADERS_${name} "${arg_HEADERS}")
  set_property(GLOBAL PROPERTY NUMABE_LAYER_BELOW_${name} "${arg_BELOW}")
endfunction()

# The sources of src/<folder>, less the files named (by their full paths).
function(numabe_layer_sources out folder)
  cmake_parse_arguments(arg "" "" "EXCEPT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${NUMABE_SOURCE_ROOT}/src/${folder}/*.cpp)
  if(arg_EXCEPT)
    list(REMOVE_ITEM sources ${arg_EXCEPT})
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The pure speech plan lives in src/sound beside the desktop's players, but is a layer of its own.
set(NUMABE_SPEECHPLAN_FILES AccentPlan SpeechSsml EspeakOutput)

foreach(layer text services scene game store app)
  numabe_layer_sources(NUMABE_${layer}_SOURCES ${layer})
endforeach()
numabe_layer(text SOURCES ${NUMABE_text_SOURCES})
# The CP932 tables, asked of glibc's iconv at build time (the browser's C library has no CP932).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(NUMABE_CP932_TABLES ${CMAKE_BINARY_DIR}/generated/Cp932Tables.inc)
add_custom_command(OUTPUT ${NUMABE_CP932_TABLES}
  COMMAND Python3::Interpreter ${NUMABE_SOURCE_ROOT}/tools/cp932_tables/make_cp932_tables.py ${NUMABE_CP932_TABLES}
  DEPENDS ${NUMABE_SOURCE_ROOT}/tools/cp932_tables/make_cp932_tables.py
  COMMENT "Making the CP932 tables from glibc's iconv")
target_sources(numabe_text PRIVATE ${NUMABE_CP932_TABLES})
target_include_directories(numabe_text PRIVATE ${CMAKE_BINARY_DIR}/generated)
numabe_layer(services SOURCES ${NUMABE_services_SOURCES} BELOW text)
numabe_layer(scene SOURCES ${NUMABE_scene_SOURCES} BELOW services text)
numabe_layer(game SOURCES ${NUMABE_game_SOURCES} BELOW services text)
numabe_layer(store SOURCES ${NUMABE_store_SOURCES} BELOW game services text)
numabe_layer(app SOURCES ${NUMABE_app_SOURCES} BELOW store game scene services text)

set(NUMABE_SPEECHPLAN_SOURCES ${NUMABE_SPEECHPLAN_FILES})
list(TRANSFORM NUMABE_SPEECHPLAN_SOURCES PREPEND ${NUMABE_SOURCE_ROOT}/src/sound/)
list(TRANSFORM NUMABE_SPEECHPLAN_SOURCES APPEND .cpp)
set(NUMABE_SPEECHPLAN_HEADERS ${NUMABE_SPEECHPLAN_FILES})
list(TRANSFORM NUMABE_SPEECHPLAN_HEADERS APPEND .h)
numabe_layer(speechplan FOLDER sound SOURCES ${NUMABE_SPEECHPLAN_SOURCES}
  HEADERS ${NUMABE_SPEECHPLAN_HEADERS} BELOW text)

# The whole engine below the hosts: what the test host and a host's program link.
add_library(numabe_engine INTERFACE)
target_link_libraries(numabe_engine INTERFACE numabe_app)

# Builds every library of the engine (an interface library has nothing to build).
add_custom_target(numabe_engine_libraries)
add_dependencies(numabe_engine_libraries numabe_text numabe_scene numabe_game numabe_store numabe_app
  numabe_speechplan)
