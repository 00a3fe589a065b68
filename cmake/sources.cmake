# The sources the build checks cover (the layer rule, check_layers.cmake, and
# the length of functions, check_function_lengths.cmake): every C and C++ file
# in the source root's folders, build folders (those holding CMake's files)
# and hidden ones left out. Extra arguments go to file(GLOB_RECURSE), e.g.
# CONFIGURE_DEPENDS.
function(qav_layered_sources root out)
  file(GLOB tops LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
  set(files)
  foreach(top ${tops})
    if(NOT IS_DIRECTORY ${root}/${top} OR top MATCHES "^\\." OR EXISTS ${root}/${top}/CMakeCache.txt
       OR EXISTS ${root}/${top}/CMakeFiles)
      continue()
    endif()
    set(patterns)
    foreach(ext h hpp cpp cc c)
      list(APPEND patterns ${root}/${top}/*.${ext})
    endforeach()
    file(GLOB_RECURSE found ${ARGN} RELATIVE ${root} ${patterns})
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
