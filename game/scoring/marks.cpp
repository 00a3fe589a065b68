// The rules of meld marks: grouping, counting and checking a marking.
#include "game/scoring/marks.h"

#include <algorithm>
#include <string_view>

#include "game/cards.h"

namespace qav {

namespace {

constexpr std::string_view kMarks = MARKS;
constexpr int kSettledCards = 10;
constexpr int kBlankIndex = 5;  // the index of the blank in MARKS

// Mark index 1..5 of a mark character; anything unknown counts as blank.
int markIndex(char m) {
  const auto i = kMarks.find(m);
  return i == std::string_view::npos ? kBlankIndex : static_cast<int>(i) + 1;
}

// Mark of every card 1..52 in a grouped hand (0 for a card not in it).
std::array<char, 53> marksByCard(const GroupedHand& h) {
  std::array<char, 53> by{};
  for (int i = 1; i <= kSettledCards; ++i) {
    if (isCard(h.cards[i])) by[h.cards[i]] = h.tags[i - 1];
  }
  return by;
}

bool isGroup(const GroupedHand& h, const std::array<char, 53>& by, char mark) {
  int size = 0, first = 0;
  for (int i = 1; i <= kSettledCards; ++i) {
    if (h.tags[i - 1] != mark) continue;
    if (++size == 1) first = h.cards[i];
  }
  if (size < 3) return false;
  const int s = CARDSUIT[first], r = CARDRANK[first];
  auto inGroup = [&](int rank) { return rank <= 13 && by[cardOf(rank, s)] == mark; };
  int count = 0;
  if (inGroup(r + 1)) {
    // A run: the cards reached downwards from the top card.
    for (int rank = r; inGroup(rank); ++rank) ++count;
  } else {
    // A set: the group's cards of the top card's rank.
    for (int t = 1; t <= 4; ++t) count += by[cardOf(r, t)] == mark;
  }
  return count == size;
}

bool isPlayable(const std::array<char, 53>& by, int card,
                const Analysis::SuitRankTable& knockerRuns, const Analysis::RankTable& knockerCdr) {
  const int s = CARDSUIT[card], r = CARDRANK[card];
  for (int step : {-1, 1}) {
    for (int rank = r + step; rank >= 1 && rank <= 13; rank += step) {
      if (isKnockerRun(knockerRuns[s][rank])) return true;
      if (by[cardOf(rank, s)] != kLayoffMark) break;
    }
  }
  // The fourth card of a set of three the knocker holds outside runs.
  return knockerCdr[r] == 3;
}

}  // namespace

GroupedHand groupHand(const std::array<int16_t, 12>& hand, const std::string& tags) {
  std::array<int, kSettledCards> order{};
  for (int i = 0; i < kSettledCards; ++i) order[i] = i + 1;
  auto tagOf = [&](int pos) {
    return pos - 1 < static_cast<int>(tags.size()) ? tags[pos - 1] : kBlankMark;
  };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int ma = markIndex(tagOf(a)), mb = markIndex(tagOf(b));
    return ma != mb ? ma < mb : hand[a] < hand[b];
  });
  GroupedHand h;
  h.tags.assign(kSettledCards, kBlankMark);
  for (int i = 0; i < kSettledCards; ++i) {
    h.cards[i + 1] = hand[order[i]];
    h.tags[i] = kMarks[markIndex(tagOf(order[i])) - 1];
  }
  return h;
}

int markedCount(const GroupedHand& h) {
  int count = 0;
  for (int i = 1; i <= kSettledCards; ++i) {
    if (h.tags[i - 1] == kBlankMark && isCard(h.cards[i])) count += CARDVAL[CARDRANK[h.cards[i]]];
  }
  return count;
}

MarkFault checkMarks(const GroupedHand& h, const Analysis::SuitRankTable& knockerRuns,
                     const Analysis::RankTable& knockerCdr) {
  const auto by = marksByCard(h);
  MarkFault f;
  for (char mark : kMarks.substr(0, 3)) {
    if (h.tags.find(mark) == std::string::npos) continue;
    if (!isGroup(h, by, mark)) {
      f.group = mark;
      return f;
    }
  }
  for (int i = 1; i <= kSettledCards; ++i) {
    if (h.tags[i - 1] != kLayoffMark) continue;
    if (!isPlayable(by, h.cards[i], knockerRuns, knockerCdr)) {
      f.card = h.cards[i];
      return f;
    }
  }
  return f;
}

}  // namespace qav
