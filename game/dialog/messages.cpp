// The message area of the table, its waits and questions, and the notes the
// game gives about the deal and the turns.
#include "game/dialog/messages.h"

#include <array>
#include <span>
#include <string>

#include "game/dialog/keys.h"
#include "game/dialog/story_panel.h"
#include "game/state/card_moves.h"
#include "game/state/suits.h"

namespace qav {

namespace {

void say(Game& g, std::string_view text) {
  g.con.print(text);
}

using console::ch;

// The answers of a question: Y or N in either case, and Esc where a gin or
// knock may be withdrawn.
constexpr std::array<LabelledKey, 5> kAnswers = {{
    {ch('Y'), "yes"},
    {ch('N'), "no"},
    {ch('y'), "yes"},
    {ch('n'), "no"},
    {ch(console::kEsc), "back to play"},
}};

// The label, then one answer from `answers` through the key reader.
char ask(Game& g, std::span<const LabelledKey> answers) {
  yesNoLabel(g);
  offerKeys(g.keys, answers);
  getKey(g);
  return g.keys.K[0];
}

}  // namespace

void beginMessage(Game& g) {
  g.pen.ROW = g.pen.MSGROW;
  g.pen.COL = g.pen.MSGCOL;
  g.pen.MSGSHOWN = true;
  g.con.locate(g.pen.ROW, g.pen.COL);
  g.con.color(g.opt.NOTECLR, g.opt.TABLECLR);
}

void nextMessageLine(Game& g) {
  ++g.pen.ROW;
  g.con.locate(g.pen.ROW, g.pen.COL);
  g.con.color(g.opt.NOTECLR, g.opt.TABLECLR);
}

void clearMessages(Game& g) {
  g.pen.ROW = 22;
  g.pen.COL = 1;
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
  // The last cell of the screen is left alone so that nothing ever scrolls.
  for (; g.pen.ROW <= 24; ++g.pen.ROW) {
    g.con.locate(g.pen.ROW, 1);
    g.con.print(std::string(g.pen.ROW == 24 ? 39 : 40, ' '));
  }
}

void waitForAnyKey(Game& g) {
  g.pen.ROW = 24;
  g.con.locate(24, 5);
  g.con.color(g.opt.TABLECLR, g.opt.PRINTCLR);
  g.con.print(" Press any key to continue...");
  g.con.flushKeys();
  // The legend of this wait only: the one shown before comes back after, and
  // the key reader is told when it is its own, so it need not make it again.
  const bool readers = g.con.legendsSet() == g.legendCache.setAt;
  console::Legend before = std::move(g.con.model().legend);
  g.con.setLegend(anyKeyLegend());
  showStory(g);
  g.con.setClicks({console::anywhere(console::ch(console::kEnter))});
  const console::Key k = g.con.waitKey();
  g.con.setLegend(std::move(before));
  if (readers) g.legendCache.setAt = g.con.legendsSet();
  g.keys.EXTKEY = k.extended;
  g.keys.KEYCODE = k.code;
  g.keys.K = std::string(1, static_cast<char>(k.code));
  clearMessages(g);
}

void yesNoLabel(Game& g) {
  nextMessageLine(g);
  g.con.locate(g.pen.ROW, 15);
  say(g, "Y=Yes   N=No");
}

char askYesNo(Game& g) {
  return ask(g, std::span(kAnswers).first(4));
}

char askYesNoOrEsc(Game& g) {
  return ask(g, kAnswers);
}

void printCardName(Game& g, int card) {
  if (!isCard(card)) return;
  const int rank = CARDRANK[card];
  std::string name(rank == 4 ? rankText(rank) : rankText(rank).substr(0, 1));
  name += static_cast<char>(cardSymbol(g.cards, card));
  const int bg = g.con.model().bg;
  g.con.color(cardColour(g.cards, card), bg);
  g.con.print(name);
  g.con.color(g.opt.NOTECLR, bg);
}

void printPileTopName(Game& g) {
  printCardName(g, pileTop(g.cards));  // nothing for an empty pile
}

void msgTwoCardsLeft(Game& g) {
  beginMessage(g);
  say(g, "Only 2 cards are left in the stock.");
  nextMessageLine(g);
  say(g, "Can you go out with the ");
  printPileTopName(g);
  say(g, "?");
  yesNoLabel(g);
}

void msgNoScore(Game& g) {
  beginMessage(g);
  say(g, "Because the stock has only 2 cards left,");
  nextMessageLine(g);
  say(g, "this hand ends with no score.");
  waitForAnyKey(g);
}

void msgTakingDiscard(Game& g) {
  beginMessage(g);
  say(g, "I am taking the ");
  printPileTopName(g);
  say(g, ".");
  nextMessageLine(g);
  waitForAnyKey(g);
}

void msgTakingUpCard(Game& g) {
  beginMessage(g);
  say(g, g.match.DEALER == kComputerDeals ? "I dealt" : "You dealt");
  say(g, " and I will take the ");
  printPileTopName(g);
  say(g, ".");
  nextMessageLine(g);
  waitForAnyKey(g);
}

void msgYouDealtDoYou(Game& g) {
  beginMessage(g);
  say(g, "You dealt and I don't want the ");
  printPileTopName(g);
  say(g, ". ");
  nextMessageLine(g);
  say(g, "Do you?");
  yesNoLabel(g);
}

void msgIDealtDoYouWant(Game& g) {
  beginMessage(g);
  say(g, "I dealt so do you want the ");
  printPileTopName(g);
  say(g, "?");
  yesNoLabel(g);
}

void msgNeitherDoI(Game& g) {
  beginMessage(g);
  say(g, "Neither do I. Your turn.");
}

void msgStillYourTurn(Game& g) {
  beginMessage(g);
  say(g, "It is still your turn.");
}

void msgDoYouWant(Game& g) {
  beginMessage(g);
  nextMessageLine(g);
  say(g, "Do you want the ");
  printPileTopName(g);
  say(g, "?");
  yesNoLabel(g);
}

}  // namespace qav
