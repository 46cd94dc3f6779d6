#pragma once

#include <opencv2/core.hpp>

#include "raster/Color.h"

namespace konturin::bench {

// A four-channel 8-bit image (CV_8UC4) holds its pixels as B, G, R, A bytes: with alpha 255
// each pixel is the same 32-bit word as ours. floodFill takes only one or three channels, so
// fills see the image through this one-channel 32-bit view of the same memory.
cv::Mat Words(cv::Mat& image);

// The cheapest border fill an OpenCV user can write, as floodFill knows no border colour: a
// mask of the pixels of the border colour, one word compare per pixel, rebuilt for every fill
// (the border may change from one fill to the next), then a fill that any colour may join and
// only the mask stops.
class MaskedBorderFill {
 public:
  explicit MaskedBorderFill(cv::Size size);

  void Fill(cv::Mat& words, cv::Point seed, raster::Pixel border, raster::Pixel paint);

 private:
  cv::Mat mask_;    // with the one-pixel frame floodFill wants
  cv::Mat inside_;  // the part over the image, rebuilt for each fill
};

// Where the seed's colour and the border colour are the only colours a fill can reach, the
// seed's region of its own colour is what a border fill paints: a plain floodFill, no mask,
// no range.
void PlainFill(cv::Mat& words, cv::Point seed, raster::Pixel paint);

}  // namespace konturin::bench
