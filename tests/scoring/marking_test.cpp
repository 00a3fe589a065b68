// A hand grouped by its meld marks, its count, and the check of a marking:
// runs and sets, and cards laid off on the knocker's melds.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/scoring/marks.h"

namespace qav {
namespace {

// Suit indexes named for readability; the rules depend on the index alone.
constexpr int H = 1, D = 2, C = 3, S = 4;

// A card by its face value (1 = Ace .. 13 = King) and suit index.
int card(int face, int suit) {
  return cardOf(14 - face, suit);
}

struct Marked {
  int face, suit;
  char mark;
};

// The listed cards and marks in slots 1.. of a hand; the other slots stay empty.
GroupedHand marked(const std::vector<Marked>& cards) {
  std::array<int16_t, 12> hand{};
  std::string tags(10, ' ');
  int slot = 1;
  for (const Marked& m : cards) {
    tags[slot - 1] = m.mark;
    hand[slot++] = static_cast<int16_t>(card(m.face, m.suit));
  }
  return groupHand(hand, tags);
}

struct Knocker {
  Analysis::SuitRankTable runs{};
  Analysis::RankTable cdr{};
  Knocker& run(int suit, int fromFace, int toFace) {
    for (int f = fromFace; f <= toFace; ++f) runs[suit][14 - f] = -1;
    return *this;
  }
  Knocker& set(int face) {
    cdr[14 - face] = 3;
    return *this;
  }
};

TEST(GroupHand, OrdersByMarkThenCardAndCounts) {
  std::array<int16_t, 12> hand{};
  const int cards[] = {card(5, H), card(13, S), card(9, C), card(1, D),  card(12, S),
                       card(7, D), card(11, S), card(2, H), card(10, H), card(3, C)};
  for (int i = 0; i < 10; ++i) hand[i + 1] = static_cast<int16_t>(cards[i]);
  const GroupedHand g = groupHand(hand, " 1 P1 1 2P");
  EXPECT_EQ(g.tags, "1112PP    ");
  const std::vector<int> expected = {card(13, S), card(12, S), card(11, S), card(10, H),
                                     card(3, C),  card(1, D),  card(9, C),  card(7, D),
                                     card(5, H),  card(2, H)};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(g.cards[i + 1], expected[i]) << "place " << i + 1;
  EXPECT_EQ(markedCount(g), 9 + 7 + 5 + 2);
}

TEST(CheckMarks, Groups) {
  struct Case {
    const char* name;
    std::vector<Marked> cards;
    char fault;  // 0 when the marking passes
  };
  const Case cases[] = {
      {"a pair of a run is no group", {{9, H, '1'}, {8, H, '1'}}, '1'},
      {"four of a rank", {{7, H, '1'}, {7, D, '1'}, {7, C, '1'}, {7, S, '1'}}, 0},
      {"three of a rank and a stranger", {{7, H, '1'}, {7, D, '1'}, {7, C, '1'}, {8, S, '1'}}, '1'},
      {"ace low run", {{1, S, '2'}, {2, S, '2'}, {3, S, '2'}}, 0},
      {"queen king ace is no run", {{12, S, '2'}, {13, S, '2'}, {1, S, '2'}}, '2'},
      {"run and set mixed", {{9, H, '1'}, {8, H, '1'}, {7, H, '1'}, {9, S, '1'}}, '1'},
      {"run with a gap", {{9, H, '3'}, {8, H, '3'}, {6, H, '3'}}, '3'},
      {"three melds",
       {{13, H, '1'},
        {12, H, '1'},
        {11, H, '1'},
        {4, D, '2'},
        {4, C, '2'},
        {4, S, '2'},
        {10, S, '3'},
        {9, S, '3'},
        {8, S, '3'}},
       0},
      {"first failing group in mark order",
       {{2, H, '3'}, {5, S, '2'}, {5, D, '2'}, {9, C, '1'}, {9, D, '1'}, {9, H, '1'}},
       '2'},
  };
  for (const Case& c : cases) {
    const MarkFault f = checkMarks(marked(c.cards), {}, {});
    EXPECT_EQ(f.group, c.fault) << c.name;
    EXPECT_EQ(f.card, 0) << c.name;
  }
}

TEST(CheckMarks, LayoffCards) {
  struct Case {
    const char* name;
    Knocker knocker;
    std::vector<Marked> cards;
    int fault;  // the first unplayable P card, 0 when all pass
  };
  const Knocker clubs456 = Knocker().run(C, 4, 6);
  const Case cases[] = {
      {"onto the top of a run", clubs456, {{7, C, 'P'}}, 0},
      {"onto the bottom of a run", clubs456, {{3, C, 'P'}}, 0},
      {"a gap is not played", clubs456, {{8, C, 'P'}}, card(8, C)},
      {"through another P card", clubs456, {{8, C, 'P'}, {7, C, 'P'}}, 0},
      {"two below through a P card", clubs456, {{2, C, 'P'}, {3, C, 'P'}}, 0},
      {"not through a card of a group",
       clubs456,
       {{8, C, 'P'}, {7, C, '1'}, {7, H, '1'}, {7, D, '1'}},
       card(8, C)},
      {"wrong suit", clubs456, {{7, D, 'P'}}, card(7, D)},
      {"the ace does not reach the king", Knocker().run(S, 11, 13), {{1, S, 'P'}}, card(1, S)},
      {"fourth card of a set of three", Knocker().set(5), {{5, S, 'P'}}, 0},
      {"no set of three there", Knocker(), {{5, S, 'P'}}, card(5, S)},
      {"first unplayable in grouped order",
       clubs456,
       {{2, D, 'P'}, {12, H, 'P'}, {7, C, 'P'}},
       card(12, H)},
  };
  for (const Case& c : cases) {
    const MarkFault f = checkMarks(marked(c.cards), c.knocker.runs, c.knocker.cdr);
    EXPECT_EQ(f.card, c.fault) << c.name;
    EXPECT_EQ(f.group, 0) << c.name;
  }
  // A bad group is named before any P card.
  const MarkFault f = checkMarks(marked({{8, C, 'P'}, {9, H, '1'}}), clubs456.runs, {});
  EXPECT_EQ(f.group, '1');
}

}  // namespace
}  // namespace qav
