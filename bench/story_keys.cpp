// Speed of what the story and its keys compute at a key, over 10,000 random
// hands dealt afresh (none of them a test's): the player's deadwood of ten
// cards and of eleven without the flashing card, the hint at the draw and at
// the discard, and the arranged hand. Each must stay well under 50 µs a key.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "game/cards.h"
#include "game/random.h"
#include "game/strategy/advice.h"
#include "game/strategy/arrange.h"
#include "game/strategy/best_melds.h"

namespace {

using qav::HandSlots;

constexpr int kHands = 10000;

// Eleven cards of a fresh deal, the pile top, and eight cards seen in the pile.
struct Deal {
  HandSlots hand{};
  int pileTop = 0;
  qav::SeenCards seen;
};

std::vector<Deal> deals() {
  std::vector<Deal> out;
  qav::Random rng(2718);
  for (int k = 0; k < kHands; ++k) {
    std::array<int16_t, 53> deck{};
    for (int i = 1; i <= qav::kCards; ++i) deck[i] = static_cast<int16_t>(i);
    for (int i = qav::kCards; i > 1; --i) std::swap(deck[i], deck[rng.upTo(i)]);
    Deal d;
    std::copy(deck.begin() + 1, deck.begin() + 12, d.hand.begin() + 1);
    d.pileTop = deck[12];
    for (int i = 13; i <= 20; ++i) d.seen.buried[deck[i]] = true;
    out.push_back(d);
  }
  return out;
}

const std::vector<Deal>& allDeals() {
  static const std::vector<Deal> d = deals();
  return d;
}

template <typename Step>
void overDeals(benchmark::State& state, Step step) {
  const std::vector<Deal>& d = allDeals();
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(step(d[k]));
    benchmark::ClobberMemory();
    k = (k + 1) % d.size();
  }
  state.counters["hands"] = static_cast<double>(d.size());
}

void BM_DeadwoodOfTen(benchmark::State& state) {
  overDeals(state, [](const Deal& d) { return qav::smallestDeadwood(d.hand, 10); });
}
BENCHMARK(BM_DeadwoodOfTen);

void BM_DeadwoodOfElevenWithoutTheFlashingCard(benchmark::State& state) {
  overDeals(state, [](const Deal& d) { return qav::deadwoodWithout(d.hand, 11, 6); });
}
BENCHMARK(BM_DeadwoodOfElevenWithoutTheFlashingCard);

void BM_HintAtTheDraw(benchmark::State& state) {
  overDeals(state, [](const Deal& d) {
    return qav::adviseDraw(d.hand, d.seen, d.pileTop, 10, qav::Random(1)).discard;
  });
}
BENCHMARK(BM_HintAtTheDraw);

void BM_HintAtTheDiscard(benchmark::State& state) {
  overDeals(state, [](const Deal& d) {
    return qav::adviseDiscard(d.hand, d.seen, 10, qav::Random(1)).discard;
  });
}
BENCHMARK(BM_HintAtTheDiscard);

void BM_ArrangeByMelds(benchmark::State& state) {
  overDeals(state,
            [](const Deal& d) { return qav::arrangedHand(d.hand, 11, qav::Arrangement::kMelds); });
}
BENCHMARK(BM_ArrangeByMelds);

}  // namespace

BENCHMARK_MAIN();
