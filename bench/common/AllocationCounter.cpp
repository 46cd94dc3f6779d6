/*
 * Replaces the global operator new and delete with versions built on malloc, aligned_alloc and
 * free, and counts the calls to new. The forms of new go through Allocate or AllocateAligned,
 * which add one to a shared atomic counter that AllocationCount reads. The throwing forms also
 * pass the result through OrThrow, while the nothrow forms hand a null straight back.
 */
#include "common/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Initialised at compile time, so allocations made by other files' static initialisers are counted
// whatever order those run in.
std::atomic<std::int64_t> allocations{0};

void* Allocate(std::size_t size) {
  // Relaxed order is enough, as no other data is published through the counter. A request that
  // then fails has been counted too.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which OrThrow would take for running out of memory.
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto alignment = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  // 20 bytes at alignment 16 become (20 + 15) / 16 * 16 = 32. A size of 0 rounds to 0, so one
  // whole alignment unit is asked for instead.
  return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

void* OrThrow(void* p) {
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

namespace konturin::bench {

std::int64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace konturin::bench

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  return OrThrow(AllocateAligned(size, align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return OrThrow(AllocateAligned(size, align));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, align);
}

// Memory from both malloc and aligned_alloc is released with free, so the forms below can ignore
// size and alignment. Deleting null does nothing, and releases are not counted.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
