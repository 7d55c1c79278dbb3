#pragma once
// Counts heap allocations of the whole benchmark program (global operator new), so that a
// benchmark can report allocations per frame.

#include <cstdint>

namespace tarvik::bench {

std::uint64_t HeapAllocations();

}  // namespace tarvik::bench
