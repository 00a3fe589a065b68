// Whether the melds the tables claim can all stand at once, and one layout
// that shows it. The tables call a card melded when its sequence length is 3
// or more, or when its rank holds more than two cards outside runs. Normally
// each card is counted one way and those claims are real runs and groups. A
// removal can leave a card that counts by its length in a run and also among
// its rank's free cards; then some layout of the hand must still give every
// claimed card exactly one run or group. The layout is found rank by rank,
// King to Ace, keeping each card where its length puts it wherever it can.
#include <array>
#include <cstdint>

#include "game/strategy/internal.h"

namespace qav::detail {

namespace {

// A layout in progress after ranks 1..r: for each suit the length of the run
// it is laying down (0 none, 1, 2, or 3 for three or more), two bits a suit.
constexpr int kStates = 256;

int runLength(int state, int t) {
  return (state >> (2 * (t - 1))) & 3;
}

// The claimed cards by suit 1..4 and rank 1..13: 0 not claimed, kByGroup
// claimed through its rank's free cards, kByLength claimed by a length of 3
// or more (where a layout prefers to keep it in a run).
constexpr uint8_t kByGroup = 1, kByLength = 2;
using Claims = std::array<std::array<uint8_t, 16>, 5>;

Claims claimsOf(const Analysis& a) {
  Claims c{};
  for (int t = 1; t <= 4; ++t) {
    for (int r = 1; r <= 13; ++r) {
      if (a.CDA[t][r] > 2) {
        c[t][r] = kByLength;
      } else if (a.CDA[t][r] > 0 && a.CDR[r] > 2) {
        c[t][r] = kByGroup;
      }
    }
  }
  return c;
}

// Every rank counts in runs exactly its cards of length 3 or more: each card
// is claimed one way, and the claims are real melds. (Run after every removal,
// so written to compare whole rows; the borders are 0 in both.)
bool countsFollowLengths(const Analysis& a) {
  Analysis::RankTable inRuns{};
  for (int t = 1; t <= 4; ++t) {
    for (int r = 0; r < 16; ++r) inRuns[r] = static_cast<int16_t>(inRuns[r] + (a.CDA[t][r] >= 3));
  }
  return inRuns == a.CDP;
}

// The best way found to a state after a rank: how many cards it places
// against their length, the state it came from and the parts of the rank's
// cards (two bits a suit).
struct Reach {
  int16_t cost;
  uint8_t from;
  uint8_t parts;
};

// The states reached after one rank, and the list of them in the order first
// reached, so the next rank looks only at those. Only `seen` and `count` need
// clearing: an entry is read only once seen.
struct Row {
  std::array<Reach, kStates> at;
  std::array<bool, kStates> seen;
  std::array<uint8_t, kStates> reached;
  int count;

  void clear() {
    seen.fill(false);
    count = 0;
  }

  void offer(int state, int cost, int from, int parts) {
    if (seen[state] && cost >= at[state].cost) return;
    if (!seen[state]) {
      seen[state] = true;
      reached[count++] = static_cast<uint8_t>(state);
    }
    at[state] = {static_cast<int16_t>(cost), static_cast<uint8_t>(from),
                 static_cast<uint8_t>(parts)};
  }
};

// The parts of the cards of rank r, suit t onward, from state `from`: each
// claimed card continues its suit's run (or starts one), starts a new run
// after one three long, or joins its rank's group; a run may stop only once it
// is three long, and the group must end with none or three or more cards.
class RankStep {
 public:
  RankStep(const Claims& claims, int r, int from, int16_t cost, Row& next)
      : claims_(claims), r_(r), from_(from), cost_(cost), next_(next) {}

  void run() { place(1, 0, 0, 0, 0); }

 private:
  void place(int t, int state, int parts, int group, int against) {
    if (t > 4) {
      if (group == 0 || group >= 3) next_.offer(state, cost_ + against, from_, parts);
      return;
    }
    const int shift = 2 * (t - 1);
    const int len = runLength(from_, t);
    const bool canStop = len == 0 || len == 3;
    if (claims_[t][r_] == 0) {
      if (canStop) place(t + 1, state, parts, group, against);
      return;
    }
    const bool long3 = claims_[t][r_] == kByLength;
    const int inRun = against + (long3 ? 0 : 1);
    const int next = len == 3 ? 3 : len + 1;
    place(t + 1, state | (next << shift),
          parts | (len == 0 ? MeldLayout::kRunStart : MeldLayout::kRunNext) << shift, group, inRun);
    if (len == 3) {
      place(t + 1, state | (1 << shift), parts | (MeldLayout::kRunStart << shift), group, inRun);
    }
    if (canStop) {
      place(t + 1, state, parts | (MeldLayout::kGroup << shift), group + 1,
            against + (long3 ? 1 : 0));
    }
  }

  const Claims& claims_;
  int r_, from_;
  int16_t cost_;
  Row& next_;
};

// A layout of the claimed cards (into `layout` when given); false when none.
bool layOut(const Claims& claims, MeldLayout* layout) {
  std::array<Row, 14> rows;
  for (Row& row : rows) row.clear();
  rows[0].offer(0, 0, 0, 0);
  for (int r = 1; r <= 13; ++r) {
    const Row& last = rows[r - 1];
    for (int k = 0; k < last.count; ++k) {
      const int state = last.reached[k];
      RankStep(claims, r, state, last.at[state].cost, rows[r]).run();
    }
  }
  const Row& end = rows[13];
  int best = -1;
  for (int k = 0; k < end.count; ++k) {
    const int state = end.reached[k];
    bool finished = true;
    for (int t = 1; t <= 4; ++t) finished = finished && runLength(state, t) % 3 == 0;
    if (finished && (best < 0 || end.at[state].cost < end.at[best].cost)) best = state;
  }
  if (best < 0) return false;
  if (layout == nullptr) return true;
  *layout = MeldLayout{};
  for (int r = 13, state = best; r >= 1; --r) {
    const Reach& at = rows[r].at[state];
    for (int t = 1; t <= 4; ++t) {
      layout->part[t][r] = static_cast<int8_t>((at.parts >> (2 * (t - 1))) & 3);
    }
    state = at.from;
  }
  return true;
}

}  // namespace

int16_t cardsInRuns(const Analysis& a, int r) {
  int16_t n = 0;
  for (int t = 1; t <= 4; ++t) n += a.CDA[t][r] >= 3 ? 1 : 0;
  return n;
}

bool layOutClaims(const Analysis& a, MeldLayout& layout) {
  return layOut(claimsOf(a), &layout);
}

bool canSpare(const Analysis& a, int s, int r) {
  Claims claims = claimsOf(a);
  if (claims[s][r] == 0) return false;
  claims[s][r] = 0;
  return layOut(claims, nullptr);
}

bool meldsCanBeFormed(const Analysis& a) {
  for (int r = 1; r <= 13; ++r) {
    if (a.CDP[r] < 0 || a.CDP[r] > a.CDCT[r]) return false;
  }
  if (countsFollowLengths(a)) return true;
  return layOut(claimsOf(a), nullptr);
}

}  // namespace qav::detail
