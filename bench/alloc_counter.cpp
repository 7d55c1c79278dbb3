/*
 * Sends the replaced operators through two helpers that raise one shared atomic tally and then
 * take memory from the C heap, whichever thread asks. The tally only grows, so a counter object
 * needs just its value at the start and at the end. Deletes leave it alone.
 */
#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> g_allocations{0};

void* Allocate(std::size_t size) {
  // Relaxed order is enough, as no other data is published through the tally.
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, so an empty request takes one
  // byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + a - 1) / a * a;
  // Size 40 at alignment 32 gives 64; size 0 rounds to 0 and takes one full alignment unit.
  if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

// The array and nothrow forms of the standard library forward to these.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace tarvik::bench {

std::uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

AllocationCounter::~AllocationCounter() {
  const auto iterations = static_cast<double>(state_.iterations());
  // Read before the counter below is stored, since that insertion may itself allocate.
  const auto allocations = static_cast<double>(AllocationCount() - start_);
  state_.counters["allocs/iter"] = benchmark::Counter(iterations > 0 ? allocations / iterations : 0.0);
}

}  // namespace tarvik::bench
