# Run by CPack between the install into its staging folder and the package:
# a command installed in bin/ moves to games/, where Debian keeps the commands
# of the section games. The command finds the programs and the shipped files
# relative to its own folder, and games/ stands beside bin/, so nothing else
# changes. A command installed elsewhere (-DCMAKE_INSTALL_BINDIR=games
# already, or a folder of the builder's choice) stays where it was put.
if(NOT CPACK_QAV_COMMAND_DIR STREQUAL "bin")
  return()
endif()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${root}/bin/qav-rummy")
  message(FATAL_ERROR "the package has no ${root}/bin/qav-rummy to move to games/")
endif()
file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${root}/bin/qav-rummy" "${root}/games/qav-rummy")
file(GLOB rest "${root}/bin/*")
if(NOT rest)
  file(REMOVE_RECURSE "${root}/bin")
endif()
