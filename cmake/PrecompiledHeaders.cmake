# The library headers almost every file parses (JSON, which brings most of the
# standard library, and GoogleTest for the tests) are compiled once per tree and
# reused: parsing them was most of the compile time of a small file.
# stormwing_precompile_headers() runs once all targets exist, so no folder's
# CMakeLists needs to know about it.
# gcc at -O3 gains little from it and, with the header set in front, warns
# falsely (-Warray-bounds) inside std::string: its libraries parse as written.

# Hosts whose only job is to own a precompiled header the others reuse.
file(WRITE ${CMAKE_BINARY_DIR}/pch_host.cpp "")
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_library(stormwing_pch OBJECT ${CMAKE_BINARY_DIR}/pch_host.cpp)
  target_precompile_headers(stormwing_pch PRIVATE <nlohmann/json.hpp>)
  target_link_libraries(stormwing_pch PRIVATE nlohmann_json::nlohmann_json)
endif()
if(STORMWING_TESTS)
  add_library(stormwing_test_pch OBJECT ${CMAKE_BINARY_DIR}/pch_host.cpp)
  target_precompile_headers(stormwing_test_pch PRIVATE <nlohmann/json.hpp> <gtest/gtest.h>)
  target_link_libraries(stormwing_test_pch PRIVATE nlohmann_json::nlohmann_json GTest::gtest)
  target_compile_options(stormwing_test_pch PRIVATE ${stormwing_test_compile_options})
endif()

function(stormwing_targets_under dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    stormwing_targets_under(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(stormwing_precompile_headers)
  stormwing_targets_under(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(TARGET stormwing_test_pch AND "GTest::gtest" IN_LIST libs)
      target_precompile_headers(${target} REUSE_FROM stormwing_test_pch)
    elseif(TARGET stormwing_pch)
      target_precompile_headers(${target} REUSE_FROM stormwing_pch)
    endif()
  endforeach()
endfunction()
