# The engine's test programs in the web build: GoogleTest compiled by em++ from Debian's sources
# (libgtest-dev), each program run whole under node on the real file system.

set(NUMABE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's libgtest-dev)")
if(NOT EXISTS ${NUMABE_GOOGLETEST_SOURCE}/googletest/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources are not in ${NUMABE_GOOGLETEST_SOURCE} (install libgtest-dev)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# The test programs run on one thread; WebAssembly threads would need a worker per thread.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
# It names its libraries GTest::gtest and GTest::gtest_main, as the installed package does.
add_subdirectory(${NUMABE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

find_program(NUMABE_NODE NAMES node nodejs REQUIRED)

# One CTest test per program: a node start per test case would cost far more than the cases.
# NODERAWFS gives the program the machine's files (the Data folder, temporary folders); memory
# grows as a long game needs; the exit code is the program's.
function(numabe_web_test target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  add_test(NAME ${target} COMMAND ${NUMABE_NODE} --no-experimental-fetch $<TARGET_FILE:${target}> --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES LABELS engine)
endfunction()
