# Every third-party library comes from a Debian package; scripts/setup-deps installs them.
# A missing one stops the configure step with the package to install.
macro(gw_require_package found package)
  if(NOT ${found})
    message(FATAL_ERROR "Missing dependency: install the Debian package '${package}' (./check and ./play do it for you).")
  endif()
endmacro()

find_package(nlohmann_json 3.11 QUIET)
gw_require_package(nlohmann_json_FOUND nlohmann-json3-dev)

if(GW_BUILD_TESTS)
  find_package(GTest QUIET)
  gw_require_package(GTest_FOUND "libgtest-dev libgmock-dev")
endif()
if(GW_BUILD_BENCH)
  find_package(benchmark QUIET)
  gw_require_package(benchmark_FOUND libbenchmark-dev)
endif()

find_package(PkgConfig QUIET)
gw_require_package(PKG_CONFIG_FOUND pkg-config)
pkg_check_modules(BULLET QUIET IMPORTED_TARGET bullet)  # the float build, used throughout
gw_require_package(BULLET_FOUND libbullet-dev)
# engine/physics/detail (SoftRowSolver, DrivenHinge's motor row) works on Bullet's solver
# internals as this release has them; another release needs them checked again first.
set(GW_BULLET_VERSION 324)
foreach(dir ${BULLET_INCLUDE_DIRS})
  if(EXISTS "${dir}/LinearMath/btScalar.h")
    file(STRINGS "${dir}/LinearMath/btScalar.h" bullet_version_line REGEX "^#define BT_BULLET_VERSION [0-9]+")
  endif()
endforeach()
string(REGEX MATCH "[0-9]+$" bullet_version "${bullet_version_line}")
if(NOT bullet_version STREQUAL GW_BULLET_VERSION)
  message(FATAL_ERROR "Bullet's headers say BT_BULLET_VERSION '${bullet_version}'; engine/physics/detail is "
                      "checked against ${GW_BULLET_VERSION} only (soft_row_solver.cpp reads the solver's "
                      "internals, driven_hinge.h the hinge's row order). Check those against this Bullet, "
                      "run tests/engine/physics/driven_hinge_test.cpp, then update GW_BULLET_VERSION in "
                      "cmake/Dependencies.cmake.")
endif()
pkg_check_modules(SDL2 QUIET IMPORTED_TARGET sdl2)
gw_require_package(SDL2_FOUND libsdl2-dev)
pkg_check_modules(EPOXY QUIET IMPORTED_TARGET epoxy)
gw_require_package(EPOXY_FOUND libepoxy-dev)
pkg_check_modules(STB QUIET IMPORTED_TARGET stb)
gw_require_package(STB_FOUND libstb-dev)
