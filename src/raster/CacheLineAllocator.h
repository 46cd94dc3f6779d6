#pragma once

#include <cstddef>
#include <new>

namespace konturin::raster {

// The alignment of a processor's cache line on the machines the program runs on.
inline constexpr std::size_t kCacheLineBytes = 64;

// Hands out memory that begins on a cache line, so that the vector stores that paint a surface
// whose rows are whole lines long never split one.
template <typename T>
struct CacheLineAllocator {
  using value_type = T;

  CacheLineAllocator() = default;
  template <typename U>
  CacheLineAllocator(const CacheLineAllocator<U>& /*other*/) {}

  T* allocate(std::size_t count) {
    return static_cast<T*>(::operator new (count * sizeof(T), std::align_val_t{kCacheLineBytes}));
  }
  void deallocate(T* pointer, std::size_t /*count*/) {
    ::operator delete (pointer, std::align_val_t{kCacheLineBytes});
  }

  template <typename U>
  friend bool operator==(const CacheLineAllocator& /*a*/, const CacheLineAllocator<U>& /*b*/) {
    return true;
  }
};

}  // namespace konturin::raster
