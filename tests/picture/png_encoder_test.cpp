// The PNG files are written row by row: fed whole or a band at a time, the
// encoder writes the very bytes Qt's own writer makes of the same picture, and
// a picture it cannot finish gives no file at all.
#include "picture/png_encoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <random>
#include <vector>

#include "picture/picture_export.h"

namespace vorn {
namespace {

std::vector<std::uint8_t> QtPng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "PNG"));
  return {bytes.begin(), bytes.end()};
}

// Noise over a white picture with lines, as compressible as a drawing in parts.
QImage Picture(int width, int height, unsigned seed) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  std::mt19937 rng(seed);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (rng() % 4 == 0 || y % 9 == 0)
        image.setPixel(x, y, static_cast<QRgb>(rng()) | 0xFF000000u);
  return image;
}

TEST(PngEncoder, WritesTheBytesOfQtWholeOrBandByBand) {
  for (const QSize size : {QSize(1, 1), QSize(37, 23), QSize(797, 551), QSize(3001, 7)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    QImage image = Picture(size.width(), size.height(), 7);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(2000);
    const std::vector<std::uint8_t> expected = QtPng(image);
    EXPECT_EQ(PngFileBytes(image), expected);
    for (const int rows : {1, 5, 64}) {
      PngEncoder png(size.width(), size.height(), image);
      for (int top = 0; top < size.height(); top += rows) {
        const int count = std::min(rows, size.height() - top);
        // A band as wide as the picture or wider, with rows beyond the picture.
        QImage band(size.width() + 3, rows + 2, QImage::Format_RGB32);
        band.fill(Qt::black);
        for (int y = 0; y < count; ++y)
          std::copy_n(image.constScanLine(top + y), image.bytesPerLine(), band.scanLine(y));
        ASSERT_TRUE(png.AddRows(band, count));
      }
      EXPECT_EQ(png.Finish(), expected) << rows << " rows a band";
    }
  }
}

TEST(PngEncoder, AnUnfinishedPictureGivesNoFile) {
  const QImage image = Picture(20, 10, 3);
  PngEncoder missing(20, 10, image);
  ASSERT_TRUE(missing.AddRows(image, 9));
  EXPECT_EQ(missing.Finish(), std::nullopt);

  PngEncoder extra(20, 10, image);
  ASSERT_TRUE(extra.AddRows(image, 10));
  EXPECT_FALSE(extra.AddRows(image, 1));
  EXPECT_EQ(extra.Finish(), std::nullopt);

  PngEncoder narrow(21, 10, image);
  EXPECT_FALSE(narrow.AddRows(image, 10));
  EXPECT_EQ(narrow.Finish(), std::nullopt);

  EXPECT_EQ(PngFileBytes(QImage()), std::nullopt);
  EXPECT_EQ(BmpFileBytes(QImage()), std::nullopt);
}

}  // namespace
}  // namespace vorn
