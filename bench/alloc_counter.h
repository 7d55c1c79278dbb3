#pragma once
// Heap allocations made by the benchmark process so far: frame benchmarks report the
// allocations per frame from the difference around their loop.

#include <cstddef>

namespace tarvik::bench {

std::size_t AllocationCount();

}  // namespace tarvik::bench
