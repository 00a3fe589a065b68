// Speed of the computer's analysis: one whole turn (draw decision, rebuild and
// evaluate on 11 cards, discard choice, removal and evaluate on 10 cards,
// knock decision) over 65,536 random dealt hands, with a count of heap
// allocations made inside the turn (there must be none). The positions are
// many so that the processor cannot learn them: replaying 256 positions, its
// branch predictors remember the turns and report half the time a turn of an
// unseen hand takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "game/cards.h"
#include "game/strategy/analysis.h"
#include "game/strategy/decisions.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Counts every allocation; the library's own operator delete releases the
// memory with free, so it stays paired with the malloc below.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

namespace {

constexpr int kPositions = 65536;

using qav::Analysis;
using qav::HandSlots;

// A position at the start of a computer turn: its ten cards analysed, the pile
// top and the next stock card.
struct Position {
  HandSlots hand{};
  Analysis a;
  int pileTop = 0;
  int stockCard = 0;
};

std::vector<Position> dealPositions(int count) {
  std::vector<Position> out;
  qav::Random rng(4711);
  for (int k = 0; k < count; ++k) {
    std::array<int16_t, 53> deck{};
    for (int i = 1; i <= qav::kCards; ++i) deck[i] = static_cast<int16_t>(i);
    for (int i = qav::kCards; i > 1; --i) std::swap(deck[i], deck[rng.upTo(i)]);
    Position p;
    std::copy(deck.begin() + 1, deck.begin() + 11, p.hand.begin() + 1);
    std::sort(p.hand.begin() + 1, p.hand.begin() + 11);
    p.hand[11] = qav::kFiller;
    qav::clearForNewHand(p.a);
    qav::analyseDealtHand(p.a, p.hand, 10);
    p.pileTop = deck[11];
    p.stockCard = deck[12];
    out.push_back(p);
  }
  return out;
}

// One computer turn on a copy of the position, as the game drives it.
bool playTurn(const Position& start, Analysis& a, HandSlots& hand, qav::Random& rng) {
  a = start.a;
  hand = start.hand;
  const bool take = qav::decideDraw(a, start.pileTop).take;
  if (!take) qav::markDeclinedPileCard(a, start.pileTop);
  hand[11] = static_cast<int16_t>(take ? start.pileTop : start.stockCard);
  std::sort(hand.begin() + 1, hand.begin() + 12);
  qav::fullRebuild(a, hand, 11);
  qav::evaluate(a, hand, 11, 10);
  const int pos = qav::choosePosition(a, rng);
  const int discard = hand[pos];
  std::copy(hand.begin() + pos + 1, hand.begin() + 12, hand.begin() + pos);
  hand[11] = qav::kFiller;
  qav::removeDiscard(a, discard, hand, 10);
  qav::evaluate(a, hand, 10, 10);
  return qav::knockNow(a, 10);
}

void BM_ComputerTurn(benchmark::State& state) {
  const std::vector<Position> positions = dealPositions(kPositions);
  qav::Random rng(1);
  Analysis a;
  HandSlots hand{};
  size_t k = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(playTurn(positions[k], a, hand, rng));
    benchmark::ClobberMemory();
    k = (k + 1) % positions.size();
  }
  const long made = allocations.load() - before;
  state.counters["allocations"] = static_cast<double>(made);
  if (made != 0) state.SkipWithError("the analysis allocated on the heap");
}
BENCHMARK(BM_ComputerTurn);

}  // namespace

BENCHMARK_MAIN();
