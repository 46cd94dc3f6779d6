// Workload 9c: a pass that also tells its picture in words, against the plain pass of 9b (the
// same request). Telling costs a note per drawing line and 50 sentences, whatever the script's
// length, so it has to stay within a few per cent of the pass.

#include "common/Registration.h"
#include "konturin/RepaintPass.h"
#include "raster/Surface.h"
#include "script/LineSource.h"
#include "script/SurfacePass.h"
#include "script/TextAlternative.h"

namespace konturin::bench {
namespace {

struct TextAlternativeRecord {
  script::TextAlternative text;
  script::PassReport Run(script::LineSource& lines, raster::Surface& surface) {
    return script::RunSurfacePass(RepaintRequest(), lines, surface, nullptr, nullptr, &text);
  }
};

const bool registered = [] {
  Register("text_alternative/told", TimeRecordingPass<TextAlternativeRecord>);
  return true;
}();

}  // namespace
}  // namespace konturin::bench
