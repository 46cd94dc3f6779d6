#pragma once

#include <cstdio>
#include <cstdlib>

// A fuzz target's own assertion: a broken property must end the run as a finding, in release
// builds too, with the condition and the place printed above libFuzzer's report.
#define FUZZ_CHECK(condition)                                                                 \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "%s:%d: FUZZ_CHECK failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (false)
