# The layers of the game, from the bottom. Each one names
#   PATHS    its files and folders in game/ (a folder ends in /),
#   TESTS    the test folders that test it,
#   USES     the layers beneath it that it may include and links,
#   OUTSIDE  the parts outside game/ it may include (cmake/layers.cmake),
#   LINKS    the libraries outside the game it links,
# and a layer of headers only says HEADERS_ONLY. game/CMakeLists.txt builds one
# library game_<layer> of the .cpp files in its folders, linking only USES;
# cmake/check_layers.cmake fails the build on an include upwards or sideways,
# so the rule holds for headers too. Test folders link the library of their
# layer and may include what it may (and what cmake/layers.cmake adds).
set(QAV_GAME_LAYERS cards random strategy state story dialog table scoring flow app)

# The card model and the game's one random source.
set(QAV_LAYER_cards_PATHS game/cards.h)
set(QAV_LAYER_cards_HEADERS_ONLY ON)
set(QAV_LAYER_random_PATHS game/random.h)
set(QAV_LAYER_random_HEADERS_ONLY ON)

# The computer's analysis: its tables and every rule that reads them; no console.
set(QAV_LAYER_strategy_PATHS game/strategy/)
set(QAV_LAYER_strategy_TESTS tests/strategy/)
set(QAV_LAYER_strategy_USES cards random)

# The shared state and what works on it alone: the card moves and the card
# check. No console: the state holds the options and the key lists as values.
set(QAV_LAYER_state_PATHS game/state/)
set(QAV_LAYER_state_TESTS tests/state/)
set(QAV_LAYER_state_USES cards random strategy)
set(QAV_LAYER_state_OUTSIDE shared)
set(QAV_LAYER_state_LINKS qavshared)

# The story of the hand as plain data, told in words for the side panel.
set(QAV_LAYER_story_PATHS game/story/)
set(QAV_LAYER_story_TESTS tests/story/)
set(QAV_LAYER_story_USES cards random strategy state)
set(QAV_LAYER_story_OUTSIDE shared)

# The game's dialog: the running Game (the state with its console and random
# source), the key reader, the pages, the message area and its questions.
set(QAV_LAYER_dialog_PATHS game/dialog/)
set(QAV_LAYER_dialog_TESTS tests/dialog/)
set(QAV_LAYER_dialog_USES cards random strategy state story)
set(QAV_LAYER_dialog_OUTSIDE console shared)
set(QAV_LAYER_dialog_LINKS console)

# The table: drawing, the controls of a turn, the viewers and the diagnostics.
set(QAV_LAYER_table_PATHS game/table/)
set(QAV_LAYER_table_TESTS tests/table/)
set(QAV_LAYER_table_USES cards random strategy state story dialog)
set(QAV_LAYER_table_OUTSIDE console shared)

# Results, marking, scores, sheets, help and the dialog of a new game.
set(QAV_LAYER_scoring_PATHS game/scoring/)
set(QAV_LAYER_scoring_TESTS tests/scoring/)
set(QAV_LAYER_scoring_USES cards random strategy state story dialog table)
set(QAV_LAYER_scoring_OUTSIDE console shared)

# The loop over the game's entries, the turns, the deal, the endings, start-up,
# and the line a finished match adds to the history.
set(QAV_LAYER_flow_PATHS game/flow/)
set(QAV_LAYER_flow_USES cards random strategy state story dialog table scoring)
set(QAV_LAYER_flow_OUTSIDE console shared history)
set(QAV_LAYER_flow_LINKS qavhistory)

# The game put together: which screen each function key opens, and main.
set(QAV_LAYER_app_PATHS game/app/)
set(QAV_LAYER_app_TESTS tests/game/ tests/soak/)
set(QAV_LAYER_app_USES cards random strategy state story dialog table scoring flow)
set(QAV_LAYER_app_OUTSIDE console shared)
