#pragma once

#include <cstddef>
#include <new>

#include "raster/HugePages.h"

namespace konturin::raster {

// The alignment of a processor's cache line on the machines the program runs on.
inline constexpr std::size_t kCacheLineBytes = 64;

// Hands out memory that begins on a cache line, so that the vector stores that paint a surface
// whose rows are whole lines long never split one. A block of a few megabytes begins on a huge
// page and asks for huge pages (see HugePages.h).
template <typename T>
struct CacheLineAllocator {
  using value_type = T;

  CacheLineAllocator() = default;
  template <typename U>
  CacheLineAllocator(const CacheLineAllocator<U>& /*other*/) {}

  T* allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (!WantsHugePages(bytes)) {
      return static_cast<T*>(::operator new (bytes, std::align_val_t{kCacheLineBytes}));
    }
    void* block = ::operator new (bytes, std::align_val_t{kHugePageBytes});
    AdviseHugePages(block, bytes);
    return static_cast<T*>(block);
  }
  void deallocate(T* pointer, std::size_t count) {
    const bool huge = WantsHugePages(count * sizeof(T));
    ::operator delete (pointer, std::align_val_t{huge ? kHugePageBytes : kCacheLineBytes});
  }

  template <typename U>
  friend bool operator==(const CacheLineAllocator& /*a*/, const CacheLineAllocator<U>& /*b*/) {
    return true;
  }
};

}  // namespace konturin::raster
