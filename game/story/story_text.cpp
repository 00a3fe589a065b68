// The sentences of the story, the score lines and the hint.
#include "game/story/story_text.h"

#include "game/cards.h"
#include "game/state/suits.h"

namespace qav {

// Turns recorded story events, match scores and the computer's advice into short sentences, and
// works out from the pile and the story which outside cards the player has seen. Cards are named
// through one helper that takes the suit symbol from the current hand's SUITSYM, so an event must
// be worded with the Cards of the hand it was recorded in. Nothing here changes the state it is
// given.
std::string storyCardName(const Cards& c, int card) {
  if (!isCard(card)) return {};
  const int rank = CARDRANK[card];
  std::string name(rank == 4 ? rankText(rank) : rankText(rank).substr(0, 1));
  name += static_cast<char>(cardSymbol(c, card));
  return name;
}

namespace {

using Kind = StoryEvent::Kind;

std::string who(const StoryEvent& e) {
  return e.player ? "You" : "I";
}

}  // namespace

// The card name is built before the switch and is empty for card 0, so the computer's stock draw
// has a sentence that names no card.
std::string eventText(const StoryEvent& e, const Cards& c) {
  const std::string card = storyCardName(c, e.card);
  switch (e.kind) {
    case Kind::kDeal:
      return e.player ? "You deal." : "I deal.";
    case Kind::kUpCardTaken:
      return who(e) + " take the up-card " + card + ".";
    case Kind::kPassed:
      return who(e) + " pass on " + card + ".";
    case Kind::kTookPile:
      return e.player ? "You took " + card + " from the pile." : "I took your " + card + ".";
    case Kind::kDrewStock:
      return e.player ? "You drew " + card + " from the stock." : "I drew from the stock.";
    case Kind::kThrew:
      return who(e) + " threw " + card + ".";
    case Kind::kKnock:
      return who(e) + " knock.";
    case Kind::kGin:
      return e.player ? "You go gin!" : "I go gin!";
    case Kind::kNoScore:
      return "No score: the stock is down to 2 cards.";
    case Kind::kWin:
      return who(e) + " win " + std::to_string(e.points) + (e.points == 1 ? " point." : " points.");
  }
  return {};
}

std::string deadwoodText(int deadwood) {
  return "Deadwood " + std::to_string(deadwood);
}

std::vector<std::string> scoreLines(const Match& m, const Options& o) {
  std::vector<std::string> lines;
  const int games = o.HOLLYWOOD != 0 ? 3 : 1;
  // Games count from 1 because row 0 of GAMESCORE is unused.
  for (int g = 1; g <= games; ++g) {
    lines.push_back("Game " + std::to_string(g) + ": you " +
                    std::to_string(m.GAMESCORE[g][kPlayerColumn]) + ", me " +
                    std::to_string(m.GAMESCORE[g][kComputerColumn]) + ", to " +
                    std::to_string(o.GAMEPTS));
  }
  return lines;
}

std::vector<std::string> hintLines(const Advice& a, HintMoment moment, int pileTop,
                                   const Cards& c) {
  const std::string top = storyCardName(c, pileTop);
  std::string then;
  // Advice to pass or draw from the stock has discard 0 and leaves this empty; those branches
  // return without using it. Gin is tested before knock because a gin has both flags set.
  if (a.discard != 0)
    then = "throw " + storyCardName(c, a.discard) +
           (a.gin     ? " and go gin."
            : a.knock ? " and knock."
                      : ".");
  switch (moment) {
    case HintMoment::kOffer:
      if (!a.takePile) return {"Hint: pass on " + top + "."};
      return {"Hint: take " + top + ",", "then " + then};
    case HintMoment::kDraw:
      if (!a.takePile) return {"Hint: draw from the stock."};
      return {"Hint: take " + top + " from the pile,", "then " + then};
    case HintMoment::kDiscard:
      break;
  }
  return {"Hint: " + then};
}

SeenCards seenByPlayer(const Cards& c, const Story& story) {
  SeenCards seen;
  // Stops below the top card, which can still be drawn: PILECNT 4 marks slots 1 to 3, and 0 or 1
  // marks none.
  for (int i = 1; i < c.PILECNT; ++i)
    if (isCard(c.PILE[i])) seen.buried[c.PILE[i]] = true;
  for (const StoryEvent& e : story.events) {
    const bool took = e.kind == Kind::kTookPile || e.kind == Kind::kUpCardTaken;
    // Needs the buried marks complete. A card the computer took and threw again is skipped while
    // it lies in the pile, on top or beneath.
    if (took && !e.player && isCard(e.card) && !seen.buried[e.card] && c.PILE[c.PILECNT] != e.card)
      seen.takenByOther[e.card] = true;
  }
  return seen;
}

}  // namespace qav
