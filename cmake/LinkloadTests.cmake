# One test executable per area, registered with CTest.
find_package(GTest REQUIRED)
include(GoogleTest)

# linkload_core_test(NAME SOURCES...): a GoogleTest executable that links only the core.
function(linkload_core_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE linkload_core GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
