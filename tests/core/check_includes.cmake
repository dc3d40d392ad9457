# The model in src/core is plain C++: its files include only each other and
# the standard library, never the engine, the screens or the host.
#   cmake -DDIR=<src/core> -P check_includes.cmake
file(GLOB_RECURSE files ${DIR}/*.h ${DIR}/*.cpp)
set(bad "")
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"core/")
      list(APPEND bad "${f}: ${line}")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n" text)
  message(FATAL_ERROR "The model includes something outside src/core:\n${text}")
endif()
