// Plays the real game on the headless console with the keys of a player of
// the caller's: the game loop over its entries as the program runs it, the
// deals varied through the console's clock (one second on per deal) or, for a
// study, drawn from a study seed (dealFromStudy), every
// hand's outcome counted, and the program started afresh whenever the game
// leaves for the menu. Used by the self-play tool and by the soak test.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/headless/headless.h"
#include "game/app/fkeyscreens.h"
#include "game/dialog/game.h"
#include "game/flow/loop.h"
#include "game/flow/match_history.h"
#include "game/flow/startup.h"
#include "game/random.h"
#include "game/scoring/scores.h"

namespace selfplay {

// How the hands ended, and what the keys and matches came to.
struct Tally {
  long hands = 0;  // hands ended, in any way
  long keys = 0;   // keys the player pressed
  long gin = 0, knock = 0, underknock = 0, noScore = 0;
  long abandoned = 0;  // F7 New Hand, or the game left in the middle of a hand
  long playerWins = 0, computerWins = 0;
  long playerPoints = 0, computerPoints = 0;
  long playerKnocks = 0, computerKnocks = 0;    // gin or knock declared and settled
  long matches = 0;                             // matches played to their end
  long playerMatches = 0, computerMatches = 0;  // of them, the ones each side won
  long leaves = 0;                              // times the game started the menu
};

// The player's side: the key to press at each wait of the game, from the
// game's state and the screen shown, as a person would see them.
class Player {
 public:
  virtual ~Player() = default;
  virtual console::Key key(const qav::GameState& s, const console::ScreenModel& shown) = 0;
  // A new hand has just been dealt.
  virtual void newHand(const qav::GameState&) {}
};

// The press-any-key wait shows its line at row 24, column 5 of the page shown.
inline bool anyKeyWait(const console::ScreenModel& m) {
  constexpr std::string_view kLine = " Press any key to continue...";
  const auto& row = m.pages[m.visualPage][23];
  for (size_t i = 0; i < kLine.size(); ++i)
    if (row[4 + i].ch != static_cast<uint8_t>(kLine[i])) return false;
  return true;
}

// The time of day `seconds` after midnight, as the console's clock gives it.
inline console::TimeOfDay clockAt(uint32_t seconds) {
  return {static_cast<int>(seconds / 3600 % 24), static_cast<int>(seconds / 60 % 60),
          static_cast<int>(seconds % 60)};
}

class HeadlessGame {
 public:
  using Check = std::function<void(const qav::Game&)>;

  // clockStart: the clock's seconds at the first deal; options: the values
  // the game has read from its options file.
  HeadlessGame(uint32_t clockStart, qav::Options options)
      : backend_(*hc_.backend), clock_(clockStart), options_(std::move(options)) {
    restart();
  }

  // Every deal from now on takes a 64-bit seed of its own, drawn in turn from
  // studySeed, instead of the clock's seed (at most 3,600 deals).
  void dealFromStudy(uint64_t studySeed) {
    deals_ = std::make_unique<qav::DealSeeds>(studySeed);
    game_->rng.dealFrom(deals_.get());
  }

  // Every match played to its end adds its line to the history file at path
  // from now on, as in the program.
  void rememberMatches(const std::string& path) {
    historyFile_ = path;
    qav::rememberMatches(game_->files, path);
  }

  // Plays until `hands` more hands have ended; check runs at every key wait
  // before the key is chosen. A hand that takes more than maxKeysPerHand keys
  // is reported as stuck (std::runtime_error with the screen).
  const Tally& play(long hands, Player& player, const Check& check = {},
                    long maxKeysPerHand = 200000) {
    const long target = tally_.hands + hands;
    return playUntil([&] { return tally_.hands >= target && !inHand_; }, player, check,
                     maxKeysPerHand);
  }

  // Plays until `matches` more matches have been played to their end.
  const Tally& playMatches(long matches, Player& player, const Check& check = {},
                           long maxKeysPerHand = 200000) {
    const long target = tally_.matches + matches;
    return playUntil([&] { return tally_.matches >= target; }, player, check, maxKeysPerHand);
  }

  qav::Game& game() { return *game_; }
  console::HeadlessBackend& backend() { return backend_; }
  const Tally& tally() const { return tally_; }

 private:
  const Tally& playUntil(const std::function<bool()>& done, Player& player, const Check& check,
                         long maxKeysPerHand) {
    long keysAtDeal = tally_.keys;
    backend_.onWait = [&](const console::ScreenModel& shown) {
      if (check) check(*game_);
      if (tally_.keys - keysAtDeal > maxKeysPerHand)
        throw std::runtime_error("a hand took more than " + std::to_string(maxKeysPerHand) +
                                 " keys; the screen:\n" +
                                 console::dumpPage(shown, shown.visualPage));
      backend_.keys.push_back(player.key(*game_, shown));
      ++tally_.keys;
    };
    while (!done()) {
      if (entry_ == qav::Entry::kNewHand || entry_ == qav::Entry::kNewGame)
        backend_.clock = clockAt(clock_++);
      const qav::Entry from = entry_;
      const int boxes = boxCount();
      try {
        entry_ = qav::runEntry(*game_, from);
      } catch (const console::ProgramStarted&) {
        // The game left for the menu; the player starts it again from there.
        ++tally_.leaves;
        if (inHand_) endHand(tally_.abandoned);
        restart();
        continue;
      }
      if (from == qav::Entry::kNewHand) {
        inHand_ = true;
        keysAtDeal = tally_.keys;
        player.newHand(*game_);
      }
      if (inHand_) settle(from, boxes);
    }
    backend_.onWait = nullptr;
    return tally_;
  }

  // The game as the program starts it: built-in values replaced by the
  // options read, the screen set up, a new match next.
  void restart() {
    game_ = std::make_unique<qav::Game>(hc_.con);
    game_->con.showCursor(false);
    qav::installFunctionKeyScreens(game_->fkeys);
    if (!historyFile_.empty()) qav::rememberMatches(game_->files, historyFile_);
    game_->rng.dealFrom(deals_.get());
    game_->opt = options_;
    qav::setUpScreen(*game_);
    entry_ = qav::Entry::kNewGame;
    inHand_ = false;
  }

  int boxCount() const {
    int n = 0;
    for (int g = 1; g <= 3; ++g) n += game_->match.BOXES[g][1] + game_->match.BOXES[g][2];
    return n;
  }

  void endHand(long& outcome) {
    ++outcome;
    ++tally_.hands;
    inHand_ = false;
  }

  // Counts the hand once the entry just run has ended it.
  void settle(qav::Entry from, int boxesBefore) {
    const qav::Game& g = *game_;
    const bool dealAgain = entry_ == qav::Entry::kNewHand || entry_ == qav::Entry::kAnotherGame;
    if (from == qav::Entry::kNoScore) {
      endHand(tally_.noScore);
    } else if (from == qav::Entry::kGinOrKnock && boxCount() != boxesBefore) {
      const bool playerWon = qav::scoreColumn(g.sides, g.settlement.WINNER) == qav::kPlayerColumn;
      ++(playerWon ? tally_.playerWins : tally_.computerWins);
      (playerWon ? tally_.playerPoints : tally_.computerPoints) += g.settlement.HANDSCORE;
      ++(g.sides.KNOCKER == g.sides.PLYR ? tally_.playerKnocks : tally_.computerKnocks);
      endHand(g.settlement.KNOCKCOUNT == 0             ? tally_.gin
              : g.settlement.WINNER == g.sides.KNOCKER ? tally_.knock
                                                       : tally_.underknock);
      if (entry_ == qav::Entry::kAnotherGame) {
        // The winner as the last Game Score sheet named it, still on its page.
        ++tally_.matches;
        const bool computerWon =
            hc_.con.text(qav::kTextPage, 17).find("I win this time.") != std::string::npos;
        ++(computerWon ? tally_.computerMatches : tally_.playerMatches);
      }
    } else if (from != qav::Entry::kNewHand && dealAgain) {
      // F7 New Hand: the loop deals again without a score.
      endHand(tally_.abandoned);
    }
  }

  console::HeadlessConsole hc_;
  console::HeadlessBackend& backend_;
  std::unique_ptr<qav::DealSeeds> deals_;  // a study's deals; nullptr: the clock's
  std::unique_ptr<qav::Game> game_;
  uint32_t clock_;
  qav::Options options_;
  qav::Entry entry_ = qav::Entry::kNewGame;
  bool inHand_ = false;
  Tally tally_;
  std::string historyFile_;  // where a finished match adds its line; empty: nowhere
};

}  // namespace selfplay
