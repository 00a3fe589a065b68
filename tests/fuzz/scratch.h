// A folder of a fuzz target's own for the files it hands to the programs,
// in memory where the machine has /dev/shm, removed when the target ends.
#pragma once

#include "tests/common/scratch_dir.h"

struct Scratch : qavtest::ScratchDir {
  Scratch() : ScratchDir("qav-fuzz", true) {}
};
