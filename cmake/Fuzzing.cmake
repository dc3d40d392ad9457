# NONOGRAM_FUZZ: every library is built with libFuzzer's coverage and the
# address and undefined-behaviour sanitizers, and the harnesses in fuzz/ are
# added. Only clang has libFuzzer.
option(NONOGRAM_FUZZ "Build the libFuzzer harnesses in fuzz/ (clang only)" OFF)
if(NONOGRAM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "NONOGRAM_FUZZ needs clang (e.g. -DCMAKE_CXX_COMPILER=clang++-14)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
