# Renders the manual page with every groff warning on; any output fails.
if(NOT GROFF)
  message(FATAL_ERROR "groff is needed to check the manual page: apt-get install groff-base")
endif()
execute_process(COMMAND ${GROFF} -man -ww -z ${PAGE}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "groff -man -ww -z ${PAGE} (status ${status}):\n${out}")
endif()
