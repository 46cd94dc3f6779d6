#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "RenderProcess.h"
#include "raster/Color.h"
#include "raster/Surface.h"

namespace konturin::testing {

// A scratch folder for scripts and pictures, and the pictures the program should make.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  std::string PathOf(const std::string& name) const {
    return dir_.filePath(QString::fromStdString(name)).toStdString();
  }

  // The lines joined with CR LF, as the desktop program saves them.
  std::string WriteScript(const std::string& name, const std::vector<std::string>& lines);

  static bool Exists(const std::string& path);
  static QImage ReadPng(const std::string& path);

  // One pass of the interpreter on a surface erased to the background, in this process.
  static raster::Surface RenderHere(const std::vector<std::string>& lines, int width, int height,
                                    int zoom, raster::TGraphicsColor background);

  QTemporaryDir dir_;
};

// The colour of a pixel of a PNG that konturin-render wrote, as 0x00BBGGRR.
raster::TGraphicsColor ColorAt(const QImage& image, int x, int y);

// Whether the picture equals the surface pixel for pixel; the first difference otherwise.
::testing::AssertionResult SamePixels(const QImage& image, const raster::Surface& surface);

}  // namespace konturin::testing
