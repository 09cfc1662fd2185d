# Shared helpers for tests and fuzz targets.

if(TVA_TESTS)
  find_package(GTest REQUIRED)
endif()

set(TVA_TEST_TIME_SCALE 0.01)

# tva_add_gtest(NAME SOURCES src... [LIBS lib...] [LABELS label...])
# One GoogleTest program, its cases registered with ctest one by one.
function(tva_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
  target_compile_definitions(${name} PRIVATE
    TVA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TVA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # the emulated hardware's time (flash writes, diagnostics) a hundredth of a
  # real adapter's, so that tests stay fast; a test that measures time says so
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES
    ENVIRONMENT "TVASIM_TIME_SCALE=${TVA_TEST_TIME_SCALE}" LABELS "${T_LABELS}")
  if("threads" IN_LIST T_LABELS)
    set_property(GLOBAL APPEND PROPERTY TVA_THREADS_TESTS ${name})
  endif()
endfunction()

# A target built without any sanitizer whatever the build's setting: code
# that runs inside the emulated host's own process or beside uninstrumented
# libraries.
function(tva_no_sanitizer target)
  target_compile_options(${target} PRIVATE -fno-sanitize=all)
  target_link_options(${target} PRIVATE -fno-sanitize=all)
endfunction()

# tva_add_fuzz(NAME SOURCES src... [LIBS lib...] [CORPUS dir] [REPLAY_WRAPPER cmd...])
# With TVA_FUZZ the target is a libFuzzer binary (clang) in build-fuzz/fuzz,
# listed with its corpus in fuzz/targets.txt for `make fuzz-run`. Otherwise it
# is built with a small driver that feeds it every file of its corpus, and
# that replay runs as a test, so a crash found once stays found (the test runs
# under REPLAY_WRAPPER when given).
function(tva_add_fuzz name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS;REPLAY_WRAPPER" ${ARGN})
  if(TVA_FUZZ)
    add_executable(${name} ${F_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    set_property(GLOBAL APPEND PROPERTY TVA_FUZZ_TARGETS ${name})
    file(APPEND ${CMAKE_BINARY_DIR}/fuzz/targets.txt "${name} ${F_CORPUS}\n")
  elseif(TVA_TESTS)
    add_executable(${name} ${F_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    if(F_CORPUS)
      add_test(NAME ${name}_replay COMMAND ${F_REPLAY_WRAPPER} $<TARGET_FILE:${name}> ${F_CORPUS})
      set_tests_properties(${name}_replay PROPERTIES LABELS fuzz TIMEOUT 120)
    endif()
  endif()
endfunction()
