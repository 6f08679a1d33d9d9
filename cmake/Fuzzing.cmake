# Fuzzing flags for every target: libFuzzer is guided by the coverage of the code it reaches, so
# the engine and game libraries carry the hooks too, not only the harnesses (fuzz/CMakeLists.txt
# links those with libFuzzer itself). -O1 runs the targets several times faster than -O0 and
# keeps the assertions and the sanitizers' checks.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "GW_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++.")
endif()
add_compile_options(-fsanitize=fuzzer-no-link -O1)
add_link_options(-fsanitize=fuzzer-no-link)
