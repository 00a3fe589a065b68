// The check of a fuzz target: a failed condition prints what went wrong and
// aborts, which the fuzzer (or the replay program) reports with the input.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond, what)                                                                 \
  do {                                                                                         \
    if (!(cond)) {                                                                             \
      std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", __FILE__, __LINE__, what, #cond); \
      std::abort();                                                                            \
    }                                                                                          \
  } while (0)
