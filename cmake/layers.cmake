# Which folder of the repository may include which: one table for the whole
# tree, from the bottom. Each part names
#   PATHS  its folders (ending in /) or files; a path belongs to the part with
#          the longest match, so console/terminal/ is apart from console/,
#   USES   the parts it may include besides its own.
# The game's layers are parts too, from game/layers.cmake: a layer may include
# its USES and its OUTSIDE (parts of this table). A test folder named in a
# layer's TESTS may include what that layer may include, the layer itself, and
# the USES of its part tests_<folder> here. Every part may include the parts
# of QAV_BASE_PARTS. check_layers.cmake (run at build time) fails the build on
# any other include of a file of ours, "..." or <...>, naming file and line.
include(${CMAKE_CURRENT_LIST_DIR}/../game/layers.cmake)

# Plain system code (write all, bounded reads, the safe replace, the program's
# folder), beneath everything else.
set(QAV_BASE_PARTS posix)

set(QAV_PARTS posix history console console_terminal console_headless shared
    ${QAV_GAME_LAYERS} options menu launcher tools bench
    tests_posix tests_history tests_common tests_console tests_e2e tests_fuzz tests_install
    tests_keyfuzz tests_menu tests_options tests_checks tests_tools)

set(QAV_PART_posix_PATHS posix/)

# The history of finished matches (QAV!.HIS), plain C++ over the system code;
# the game adds to it and the command shows it.
set(QAV_PART_history_PATHS history/)

# The PC text machine and its two backends, which know nothing of each other.
set(QAV_PART_console_PATHS console/)
set(QAV_PART_console_terminal_PATHS console/terminal/)
set(QAV_PART_console_terminal_USES console)
set(QAV_PART_console_headless_PATHS console/headless/)
set(QAV_PART_console_headless_USES console)

# The line editor and the options file of the three programs.
set(QAV_PART_shared_PATHS shared/)
set(QAV_PART_shared_USES console)

# The options program and the menu.
set(QAV_PART_options_PATHS options/)
set(QAV_PART_options_USES console shared)
set(QAV_PART_menu_PATHS menu/)
set(QAV_PART_menu_USES console shared)

# The command qav-rummy: nothing of the programs, only the history it shows.
set(QAV_PART_launcher_PATHS launcher/)
set(QAV_PART_launcher_USES history)

# Above every program: the console check and the self-play (the game as a
# whole, whose top layer they link), the benchmarks.
set(QAV_PART_tools_PATHS tools/)
set(QAV_PART_tools_USES console console_headless ${QAV_GAME_LAYERS} history)
set(QAV_PART_bench_PATHS bench/)
set(QAV_PART_bench_USES console console_headless console_terminal tools ${QAV_GAME_LAYERS})

# The tests, each folder with what it includes. Fixtures of one folder that
# another reuses are named as that folder's part.
set(QAV_PART_tests_posix_PATHS tests/posix/)
set(QAV_PART_tests_posix_USES tests_common tests_options)
set(QAV_PART_tests_common_PATHS tests/common/)
set(QAV_PART_tests_common_USES console console_headless shared cards)
# The build's checks run on fixtures that include nothing of ours.
set(QAV_PART_tests_checks_PATHS tests/checks/)
set(QAV_PART_tests_console_PATHS tests/console/)
set(QAV_PART_tests_console_USES console console_headless console_terminal)
set(QAV_PART_tests_e2e_PATHS tests/e2e/)
set(QAV_PART_tests_e2e_USES console console_terminal tests_common tests_menu tests_options cards
    strategy)
set(QAV_PART_tests_fuzz_PATHS tests/fuzz/)
set(QAV_PART_tests_fuzz_USES console_headless shared menu options tests_common ${QAV_GAME_LAYERS}
    history)
set(QAV_PART_tests_history_PATHS tests/history/)
set(QAV_PART_tests_history_USES history tests_common)
set(QAV_PART_tests_install_PATHS tests/install/)
set(QAV_PART_tests_install_USES launcher tests_common tests_e2e tests_options history)
set(QAV_PART_tests_keyfuzz_PATHS tests/keyfuzz/)
set(QAV_PART_tests_keyfuzz_USES console console_terminal tests_common tests_e2e)
set(QAV_PART_tests_menu_PATHS tests/menu/)
set(QAV_PART_tests_menu_USES console console_headless menu shared tests_common)
set(QAV_PART_tests_options_PATHS tests/options/)
set(QAV_PART_tests_options_USES console console_headless options shared tests_common)
set(QAV_PART_tests_tools_PATHS tests/tools/)
set(QAV_PART_tests_tools_USES tools console_headless ${QAV_GAME_LAYERS})

# The game's test folders beyond their layer.
set(QAV_PART_tests_strategy_USES tests_common)
set(QAV_PART_tests_dialog_USES console_headless)
set(QAV_PART_tests_table_USES tests_dialog)
set(QAV_PART_tests_scoring_USES tests_table tests_common)
set(QAV_PART_tests_game_USES console_headless tests_common tests_table tests_options history)
set(QAV_PART_tests_soak_USES console_headless tools)
