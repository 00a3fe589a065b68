// The key legend at the game's waits: what it says at each kind of wait (the
// control levels of a turn, the offer, the questions, the marking, the card
// entry, the Play Options dialog and its name, the press-any-key waits), and,
// by trying every key there, that it names exactly the keys that act.
#include <functional>

#include "game/dialog/keys.h"
#include "game/table/draw.h"
#include "tests/common/legend_probe.h"
#include "tests/game/fixture.h"

namespace qav::testing {
namespace {

using console::ch;
using console::ext;
using legendprobe::Keys;
namespace sc = console::sc;

const console::Key kLeft = ext(sc::kLeft), kRight = ext(sc::kRight), kUp = ext(sc::kUp),
                   kDown = ext(sc::kDown), kIns = ext(sc::kIns), kEnter = ch('\r');
const std::string L = "\x1b", R = "\x1a", U = "\x18", D = "\x19";

// The served function keys, and those of a settlement (F9 turns nothing then).
const std::vector<std::string> kSettling = {
    "F1/2 Alt+1/2  help", "F3 Alt+3  boxes",    "F4 Alt+4  score", "F5 Alt+5  pile",
    "F6 Alt+6  stock",    "F7 Alt+7  new deal", "F8 Alt+8  menu"};
std::vector<std::string> withF(std::vector<std::string> lines, bool settling = false) {
  lines.insert(lines.end(), kSettling.begin(), kSettling.end());
  if (!settling) lines.push_back("F9 Alt+9  my hand");
  return lines;
}

// A game on the headless console, set up to one of the places below and run
// from the entry given there, with the keys of a case.
struct Probe : GameTest {
  void TestBody() override {}
  using GameTest::b;
  using GameTest::g;

  // The computer deals; the player holds the odd cards, the up-card is offered.
  Entry offer() {
    stackInOrder('C');
    g.sides.CURH = g.sides.COMP;
    return Entry::kPlayerTurn;
  }
  Entry noOffer() {
    offer();
    g.turn.UPOFFER = false;
    return Entry::kPlayerTurn;
  }
  Entry twoCardsLeft() {
    noOffer();
    while (g.cards.DECKPTR < 50) g.cards.PILE[++g.cards.PILECNT] = g.cards.DECK[++g.cards.DECKPTR];
    redrawPile(g);
    return Entry::kPlayerTurn;
  }
  // The computer has knocked (the player may lay off).
  Entry computerKnocked() {
    dealComputerKnocked();
    return Entry::kGinOrKnock;
  }
  // The player has gone gin with the up-card taken (Esc would withdraw it).
  Entry playerWentOut() {
    stack('C', looseHand(), cd("9C"), ginHand());
    keys({ch('Y'), ext(sc::kF10)});
    EXPECT_EQ(run(Entry::kPlayerTurn), Entry::kGinOrKnock);
    return Entry::kGinOrKnock;
  }
  Entry newGame() { return Entry::kNewGame; }
  Entry anotherGame() {
    offer();
    return Entry::kAnotherGame;
  }
  Entry noScore() {
    offer();
    return Entry::kNoScore;
  }
};
using Place = Entry (Probe::*)();

// Runs the place afresh with the keys and records its waits.
legendprobe::Run reach(Place place, const Keys& keys) {
  Probe p;
  const Entry from = (p.*place)();
  legendprobe::Run run;
  p.b.sounds.clear();
  legendprobe::record(p.b, run);
  for (auto k : keys) p.b.keys.push_back(k);
  try {
    runEntry(p.g, from);
    run.left = true;
  } catch (const console::ScriptEnded&) {
  } catch (const console::ProgramStarted&) {
    run.left = true;
  } catch (const NewHandRequested&) {
    run.left = true;
  }
  return run;
}

struct Wait {
  const char* name;
  Place place;
  Keys keys;
  std::vector<std::string> legend;
  bool typing = false;  // the line editor: any character types
};

std::vector<Wait> waits() {
  const Keys ctrlF10 = {kIns, kEnter, ext(sc::kCtrlF10)};
  Keys afterPlus = ctrlF10;
  afterPlus.push_back(ch('+'));
  Keys suit = ctrlF10;
  suit.push_back(ch('K'));
  return {
      {"Play Options dialog",
       &Probe::newGame,
       {},
       {"Enter Esc  done", U + " " + D + "  choose option", L + " " + R + "  change"}},
      {"the name in the Play Options dialog",
       &Probe::newGame,
       {kUp, kRight},
       {"Enter Esc " + U + " " + D + "  ok", "A-Z 0-9  type", "Space  type", R + "  move",
        "Ins  insert", "Del  delete", "Backspace  rub out", "Tab  end"},
       true},
      {"the up-card offered",
       &Probe::offer,
       {},
       withF({"+ Y Ins  take", "N  pass", D + "  to your cards", "?  hint"})},
      {"the pile and the stock",
       &Probe::noOffer,
       {},
       withF({"+ Ins  take", D + "  to your cards", L + " " + R + "  pile or stock", "?  hint"})},
      {"two cards left in the stock",
       &Probe::twoCardsLeft,
       {},
       withF({"+ Y Ins  take", "N  pass", D + "  to your cards", "?  hint"})},
      {"the card taken, at the arrows",
       &Probe::offer,
       {kIns},
       withF({"- Del  discard", "Enter  insert", L + " " + R + "  move arrow", "F10 Alt+0  go out",
              "S  arrange", "?  hint"})},
      {"the card put in, flashing",
       &Probe::offer,
       {kIns, kEnter},
       withF({"- Del  discard", L + " " + R + "  choose card", U + "  to arrows",
              "F10 Alt+0  go out", "S  arrange", "?  hint"})},
      {"eleven cards, at the arrows",
       &Probe::offer,
       {kIns, kEnter, kUp},
       withF({"- Del  discard", "Enter  insert", L + " " + R + "  move arrow", "F10 Alt+0  go out",
              D + "  to your cards", "S  arrange", "?  hint"})},
      {"eleven cards, the arrow left standing",
       &Probe::offer,
       {kIns, kEnter, kUp, kDown},
       withF({"- Del  discard", "Enter  insert", L + " " + R + "  choose card", U + "  to arrows",
              "F10 Alt+0  go out", "S  arrange", "?  hint"})},
      {"the hand before taking",
       &Probe::offer,
       {kDown},
       withF({L + " " + R + "  choose card", U + "  to arrows", "S  arrange", "?  hint"})},
      {"the arrows before taking",
       &Probe::offer,
       {kDown, kUp},
       withF({"Enter  insert", L + " " + R + "  move arrow", U + "  to pile/stock",
              D + "  to your cards", "S  arrange", "?  hint"})},
      {"the keys screen", &Probe::offer, {ext(sc::kF1)}, {"any key  continue"}},
      {"the pile viewer", &Probe::offer, {ext(sc::f(5))}, {"any key  continue"}},
      {"the offer again after the pile viewer",
       &Probe::offer,
       {ext(sc::f(5)), ch(' ')},
       withF({"+ Y Ins  take", "N  pass", D + "  to your cards", "?  hint"})},
      {"the New Hand question", &Probe::offer, {ext(sc::f(7))}, {"Y  yes", "N  no"}},
      {"the Exit question", &Probe::offer, {ext(sc::f(8))}, {"Y  yes", "N  no"}},
      {"the offer again after N to New Hand",
       &Probe::offer,
       {ext(sc::f(7)), ch('N')},
       withF({"+ Y Ins  take", "N  pass", D + "  to your cards", "?  hint"})},
      {"card entry, first card", &Probe::offer, ctrlF10,
       withF({"K Q J 0 9-2  rank", "A  rank", "+  keep card"})},
      {"card entry, second card", &Probe::offer, afterPlus,
       withF({"K Q J 0 9-2  rank", "A  rank", "+  keep card", "-  back one"})},
      {"card entry, the suit", &Probe::offer, suit, withF({"S H D C  suit"})},
      {"the question after the computer's knock",
       &Probe::computerKnocked,
       {},
       withF({"Y  yes", "N  no"}, true)},
      {"marking, layoff allowed",
       &Probe::computerKnocked,
       {ch('N')},
       withF({"1 2 3 Space  mark", "P  lay off", U + "  to arrows", L + " " + R + "  choose card",
              "F10 Alt+0  check"},
             true)},
      {"marking, at the arrows",
       &Probe::computerKnocked,
       {ch('N'), kUp},
       withF({"Enter  insert", L + " " + R + "  move arrow", D + "  to your cards",
              "F10 Alt+0  check"},
             true)},
      {"a failed check",
       &Probe::computerKnocked,
       {ch('N'), ch('2'), ext(sc::kF10)},
       {"any key  continue"}},
      {"the question after the player's gin",
       &Probe::playerWentOut,
       {},
       withF({"Y  yes", "N  no", "Esc  back to play"}, true)},
      {"marking the player's gin",
       &Probe::playerWentOut,
       {ch('N')},
       withF({"1 2 3 Space  mark", "Esc  back to play", U + "  to arrows",
              L + " " + R + "  choose card", "F10 Alt+0  check"},
             true)},
      {"another game?", &Probe::anotherGame, {}, {"Y  yes", "N  no"}},
      {"a hand without score", &Probe::noScore, {}, {"any key  continue"}},
  };
}

TEST(GameLegend, EachWaitSaysItsKeys) {
  for (const Wait& w : waits()) {
    SCOPED_TRACE(w.name);
    const legendprobe::Run run = reach(w.place, w.keys);
    ASSERT_FALSE(run.waits.empty());
    ASSERT_FALSE(run.left);
    const console::Legend& legend = run.waits.back().model.legend;
    EXPECT_EQ(legendprobe::lines(legend), w.legend);
    // It fits the margin of 20 columns at 80 x 24, in the 24 rows beside the screen.
    EXPECT_LE(legend.size(), 24u);
    for (const std::string& line : legendprobe::lines(legend)) EXPECT_LE(line.size(), 18u) << line;
  }
}

TEST(GameLegend, NamesTheKeysThatActAndNoOther) {
  // The diagnostic keys act but are left out, as the help leaves them out; in
  // the name any character types, and the legend names letters, digits and
  // Space.
  const Keys diagnostic = {ext(sc::shiftF(1)), ext(sc::shiftF(2)), ext(sc::shiftF(3)),
                           ext(sc::kCtrlF9), ext(sc::kCtrlF10)};
  Keys typed;
  for (int c = 33; c < 127; ++c)
    if (!std::isalnum(c)) typed.push_back(ch(static_cast<char>(c)));
  for (const Wait& w : waits())
    legendprobe::checkWait(
        w.name, [&w](const Keys& k) { return reach(w.place, k); }, w.keys,
        w.typing ? typed : diagnostic);
}

}  // namespace
}  // namespace qav::testing
