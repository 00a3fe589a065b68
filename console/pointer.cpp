// A click turned into the key of the wait in progress.
#include "console/pointer.h"

namespace console {

namespace {

// Both edges count: lineRegion(5, 10, 3, key) holds columns 10 to 12 of row 5.
bool holds(const ClickRegion& r, const Click& c) {
  return c.button == r.button && c.row >= r.top && c.row <= r.bottom && c.col >= r.left &&
         c.col <= r.right;
}

}  // namespace

std::optional<ClickKey> keyOfClick(const ClickMap& map, const Legend& legend, const Click& click,
                                   bool fresh) {
  if (click.legendLine >= 0) {
    if (!fresh || click.button != Button::kLeft ||
        click.legendLine >= static_cast<int>(legend.size()))
      return std::nullopt;
    const auto& key = legend[static_cast<size_t>(click.legendLine)].key;
    if (!key) return std::nullopt;
    return ClickKey{*key, false};
  }
  for (const ClickRegion& r : map) {
    if (!holds(r, click)) continue;
    // A kept click stops here, so a kStep or kLast region later in the map that also holds it is
    // not tried.
    if (!fresh && r.kind == ClickKind::kOnce) return std::nullopt;
    return ClickKey{r.key, r.kind == ClickKind::kStep};
  }
  return std::nullopt;
}

}  // namespace console
