# No function of the package over kMaxLines lines: every function body in
# the sources outside tests/ is measured, from the first line of its head (the
# template line, the return type, the name) to its closing brace, and each one
# over the limit fails the build, named by file, line, function and length.
# A long function is split into named steps; the few that may stay long are
# listed below with the reason.
#
#   cmake -DSOURCE_DIR=<source root> -DSTAMP=<file written on success>
#         [-DMAX_LINES=<another limit, to survey>] -P check_function_lengths.cmake
#
# The scan matches braces: comments, string and character literals,
# preprocessor lines and digit separators are set aside first; a brace opens
# a function body when what comes before it, since the last ";", "{" or "}",
# ends in a parameter list (with its qualifiers, a trailing return type or a
# constructor's member initializers). Braces of namespaces, classes, structs,
# unions, enums and extern "C" are scopes searched further; any other brace
# outside a function (an initializer) is passed over whole, and everything
# inside a function body, lambdas and local classes included, counts towards
# that function. Both branches of an #if are read, so each must balance its
# braces; raw string literals are not recognised (the sources have none).
cmake_minimum_required(VERSION 3.25)

set(kMaxLines 60)
if(DEFINED MAX_LINES)
  set(kMaxLines ${MAX_LINES})
endif()

# The functions that may be longer, each "file:function" with its reason.
# None so far.
set(QAV_LONG_FUNCTIONS)

include(${CMAKE_CURRENT_LIST_DIR}/sources.cmake)

# Characters CMake's lists would split or group on, and the end of a block
# comment, stand in for as control characters while the text is scanned.
string(ASCII 1 kSemicolon)
string(ASCII 2 kOpenBracket)
string(ASCII 3 kCloseBracket)
string(ASCII 4 kCommentEnd)

# The tokens: a line comment, a block comment, a string, a character literal,
# a brace, a run of other text, a lone slash.
set(kTokens "//[^\n]*|/\\*[^${kCommentEnd}]*${kCommentEnd}|\"[^\"\n]*\"|'[^'\n]*'|[{}]|[^{}\"'/]+|/")
# What ends a function's head: its parameters, their qualifiers, and a
# trailing return type.
set(kQualifiers "(const|noexcept|override|final|mutable|volatile|&|&&|noexcept\\([^()]*\\))")
set(kParameterListEnd "\\)[ \t\n]*(${kQualifiers}[ \t\n]*)*(->[^=]*)?$")
# A constructor's member initializers have begun: ") :" but not "::".
set(kInitializers "\\)[ \t\n]*(noexcept[ \t\n]*)?:([^:]|$)")
set(kScope "(^|[^A-Za-z0-9_])(namespace|class|struct|union|enum)([^A-Za-z0-9_]|$)")

# The name of the function whose head is `head`: the word before its first
# parameter list.
function(function_name head out)
  string(REPLACE "${kOpenBracket}" "[" head "${head}")
  string(REPLACE "${kCloseBracket}" "]" head "${head}")
  # One MATCHES an if(): a second one that fails clears CMAKE_MATCH_1.
  if(head MATCHES "(([A-Za-z_][A-Za-z0-9_]*::)*operator[ \t]*(\\(\\)|[^ \t(]+))[ \t\n]*\\(")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(head MATCHES "([A-Za-z_~][A-Za-z0-9_:~]*)[ \t\n]*\\(")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    string(STRIP "${head}" head)
    string(REGEX REPLACE "[ \t\n]+" " " head "${head}")
    set(${out} "${head}" PARENT_SCOPE)
  endif()
endfunction()

# Appends "file:line: function, N lines" to the list `out` for every function
# of `file` (relative to SOURCE_DIR) over kMaxLines lines.
function(long_functions file out)
  file(READ ${SOURCE_DIR}/${file} text)
  # A backslash escapes one character (or continues the line): it and the
  # character go, the line breaks stay.
  string(REPLACE "\\\n" " \n" text "${text}")
  string(REGEX REPLACE "\\\\." "__" text "${text}")
  string(REGEX REPLACE "([0-9])'([0-9A-Fa-f])" "\\1\\2" text "${text}")
  string(REGEX REPLACE "(^|\n)[ \t]*#[^\n]*" "\\1" text "${text}")
  string(REPLACE ";" "${kSemicolon}" text "${text}")
  string(REPLACE "[" "${kOpenBracket}" text "${text}")
  string(REPLACE "]" "${kCloseBracket}" text "${text}")
  string(REPLACE "*/" "${kCommentEnd}" text "${text}")
  string(REGEX MATCHALL "${kTokens}" tokens "${text}")

  set(found ${${out}})
  set(line 1)
  set(head "")           # the text since the last ; { or } where functions may start
  set(headLine 1)        # the line where head began
  set(inside 0)          # depth inside a function body or a skipped initializer
  set(function "")       # the name of the function whose body is open, if any
  set(functionLine 0)
  set(initializer FALSE) # a member initializer's braces are open, inside a head
  foreach(token IN LISTS tokens)
    if(token STREQUAL "{")
      if(inside GREATER 0)
        math(EXPR inside "${inside} + 1")
        continue()
      endif()
      string(STRIP "${head}" stripped)
      if(stripped MATCHES "${kParameterListEnd}"
         OR (stripped MATCHES "${kInitializers}" AND stripped MATCHES "}$"))
        # A function body: it starts at the first line of its head, after any
        # access label.
        string(REGEX MATCH "^-[ \t\n]*((public|protected|private)[ \t\n]*:[ \t\n]*)?" lead "-${head}")
        string(REGEX REPLACE "[^\n]" "" breaks "${lead}")
        string(LENGTH "${breaks}" skipped)
        math(EXPR functionLine "${headLine} + ${skipped}")
        function_name("${stripped}" function)
        if(function STREQUAL "")
          set(function "?")
        endif()
        set(inside 1)
      elseif(stripped MATCHES "^extern[ \t\n]*\"\"$"
             OR (stripped MATCHES "${kScope}" AND NOT stripped MATCHES "\\("))
        set(head "")
        set(headLine ${line})
      else()
        # An initializer, of a variable or a member: passed over whole; the
        # head goes on after it.
        set(function "")
        set(inside 1)
      endif()
    elseif(token STREQUAL "}")
      if(inside EQUAL 0)
        # The end of a scope.
        set(head "")
        set(headLine ${line})
        continue()
      endif()
      math(EXPR inside "${inside} - 1")
      if(inside GREATER 0)
        continue()
      endif()
      if(function STREQUAL "")
        string(APPEND head "{}")
        continue()
      endif()
      math(EXPR length "${line} - ${functionLine} + 1")
      if(length GREATER kMaxLines AND NOT "${file}:${function}" IN_LIST QAV_LONG_FUNCTIONS)
        list(APPEND found "${file}:${functionLine}: ${function}, ${length} lines")
      endif()
      set(function "")
      set(head "")
      set(headLine ${line})
    else()
      string(REGEX REPLACE "[^\n]" "" breaks "${token}")
      string(LENGTH "${breaks}" count)
      if(inside EQUAL 0)
        string(SUBSTRING "${token}" 0 1 first)
        if(token MATCHES "^/[/*]")
          string(APPEND head " ${breaks}")
        elseif(first STREQUAL "\"" OR first STREQUAL "'")
          string(APPEND head "\"\"")
        else()
          string(FIND "${token}" "${kSemicolon}" at REVERSE)
          if(at LESS 0)
            string(APPEND head "${token}")
          else()
            # A declaration ended: the next head begins after its ";".
            math(EXPR after "${at} + 1")
            string(SUBSTRING "${token}" 0 ${after} before)
            string(SUBSTRING "${token}" ${after} -1 head)
            string(REGEX REPLACE "[^\n]" "" passed "${before}")
            string(LENGTH "${passed}" passedCount)
            math(EXPR headLine "${line} + ${passedCount}")
          endif()
        endif()
      endif()
      math(EXPR line "${line} + ${count}")
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()

qav_layered_sources(${SOURCE_DIR} files)
set(faults)
foreach(file ${files})
  if(file MATCHES "^tests/")
    continue()
  endif()
  long_functions(${file} faults)
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "No function may be over ${kMaxLines} lines; split these into named "
                      "steps (or list one in cmake/check_function_lengths.cmake, with the "
                      "reason):\n  ${text}")
endif()
file(WRITE ${STAMP} "no function is over ${kMaxLines} lines\n")
