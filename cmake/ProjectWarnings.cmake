# Warnings are errors for our own code; third-party headers come in as SYSTEM.
# The fuzz build (clang) shows its warnings without failing on them: the
# project's compiler is GCC, and that build gates them.
function(nonogram_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    -Wnon-virtual-dtor -Woverloaded-virtual $<$<NOT:$<BOOL:${NONOGRAM_FUZZ}>>:-Werror>)
endfunction()
