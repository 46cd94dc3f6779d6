#include "raster/PictureParts.h"

namespace konturin::raster {
namespace {

constexpr Pixel kColorBits = 0x00FFFFFFu;

}  // namespace

PictureParts::PictureParts(const Surface& picture, TGraphicsColor background)
    : width_(picture.Width()), height_(picture.Height()) {
  const std::size_t w = static_cast<std::size_t>(width_);
  labels_.assign(w * static_cast<std::size_t>(height_), kNone);
  const Pixel blank = ToPixel(background) & kColorBits;
  const Pixel* pixels = picture.Bits();
  std::vector<std::size_t> stack;
  for (std::size_t start = 0; start < labels_.size(); ++start) {
    const Pixel colour = pixels[start] & kColorBits;
    if (labels_[start] != kNone || colour == blank) continue;
    const auto part = static_cast<std::int32_t>(sizes_.size());
    std::int64_t size = 0;
    labels_[start] = part;
    stack.push_back(start);
    // Each pixel is labelled as it is pushed, so it is pushed once: the stack never holds more
    // than the part's pixels.
    const auto visit = [&](std::size_t at) {
      if (labels_[at] == kNone && (pixels[at] & kColorBits) == colour) {
        labels_[at] = part;
        stack.push_back(at);
      }
    };
    while (!stack.empty()) {
      const std::size_t at = stack.back();
      stack.pop_back();
      ++size;
      const std::size_t x = at % w;
      if (x > 0) visit(at - 1);
      if (x + 1 < w) visit(at + 1);
      if (at >= w) visit(at - w);
      if (at + w < labels_.size()) visit(at + w);
    }
    sizes_.push_back(size);
    colours_.push_back(colour);
  }
}

}  // namespace konturin::raster
