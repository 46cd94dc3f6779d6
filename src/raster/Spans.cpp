/*
 * Sorts a row's spans and joins them in place into separate ones.
 */
#include "raster/Spans.h"

namespace konturin::raster {

void MergeSpans(std::vector<Span>& spans) {
  std::erase_if(spans, [](const Span& s) { return s.Empty(); });
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
  std::size_t kept = 0;
  for (const Span& s : spans) {
    // The + 1 also joins spans that merely touch: 2..4 and 5..7 become 2..7.
    if (kept > 0 && s.lo <= spans[kept - 1].hi + 1) {
      spans[kept - 1].hi = std::max(spans[kept - 1].hi, s.hi);
    } else {
      spans[kept++] = s;
    }
  }
  spans.resize(kept);
}

}  // namespace konturin::raster
