// The menu program's key reader: only listed keys are taken, any other key
// beeps, and keys typed ahead beyond the first are dropped. The listed keys
// carry what they do, and the key legend of the wait is made from them.
#pragma once

#include <span>

#include "console/console.h"
#include "shared/key_legend.h"

namespace menu {

using qav::LabelledKey;

// Waits for one of the listed keys (an ordinary key by its exact code, so a
// letter taken in both cases is listed in both) with the legend of the list.
// A lower-case letter comes back as its capital. A click acts as clicks says
// (console/pointer.h), or as the legend line's key.
console::Key readKey(console::Console& con, std::span<const LabelledKey> keys,
                     const console::ClickMap& clicks = {});

}  // namespace menu
