// Key reading with an accepted-key list, as every menu screen uses it.
#include "menu/keyreader.h"

namespace menu {

namespace {
bool listed(std::string_view keys, uint8_t code) {
  return keys.find(static_cast<char>(code)) != std::string_view::npos;
}
}  // namespace

console::Key readKey(console::Console& con, std::string_view ordinary, std::string_view extended) {
  for (;;) {
    con.numLockOff();
    console::Key key = con.waitKey();
    con.flushKeys();
    if (!key.extended && listed(ordinary, key.code)) {
      if (key.code >= 'a' && key.code <= 'z') key.code = static_cast<uint8_t>(key.code - 'a' + 'A');
      return key;
    }
    if (key.extended && listed(extended, key.code)) return key;
    con.beep();
  }
}

}  // namespace menu
