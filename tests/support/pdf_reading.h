// A PDF read as a user's tools read it, with Debian's poppler-utils: its
// pages and their size (pdfinfo), its text (pdftotext) and its pages as
// pictures (pdftoppm). Each reports a tool that fails as a test failure.
#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <string>
#include <vector>

namespace vorn::test {

struct PdfInfo {
  int pages = 0;
  QSizeF pageSize;  // in points, of the first page
};

PdfInfo ReadPdfInfo(const std::string& path);

// The text of page `page` (1 for the first), or of every page with 0.
std::string PdfText(const std::string& path, int page = 0);

// A word of a page's text and its box on the page, in points from the top
// left corner (pdftotext -bbox): its height is the letters' size.
struct PdfWord {
  std::string text;
  QRectF box;
};
std::vector<PdfWord> PdfWords(const std::string& path, int page);

// Page `page` drawn at `dpi` dots per inch.
QImage PdfPage(const std::string& path, int dpi, int page = 1);

// Ink: a pixel that is clearly not white.
bool IsInk(QRgb pixel);
// A pixel whose red, green and blue are not all equal, allowing for a step
// of rounding.
bool IsColoured(QRgb pixel);
int CountPixels(const QImage& image, bool (*which)(QRgb));

// The smallest rectangle holding the ink of `image`; null without ink.
QRect InkBounds(const QImage& image);

// The share of the ink pixels of `a` that have ink of `b`, a picture of the
// same size, within `reach` pixels (across and down).
double InkFoundWithin(const QImage& a, const QImage& b, int reach);

}  // namespace vorn::test
