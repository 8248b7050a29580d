# espeak-ng for the page: scripts/web-espeak.sh builds it from Debian's source package once (into
# build-web/espeak/) and puts espeak-ng.js and espeak-ng.wasm beside the page, with the worker
# script that drives them.
set(NUMABE_ESPEAK_STAMP ${CMAKE_BINARY_DIR}/espeak/web/.page)
add_custom_command(OUTPUT ${NUMABE_ESPEAK_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env NUMABE_ESPEAK_WORK=${CMAKE_BINARY_DIR}/espeak
    bash ${NUMABE_SOURCE_ROOT}/scripts/web-espeak.sh ${NUMABE_WEB_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/../js/espeak-worker.js ${NUMABE_WEB_OUT}
  COMMAND ${CMAKE_COMMAND} -E touch ${NUMABE_ESPEAK_STAMP}
  DEPENDS ${NUMABE_SOURCE_ROOT}/scripts/web-espeak.sh ${CMAKE_CURRENT_LIST_DIR}/EspeakWorker.cpp
    ${NUMABE_SOURCE_ROOT}/src/sound/EspeakOutput.cpp ${NUMABE_SOURCE_ROOT}/src/sound/EspeakOutput.h
    ${CMAKE_CURRENT_LIST_DIR}/../js/espeak-worker.js
  COMMENT "Building espeak-ng for the page"
  USES_TERMINAL)
add_custom_target(numabe_web_espeak DEPENDS ${NUMABE_ESPEAK_STAMP})
