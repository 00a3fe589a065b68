// Settling a hand: the knock check, the announcement lines and the result.
#include "game/scoring/settlement.h"

#include "game/dialog/messages.h"
#include "game/table/layout.h"
#include "game/table/number_field.h"

namespace qav {

namespace {

constexpr int kAnnounceCol = 23;
constexpr int kPlayerAnnounceRow = 12;
constexpr int kComputerAnnounceRow = 10;
constexpr int kPlayLabelWidth = 9;  // "Play" label and turn arrow on row 9

// Only exactly 1 takes the singular, so a gin against a count of 0 reads "0 Points".
std::string pointsText(int d) {
  return shortNumber(d) + " Point" + (d == 1 ? "" : "s");
}

// The name as stored is padded to its field with blanks; the message uses it
// without them, so the count line of a six-letter name fills the row exactly.
std::string trimmedName(const std::string& name) {
  const auto end = name.find_last_not_of(' ');
  // A name of blanks alone has no last letter to find and comes back empty.
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

}  // namespace

// The order of the tests matters: gin comes first, so a defender who also counts 0 gets no tie.
// After a knock with 5, a defender's 12 gives the knocker 7 points and no bonus, 3 gives the
// defender 2 points plus UNDERBONUS, and 5 gives the defender UNDERBONUS alone.
HandResult handResult(const Knocker& k, const Defender& d, const Options& o) {
  const int diff = d.count - k.count;
  if (k.count == 0) return {k.hand, diff, o.GINBONUS};
  if (diff > 0) return {k.hand, diff, 0};
  if (diff < 0) return {d.hand, -diff, o.UNDERBONUS};
  return {d.hand, 0, o.UNDERBONUS};
}

// Must pick the same case as handResult for the same counts; equal counts fall through to
// kUnderknock unless the knocker went gin.
HandWin handWin(int knockCount, int defenderCount) {
  if (knockCount == 0) return HandWin::kGin;
  return defenderCount > knockCount ? HandWin::kKnock : HandWin::kUnderknock;
}

int handScore(const HandResult& r, bool spadeDouble) {
  // With 7 points and a bonus of 20 the hand is worth 27, or 34 when the points double.
  return r.bonus + (spadeDouble ? 2 : 1) * r.handPts;
}

std::string shortNumber(int n) {
  return std::to_string(n);
}

std::string knockText(int knockCount) {
  return knockCount == 0 ? "GIN !!!" : "KNOCK for " + shortNumber(knockCount);
}

std::string resultText(int knockCount, int defenderCount) {
  const int d = defenderCount - knockCount;
  if (knockCount == 0 || d > 0) return pointsText(d);
  if (d < 0) return "UNDERKNOCK by " + shortNumber(-d);
  return "UNDERKNOCK - Tie";
}

std::array<std::string, 2> knockRefusal(const std::string& name, int count, int knockMax) {
  std::array<std::string, 2> lines;
  lines[0] = trimmedName(shownName(name)) + ", you have " + numberField(count, 2) + " " +
             (count > 1 ? "points" : "point") + " in your hand.";
  lines[1] = knockMax == 0 ? "This hand you must GIN."
                           : "You can't knock for more than " + numberField(knockMax, 2) + ".";
  return lines;
}

bool knockCheck(Game& g) {
  // HANDCOUNT must already hold the player's count. A count equal to the limit passes, so a
  // KNOCKMAX of 0 lets only a gin through.
  if (g.cards.KNOCKMAX >= g.settlement.HANDCOUNT) return true;
  const auto lines = knockRefusal(g.opt.PLAYERNAME, g.settlement.HANDCOUNT, g.cards.KNOCKMAX);
  beginMessage(g);
  g.con.print(lines[0]);
  nextMessageLine(g);
  g.con.print(lines[1]);
  waitForAnyKey(g);
  return false;
}

void announce(Game& g, const std::string& text) {
  g.con.color(g.opt.PRINTCLR, g.opt.TABLECLR);
  g.con.locate(kTurnArrowRow, 1);
  g.con.print(std::string(kPlayLabelWidth, ' '));
  // SETTLEH must name the side being announced before the call, since it alone picks the row and
  // the arrow.
  const bool player = g.settlement.SETTLEH == g.sides.PLYR;
  g.pen.ROW = player ? kPlayerAnnounceRow : kComputerAnnounceRow;
  g.pen.COL = kAnnounceCol;
  g.con.locate(g.pen.ROW, g.pen.COL);
  g.con.print(std::string(1, static_cast<char>(player ? kArrowDown : kArrowUp)) + " " + text);
}

void announceKnocker(Game& g) {
  // Kept apart because HANDCOUNT holds the defender's count by the time announceResult compares
  // the two.
  g.settlement.KNOCKCOUNT = g.settlement.HANDCOUNT;
  announce(g, knockText(g.settlement.KNOCKCOUNT));
}

void announceResult(Game& g) {
  // SETTLEH and HANDCOUNT must belong to the defender by now, while KNOCKCOUNT still comes from
  // announceKnocker, which therefore has to run first.
  const HandResult r =
      handResult(Knocker{.hand = g.sides.KNOCKER, .count = g.settlement.KNOCKCOUNT},
                 Defender{.hand = g.settlement.SETTLEH, .count = g.settlement.HANDCOUNT}, g.opt);
  g.settlement.WINNER = r.winner;
  g.settlement.HANDPTS = r.handPts;
  g.settlement.BONUS = r.bonus;
  g.settlement.HANDSCORE = handScore(r, g.cards.SPADEDBL);
  announce(g, resultText(g.settlement.KNOCKCOUNT, g.settlement.HANDCOUNT));
  beginMessage(g);
  waitForAnyKey(g);
}

}  // namespace qav
