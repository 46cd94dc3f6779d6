#pragma once

#include <cstddef>

namespace konturin::raster {

// A figure's rows lie a surface's row apart in memory, so on a large surface every row of it is
// on a page of its own: with 4 KB pages each row costs the processor a look-up of its address,
// and on a virtual machine a slow one. On 2 MB pages a surface of 1920 x 1080 is five pages.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// Where the system takes the advice. Elsewhere (the page's WebAssembly among them) a block
// aligned to a huge page would only waste memory.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
inline constexpr bool kHugePagesAdvised = true;
#else
inline constexpr bool kHugePagesAdvised = false;
#endif

// Whether a block of this size is worth placing on huge pages: a few of them at least, so that
// little of the last one goes unused.
inline bool WantsHugePages(std::size_t bytes) {
  return kHugePagesAdvised && bytes >= 2 * kHugePageBytes;
}

// Asks the system to back the whole huge pages of the block, which begins on one, with huge
// pages; where it cannot, nothing changes. The block's contents are not touched.
void AdviseHugePages(void* block, std::size_t bytes);

}  // namespace konturin::raster
