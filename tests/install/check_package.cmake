# The Debian package of this build folder, made by CPack into a scratch
# folder: its command in /usr/games (section games), every program stripped
# of symbols and debug information, the packaged command still working, and
# lintian, where it is installed, reporting no error.
#   BUILD_DIR  the build folder
#   CPACK, DPKG_DEB, DPKG_SHLIBDEPS, READELF, LINTIAN  the tools
#   SCRATCH    a folder of its own, emptied first
foreach(tool CPACK DPKG_DEB DPKG_SHLIBDEPS READELF)
  if(NOT ${tool})
    message("SKIP: ${tool} is not installed (dpkg-dev and binutils make packages)")
    return()
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} (status ${status}):\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${SCRATCH})
file(GLOB deb ${SCRATCH}/*.deb)
list(LENGTH deb count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages: ${deb}")
endif()
run(${DPKG_DEB} -x ${deb} ${SCRATCH}/root)
set(root ${SCRATCH}/root/usr)
if(NOT EXISTS ${root}/games/qav-rummy OR EXISTS ${root}/bin)
  message(FATAL_ERROR "the command is not in /usr/games alone (section games)")
endif()

foreach(program games/qav-rummy libexec/qav-rummy/qav libexec/qav-rummy/qavmenu
        libexec/qav-rummy/qavopt)
  run(${READELF} -S --wide ${root}/${program})
  if(out MATCHES "\\.symtab|\\.debug_")
    message(FATAL_ERROR "${program} is not stripped:\n${out}")
  endif()
endforeach()

run(${root}/games/qav-rummy --version)
if(NOT out MATCHES "^qav-rummy [0-9]")
  message(FATAL_ERROR "the packaged command does not run: ${out}")
endif()

if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --fail-on error ${deb}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian reports errors:\n${out}")
  endif()
endif()
