# Warnings are errors for our own code; third-party headers come in as SYSTEM.
function(nonogram_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wnon-virtual-dtor -Woverloaded-virtual -Werror)
endfunction()
