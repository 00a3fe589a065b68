// The menu program's key reader: only listed keys are taken, any other key
// beeps, and keys typed ahead beyond the first are dropped.
#pragma once

#include <string_view>

#include "console/console.h"

namespace menu {

// Waits for a key among the listed ordinary characters and the listed
// extended-key scan codes (each code one char). A lower-case letter comes
// back as its capital.
console::Key readKey(console::Console& con, std::string_view ordinary, std::string_view extended);

}  // namespace menu
