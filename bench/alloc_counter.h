#pragma once
// Heap allocations of a benchmark loop. alloc_counter.cpp replaces the global operator new and
// delete of the benchmark binary and counts every operator new; a steady frame should report 0.
//
//   void BM_Frame(benchmark::State& state) {
//     Booted b;                                  // set-up allocations are not counted
//     tarvik::bench::AllocationCounter allocs(state);
//     for (auto _ : state) RunFrame(...);
//   }                                            // reports "allocs/iter"
//
// Allocations through malloc (SQLite, the C library) are not counted.

#include <benchmark/benchmark.h>

#include <cstdint>

namespace tarvik::bench {

// operator new calls since the program started.
std::uint64_t AllocationCount();

// Counts the allocations from its construction to its destruction and reports them per iteration
// of `state` as the counter "allocs/iter".
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state) : state_(state), start_(AllocationCount()) {}
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

 private:
  benchmark::State& state_;
  std::uint64_t start_;
};

}  // namespace tarvik::bench
