include(GoogleTest)
find_package(GTest REQUIRED CONFIG)

# Test code runs the engine as it is built and needs no -O3 of its own, which
# costs a quarter of its compile time; nor the fuzz targets' coverage counters.
set(stormwing_test_compile_options $<$<CONFIG:Release>:-O1>)
if(STORMWING_FUZZ)
  list(APPEND stormwing_test_compile_options -fno-sanitize=fuzzer-no-link)
endif()

# stormwing_add_test(NAME <target> LABEL <engine|game|e2e> SOURCES ... LIBS ...)
# One GoogleTest executable; every test in it is registered with CTest under LABEL.
function(stormwing_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${T_NAME} PRIVATE ${stormwing_test_compile_options})
  # ctest starts costlier tests first; a fresh tree has no timings, so the runs of
  # whole missions would otherwise start last and leave the other cores idle.
  set(cost 0)
  if(T_LABEL STREQUAL "e2e")
    set(cost 10)
  endif()
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS ${T_LABEL} COST ${cost}
    DISCOVERY_TIMEOUT 60)
endfunction()
