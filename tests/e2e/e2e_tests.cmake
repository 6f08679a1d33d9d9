# End-to-end tests of the real executable (included from app/CMakeLists.txt, which owns the
# target): headless runs, command-line errors, and screenshots whose pixels are checked, drawn
# under Xvfb and with SDL's offscreen driver.
file(GLOB GW_E2E_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/e2e/*.cpp)
if(NOT GW_E2E_SOURCES)
  return()
endif()
add_executable(gw_e2e_tests ${GW_E2E_SOURCES})
target_link_libraries(gw_e2e_tests PRIVATE gw_app gw_test_support nlohmann_json::nlohmann_json GTest::gtest_main)
target_compile_definitions(gw_e2e_tests PRIVATE GW_GRIDWRIGHT_EXECUTABLE="$<TARGET_FILE:gridwright>"
  GW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" GW_BUILD_DIR="${CMAKE_BINARY_DIR}" GW_CMAKE_COMMAND="${CMAKE_COMMAND}")
add_dependencies(gw_e2e_tests gridwright gw_icons)  # the install test installs both
# app/ is configured before the top level enables testing, so enable it here for this folder.
enable_testing()
include(GoogleTest)
gtest_discover_tests(gw_e2e_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan_gl_driver.supp")

# The Debian package, packed from this build folder by cpack and unpacked by dpkg-deb (dpkg-dev).
add_executable(gw_package_tests ${PROJECT_SOURCE_DIR}/tests/e2e/package/deb_package_test.cpp)
target_link_libraries(gw_package_tests PRIVATE gw_serialization GTest::gtest_main)
target_include_directories(gw_package_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(gw_package_tests PRIVATE GW_GRIDWRIGHT_EXECUTABLE="$<TARGET_FILE:gridwright>"
  GW_BUILD_DIR="${CMAKE_BINARY_DIR}" GW_CPACK_COMMAND="${CMAKE_CPACK_COMMAND}")
add_dependencies(gw_package_tests gridwright gw_icons)
gtest_discover_tests(gw_package_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS package
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan_gl_driver.supp")
