#include "opencv/BorderFill.h"

#include <bit>
#include <cstdint>
#include <opencv2/imgproc.hpp>

namespace konturin::bench {
namespace {

cv::Scalar WordScalar(raster::Pixel word) { return cv::Scalar(std::bit_cast<std::int32_t>(word)); }

// Every pixel has alpha 255, so as signed words any two differ by less than 2^24: this range
// lets every colour join, as 255 does for each channel of an 8-bit image.
const cv::Scalar kAnyColour(0xFFFFFF);

}  // namespace

cv::Mat Words(cv::Mat& image) {
  CV_Assert(image.type() == CV_8UC4);
  return cv::Mat(image.rows, image.cols, CV_32SC1, image.data, image.step);
}

MaskedBorderFill::MaskedBorderFill(cv::Size size)
    : mask_(size.height + 2, size.width + 2, CV_8UC1, cv::Scalar(0)),
      inside_(mask_(cv::Rect(1, 1, size.width, size.height))) {}

void MaskedBorderFill::Fill(cv::Mat& words, cv::Point seed, raster::Pixel border,
                            raster::Pixel paint) {
  cv::compare(words, WordScalar(border), inside_, cv::CMP_EQ);
  cv::floodFill(words, mask_, seed, WordScalar(paint), nullptr, kAnyColour, kAnyColour,
                4 | cv::FLOODFILL_FIXED_RANGE);
}

void PlainFill(cv::Mat& words, cv::Point seed, raster::Pixel paint) {
  cv::floodFill(words, seed, WordScalar(paint), nullptr, cv::Scalar(), cv::Scalar(), 4);
}

}  // namespace konturin::bench
