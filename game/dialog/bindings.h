// Key bindings as data: a control level is one table of the keys it takes,
// each with the condition under which it is taken, the action it starts and
// what the key legend calls that action. The accepted-key lists of the read
// (VALIDKEYS, VALIDEXT) and the legend are derived from the same table, in
// table order, so a key is accepted exactly when it has an action to start,
// and the legend names exactly the keys accepted.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "game/dialog/game.h"
#include "game/dialog/keys.h"

namespace qav {

// A key as a binding names it: an ordinary key by the character typed (a
// letter in each case it is taken in), an extended one by its scan code.
struct BoundKey {
  bool extended = false;
  uint8_t code = 0;
};
constexpr BoundKey typed(char c) {
  return {false, static_cast<uint8_t>(c)};
}
constexpr BoundKey scan(uint8_t code) {
  return {true, code};
}

// One row of a control level: `when` (none: always) decides whether the key is
// taken now, from the facts the level's keys depend on (the context itself,
// or a part of it); `action` runs on the context once the key is read, and a
// row without one ends the read with `result`; `label` is what the legend
// says it does (none: the key is left out of the legend, as the diagnostic
// keys are).
template <typename Context, typename Result, typename Facts = Context>
struct KeyBinding {
  BoundKey key;
  bool (*when)(const Facts&);
  Result (*action)(Context&);
  const char* label;
  Result result{};
};

// Reads one key through getKey, taking the keys of `table` whose condition
// holds now for `facts`, and returns what the key's action returns on
// `context`. The conditions are decided before the read, as the lists are: a
// function-key screen served during the read changes nothing of what was
// offered.
template <typename Context, typename Result, typename Facts, size_t N>
Result readBoundKey(Game& g, Context& context, const Facts& facts,
                    const std::array<KeyBinding<Context, Result, Facts>, N>& table) {
  static_assert(N <= 32, "a control level of more than 32 keys");
  std::bitset<N> taken;
  std::array<LabelledKey, N> offered{};
  size_t n = 0;
  for (size_t i = 0; i < N; ++i) {
    const KeyBinding<Context, Result, Facts>& b = table[i];
    if (b.when != nullptr && !b.when(facts)) continue;
    taken.set(i);
    offered[n++] = {console::Key{b.key.extended, b.key.code}, b.label};
  }
  offerKeys(g.keys, std::span(offered.data(), n));
  getKey(g);
  for (size_t i = 0; i < N; ++i) {
    const BoundKey k = table[i].key;
    if (taken.test(i) && k.extended == g.keys.EXTKEY && k.code == g.keys.KEYCODE)
      return table[i].action != nullptr ? table[i].action(context) : table[i].result;
  }
  return Result{};
}

// The same, for a table whose conditions read the context itself.
template <typename Context, typename Result, size_t N>
Result readBoundKey(Game& g, Context& context,
                    const std::array<KeyBinding<Context, Result, Context>, N>& table) {
  return readBoundKey(g, context, context, table);
}

}  // namespace qav
