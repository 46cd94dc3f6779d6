// Any bytes as a target picture, as --compare and the window read one: the first two bytes give
// the size of the picture held against it (1 to 64 pixels a side, often not the target's), the
// rest is the PNG file. A file the reader refuses must leave the surface it was given alone; a
// picture it takes has a size of its own, and its match and difference picture against a
// surface of any size stay within both: the counts add up, the difference has the picture's
// size, and the target matches itself exactly.

#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "picture/PngReader.h"
#include "raster/DifferencePicture.h"
#include "raster/PictureMatch.h"
#include "raster/Surface.h"

namespace konturin::fuzz {
namespace {

constexpr raster::TGraphicsColor kBackground = 0xEFEFEF;
// The reader takes pictures up to 16384 pixels a side, a gibibyte each; a header that claims
// more than this is skipped here, so that each run stays a few milliseconds and in memory.
constexpr std::uint32_t kLargestFuzzedSide = 256;

std::uint32_t BigEndian(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// The sides IHDR claims, where a PNG file keeps them (bytes 16 to 23).
bool ClaimsAHugePicture(const std::uint8_t* png, std::size_t size) {
  if (size < 24) return false;
  return BigEndian(png + 16) > kLargestFuzzedSide || BigEndian(png + 20) > kLargestFuzzedSide;
}

// A picture of its own pattern, so that some pixels match the target's and some do not.
raster::Surface Picture(int width, int height) {
  raster::Surface picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.Row(y)[x] = (x + y) % 3 == 0 ? raster::ToPixel(kBackground) : 0xFF000000u | (x * y);
    }
  }
  return picture;
}

void CheckMatch(const raster::Surface& picture, const raster::Surface& target) {
  const raster::PictureMatch match = raster::MatchPictures(picture, target, kBackground);
  FUZZ_CHECK(match.equal >= 0 && match.equal <= match.counted);
  const bool same_size = picture.Width() == target.Width() && picture.Height() == target.Height();
  FUZZ_CHECK(match.common_area_only == !same_size);
  const raster::Surface difference = raster::DifferencePicture(picture, target, kBackground);
  FUZZ_CHECK(difference.Width() == picture.Width() && difference.Height() == picture.Height());
}

}  // namespace
}  // namespace konturin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace konturin;
  if (size < 2) return 0;
  const int width = 1 + data[0] % 64;
  const int height = 1 + data[1] % 64;
  const std::uint8_t* png = data + 2;
  const std::size_t png_size = size - 2;
  if (fuzz::ClaimsAHugePicture(png, png_size)) return 0;

  raster::Surface target(3, 2);
  target.Erase(raster::clRed);
  QString why;
  const QByteArrayView bytes(reinterpret_cast<const char*>(png), static_cast<qsizetype>(png_size));
  if (!picture::DecodePng(bytes, fuzz::kBackground, target, &why)) {
    FUZZ_CHECK(!why.isEmpty());
    FUZZ_CHECK(target.Width() == 3 && target.Height() == 2);
    FUZZ_CHECK(target.ColorAt(2, 1) == raster::clRed);
    return 0;
  }
  FUZZ_CHECK(target.Width() >= 1 && target.Height() >= 1);
  FUZZ_CHECK(target.Width() <= picture::kLargestSide && target.Height() <= picture::kLargestSide);
  fuzz::CheckMatch(fuzz::Picture(width, height), target);
  fuzz::CheckMatch(target, fuzz::Picture(width, height));
  const raster::PictureMatch itself = raster::MatchPictures(target, target, fuzz::kBackground);
  FUZZ_CHECK(itself.Identical());
  return 0;
}
