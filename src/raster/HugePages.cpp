#include "raster/HugePages.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace konturin::raster {

void AdviseHugePages(void* block, std::size_t bytes) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_HUGEPAGE)
  const std::size_t whole = bytes / kHugePageBytes * kHugePageBytes;
  // Only advice: a system without huge pages refuses it and the pages stay as they are.
  if (whole > 0) static_cast<void>(madvise(block, whole, MADV_HUGEPAGE));
#else
  static_cast<void>(block);
  static_cast<void>(bytes);
#endif
}

}  // namespace konturin::raster
