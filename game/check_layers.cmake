# The include rule of the game's layers (layers.cmake), checked over the
# sources: a file may include "game/..." only from its own layer or a layer it
# USES, and a folder outside game/ only when its layer names it in OUTSIDE
# (test folders are checked for their game/ includes only). Any other include
# goes upwards or sideways and fails the build, with every such line named.
#
#   cmake -DSOURCE_DIR=<source root> -DSTAMP=<file written on success> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# The layer of a path relative to the source root, or "" when it has none.
function(layer_of path out)
  foreach(layer ${QAV_GAME_LAYERS})
    foreach(owned ${QAV_LAYER_${layer}_PATHS} ${QAV_LAYER_${layer}_TESTS})
      string(FIND "${path}" "${owned}" at)
      if((owned MATCHES "/$" AND at EQUAL 0) OR path STREQUAL owned)
        set(${out} ${layer} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The files of a list of owned paths, relative to the source root.
function(files_of owned_paths out)
  set(files)
  foreach(owned ${owned_paths})
    if(owned MATCHES "/$")
      file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${owned}*.h
           ${SOURCE_DIR}/${owned}*.cpp)
      list(APPEND files ${found})
    elseif(EXISTS ${SOURCE_DIR}/${owned})
      list(APPEND files ${owned})
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

set(faults)

# Every source of game/ belongs to a layer.
file(GLOB_RECURSE game_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp)
foreach(file ${game_files})
  layer_of(${file} layer)
  if(layer STREQUAL "")
    list(APPEND faults "${file}: belongs to no layer of game/layers.cmake")
  endif()
endforeach()

foreach(layer ${QAV_GAME_LAYERS})
  list(FIND QAV_GAME_LAYERS ${layer} own_index)
  files_of("${QAV_LAYER_${layer}_PATHS}" game_sources)
  files_of("${QAV_LAYER_${layer}_TESTS}" test_sources)
  foreach(file ${game_sources} ${test_sources})
    list(FIND game_sources ${file} in_game)
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
      if(included MATCHES "^game/")
        layer_of(${included} target)
        if(target STREQUAL "")
          list(APPEND faults "${file}: includes ${included}, which belongs to no layer")
        elseif(NOT target STREQUAL layer AND NOT target IN_LIST QAV_LAYER_${layer}_USES)
          list(FIND QAV_GAME_LAYERS ${target} target_index)
          if(target_index GREATER own_index)
            set(way upwards)
          else()
            set(way sideways)
          endif()
          list(APPEND faults
               "${file}: includes ${included}, ${way} from layer ${layer} to layer ${target}")
        endif()
      elseif(in_game GREATER_EQUAL 0 AND included MATCHES "^([^/]+)/")
        set(folder ${CMAKE_MATCH_1})
        if(NOT folder IN_LIST QAV_LAYER_${layer}_OUTSIDE)
          list(APPEND faults "${file}: includes ${included}; layer ${layer} may not include ${folder}/")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The game's layers include only the layers beneath them "
                      "(game/layers.cmake):\n  ${text}")
endif()
file(WRITE ${STAMP} "the game's layers include only the layers beneath them\n")
