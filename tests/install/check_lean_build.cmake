# A build of the package alone (-DQAV_TESTS=OFF -DQAV_BENCH=OFF) makes the
# three programs and the command and nothing else: no developer tool, test or
# benchmark. The source is configured into a scratch folder (nothing is
# compiled) and its programs are read from CMake's file API.
#   SOURCE_DIR  the source     SCRATCH  a folder of its own, emptied first
#   GENERATOR, CXX_COMPILER, C_COMPILER  as the build folder under test has them
file(REMOVE_RECURSE ${SCRATCH})
file(WRITE ${SCRATCH}/.cmake/api/v1/query/codemodel-v2 "")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH} -G ${GENERATOR}
          -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_C_COMPILER=${C_COMPILER}
          -DQAV_TESTS=OFF -DQAV_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the lean configure failed (status ${status}):\n${out}")
endif()

file(GLOB index ${SCRATCH}/.cmake/api/v1/reply/index-*.json)
file(READ ${index} text)
string(JSON codemodel GET "${text}" reply codemodel-v2 jsonFile)
file(READ ${SCRATCH}/.cmake/api/v1/reply/${codemodel} model)
string(JSON targets LENGTH "${model}" configurations 0 targets)
set(programs "")
math(EXPR last "${targets} - 1")
foreach(i RANGE ${last})
  string(JSON file GET "${model}" configurations 0 targets ${i} jsonFile)
  file(READ ${SCRATCH}/.cmake/api/v1/reply/${file} target)
  string(JSON type GET "${target}" type)
  if(type STREQUAL "EXECUTABLE")
    string(JSON name GET "${target}" name)
    list(APPEND programs ${name})
  endif()
endforeach()
list(SORT programs)
if(NOT programs STREQUAL "qav;qav-rummy;qavmenu;qavopt")
  message(FATAL_ERROR "the lean build makes the programs ${programs}, "
                      "not just qav, qav-rummy, qavmenu and qavopt")
endif()
file(REMOVE_RECURSE ${SCRATCH})
