// Key reading with a list of the keys taken, as every menu screen uses it.
#include "menu/keyreader.h"

namespace menu {

console::Key readKey(console::Console& con, std::span<const LabelledKey> keys,
                     const console::ClickMap& clicks) {
  con.setLegend(qav::legendOf(keys));
  for (;;) {
    con.numLockOff();
    con.setClicks(clicks);
    console::Key key = con.waitKey();
    con.flushKeys();
    if (qav::takes(keys, key)) {
      if (!key.extended && key.code >= 'a' && key.code <= 'z')
        key.code = static_cast<uint8_t>(key.code - 'a' + 'A');
      return key;
    }
    con.beep();
  }
}

}  // namespace menu
