#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <string>

#include "document/TaskFile.h"
#include "picture/SurfaceImage.h"
#include "raster/Surface.h"

namespace konturin::picture {
namespace {

// A task file is a PNG whose picture is the target: an image library that knows nothing of
// tasks shows the target.
TEST(TaskPictureTest, AnImageLibraryShowsTheTargetOfATaskFile) {
  raster::Surface target(3, 2);
  target.Erase(raster::clWhite);
  target.Row(0)[0] = raster::ToPixel(raster::clRed);
  target.Row(1)[2] = raster::ToPixel(raster::clBlue);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(SurfaceImage(target).save(&buffer, "PNG"));
  const auto task = document::WithTask(std::string(png.constData(), png.size()),
                                       {"Нарисуй две точки.", "Установить 0, 0", true});
  ASSERT_TRUE(task.has_value());
  QImage image;
  ASSERT_TRUE(
      image.loadFromData(QByteArray(task->data(), static_cast<qsizetype>(task->size())), "PNG"));
  ASSERT_EQ(image.size(), QSize(3, 2));
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(image.pixel(2, 1) & 0xFFFFFFu, 0x0000FFu);
  EXPECT_EQ(image.pixel(1, 0) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(image.text(QStringLiteral("konturin.text")), QStringLiteral("Нарисуй две точки."));
}

}  // namespace
}  // namespace konturin::picture
