# The function-length check on fixture/: it must fail and name exactly the
# functions over 60 lines, with their first lines and lengths, however their
# bodies hide braces (comments, strings, character literals, lambdas, local
# classes, member initializers, a template line, extern "C").
#
#   cmake -DCHECK=<check_function_lengths.cmake> -DFIXTURE=<fixture folder>
#         -DSTAMP=<scratch file> -P function_lengths_test.cmake
file(REMOVE ${STAMP})
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE} -DSTAMP=${STAMP} -P ${CHECK}
  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
if(result EQUAL 0 OR EXISTS ${STAMP})
  message(FATAL_ERROR "the check passed a file of functions over 60 lines")
endif()
string(REGEX MATCHALL "src/[^\n]*" named "${errors}")
set(expected
    "src/shapes.h:25: Shape, 62 lines"
    "src/shapes.h:217: long_with_lambda, 61 lines"
    "src/shapes.h:279: long_template, 62 lines"
    "src/shapes.h:342: long_trailing, 61 lines"
    "src/shapes.h:404: operator==, 62 lines"
    "src/shapes.h:468: long_c_function, 62 lines")
if(NOT named STREQUAL expected)
  list(JOIN named "\n  " got)
  list(JOIN expected "\n  " want)
  message(FATAL_ERROR "the check named\n  ${got}\ninstead of\n  ${want}")
endif()
