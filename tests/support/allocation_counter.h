#pragma once
// Counts every heap allocation of the program that links allocation_counter.cpp (it replaces
// the global operator new and delete), for tests and benchmarks of paths that must not
// allocate. Not for a TSan build: that runtime defines those operators itself.
#include <cstdint>

namespace dashview::testing {

// Calls of operator new (every form) so far, in all threads.
uint64_t AllocationCount();

}  // namespace dashview::testing
