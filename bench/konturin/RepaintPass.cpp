/*
 * Holds the script and the request that the recording workloads share, and compares a pass's
 * pixels with the plain pass's.
 */
#include "konturin/RepaintPass.h"

#include <cstddef>
#include <cstring>
#include <functional>

#include "konturin/MixedScript.h"
#include "raster/Surface.h"
#include "script/LineSource.h"
#include "script/SurfacePass.h"

namespace konturin::bench {

const MixedScript& RepaintScript() {
  // Static, so the script is made on the first call only and its line views outlast each source
  // that reads them.
  static const MixedScript script = MakeMixedScript(10'000, 9);
  return script;
}

script::PassRequest RepaintRequest() {
  script::PassRequest request;
  request.inputs = {.scale = 1, .width = 543, .height = 441, .background = 0xEFEFEF};
  return request;
}

bool DrawsLikePlainPass(const std::function<void(script::LineSource&, raster::Surface&)>& pass) {
  script::ViewLineSource lines(RepaintScript().lines);
  raster::Surface plain, recorded;
  script::RunSurfacePass(RepaintRequest(), lines, plain);
  pass(lines, recorded);
  // Sizes go first: memcmp reads the plain picture's byte count from both buffers and would
  // overrun a smaller one.
  return plain.Width() == recorded.Width() && plain.Height() == recorded.Height() &&
         std::memcmp(plain.Bits(), recorded.Bits(),
                     static_cast<std::size_t>(plain.BytesPerLine()) * plain.Height()) == 0;
}

}  // namespace konturin::bench
