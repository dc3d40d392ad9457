# Each library of the game sees only the folders it owns and those of the
# libraries it links. Its public include directory is a generated tree,
# build/include/<library>/<folder> -> src/<folder>, so "data/game_data.h"
# resolves in game_data and in whatever links game_data, and nowhere else:
# a lower layer that includes a higher one fails to compile.
#
# nonogram_expose(<target> <folder>...)   folders relative to src/, e.g. data, engine/base
function(nonogram_expose target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  foreach(folder ${ARGN})
    set(link ${root}/${folder})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    set(target_dir ${PROJECT_SOURCE_DIR}/src/${folder})
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} current)
      if(NOT current STREQUAL target_dir)
        file(REMOVE ${link})
      endif()
    endif()
    if(NOT IS_SYMLINK ${link})
      file(CREATE_LINK ${target_dir} ${link} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
