# Helpers shared by every folder.
#
# telvonex_library(NAME DEPS...)   a static library of the folder's *.cpp/*.h
#                                  (not recursive: tests/ stays out)
# telvonex_tests(NAME LIBS...)     tests/*.cpp of the folder as one GoogleTest
#                                  executable test_NAME, run by CTest with the
#                                  offscreen platform

function(telvonex_library name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

function(telvonex_tests name)
  if(NOT TELVONEX_TESTS)
    return()
  endif()
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${name} ${_src})
  target_link_libraries(test_${name} PRIVATE ${ARGN} telvonex_testmain GTest::gtest GTest::gmock)
  target_include_directories(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_compile_definitions(test_${name} PRIVATE
    TELVONEX_BINARY_DIR="${CMAKE_BINARY_DIR}"
    TELVONEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# telvonex_fuzzer(NAME SOURCE LIBS...)  a libFuzzer target, built only with
#                                       TELVONEX_FUZZ (clang: scripts/fuzz.sh)
function(telvonex_fuzzer name source)
  if(NOT TELVONEX_FUZZ)
    return()
  endif()
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()
