# The desktop entry passes desktop-file-validate, and the icon it names is
# well-formed XML whose root is an SVG element (anything else shows no icon).
foreach(tool XMLLINT DESKTOP_FILE_VALIDATE)
  if(NOT ${tool})
    message(FATAL_ERROR "xmllint and desktop-file-validate are needed to check the desktop entry: "
      "apt-get install libxml2-utils desktop-file-utils")
  endif()
endforeach()

execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${DESKTOP}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${DESKTOP} (status ${status}):\n${out}")
endif()

execute_process(COMMAND ${XMLLINT} --noout ${ICON}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "xmllint --noout ${ICON} (status ${status}):\n${out}")
endif()
execute_process(COMMAND ${XMLLINT} --xpath "concat(namespace-uri(/*), ' ', local-name(/*))" ${ICON}
  RESULT_VARIABLE status OUTPUT_VARIABLE root ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT root STREQUAL "http://www.w3.org/2000/svg svg")
  message(FATAL_ERROR "${ICON}: the root element is '${root}', not an SVG element ${err}")
endif()
