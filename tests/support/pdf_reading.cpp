#include "support/pdf_reading.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

#include "support/gui_app.h"

namespace vorn::test {

namespace {

// The standard output of a poppler tool; empty, with a failure, when it fails.
QByteArray Run(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  // A tool that cannot start, runs past 30 seconds, crashes or exits with a nonzero code takes the
  // same path.
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    ADD_FAILURE() << tool.toStdString() << ' ' << args.join(' ').toStdString()
                  << " failed: " << p.readAllStandardError().toStdString()
                  << " (poppler-utils, which scripts/deps installs)";
    return {};
  }
  return p.readAllStandardOutput();
}

}  // namespace

PdfInfo ReadPdfInfo(const std::string& path) {
  // After a failed run the text is empty, neither pattern matches, and the result keeps zero pages
  // and its default size.
  const QString text = QString::fromUtf8(Run("pdfinfo", {QString::fromStdString(path)}));
  PdfInfo info;
  const QRegularExpressionMatch pages =
      QRegularExpression(R"(^Pages:\s+(\d+)$)", QRegularExpression::MultilineOption).match(text);
  if (pages.hasMatch()) info.pages = pages.captured(1).toInt();
  const QRegularExpressionMatch size =
      QRegularExpression(R"(^Page size:\s+([\d.]+) x ([\d.]+) pts)",
                         QRegularExpression::MultilineOption)
          .match(text);
  if (size.hasMatch())
    info.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
  return info;
}

std::string PdfText(const std::string& path, int page) {
  QStringList args;
  // Page 3 gives "-f 3 -l 3"; with 0 neither option is passed and the tool reads the whole
  // document.
  if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
  args << "-enc"
       << "UTF-8" << QString::fromStdString(path) << "-";
  return Run("pdftotext", args).toStdString();
}

std::vector<PdfWord> PdfWords(const std::string& path, int page) {
  const QString html = QString::fromUtf8(
      Run("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page),
                        QString::fromStdString(path), "-"}));
  static const QRegularExpression word(
      R"RE(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)RE");
  std::vector<PdfWord> words;
  for (auto m = word.globalMatch(html); m.hasNext();) {
    const QRegularExpressionMatch w = m.next();
    const QPointF topLeft(w.captured(1).toDouble(), w.captured(2).toDouble());
    const QPointF bottomRight(w.captured(3).toDouble(), w.captured(4).toDouble());
    words.push_back({w.captured(5).toStdString(), QRectF(topLeft, bottomRight)});
  }
  return words;
}

QImage PdfPage(const std::string& path, int dpi, int page) {
  EnsureGuiApplication();
  QTemporaryDir dir;
  const QString stem = dir.filePath("page");
  // With -singlefile the tool adds no page number to the stem, so the output is exactly page.png.
  // The picture is loaded before the temporary directory goes away on return.
  Run("pdftoppm",
      {"-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page),
       "-singlefile", "-png", QString::fromStdString(path), stem});
  QImage image(stem + ".png");
  EXPECT_FALSE(image.isNull()) << "page " << page << " of " << path;
  return image.convertToFormat(QImage::Format_RGB32);
}

bool IsInk(QRgb pixel) {
  // The darkest channel decides, so pure yellow (255, 255, 0) is ink although two channels are
  // full, while a pale grey of 224 is not.
  return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 224;
}

bool IsColoured(QRgb pixel) {
  const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
  const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
  // (100, 101, 102) spreads by 2 and still passes as grey; a spread of 3 is coloured.
  return high - low > 2;
}

int CountPixels(const QImage& image, bool (*which)(QRgb)) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += which(image.pixel(x, y)) ? 1 : 0;
  return count;
}

QRect InkBounds(const QImage& image) {
  QRect bounds;
  // Uniting with a null rectangle yields the other one, so the first ink pixel starts the bounds.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (IsInk(image.pixel(x, y))) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

double InkFoundWithin(const QImage& a, const QImage& b, int reach) {
  int ink = 0, found = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (!IsInk(a.pixel(x, y))) continue;
      ++ink;
      bool near = false;
      // Searches a square of side 2 * reach + 1 and stops at the first ink; positions outside b
      // count as having none.
      for (int dy = -reach; dy <= reach && !near; ++dy)
        for (int dx = -reach; dx <= reach && !near; ++dx)
          near = b.valid(x + dx, y + dy) && IsInk(b.pixel(x + dx, y + dy));
      found += near ? 1 : 0;
    }
  }
  // One-way measure: extra ink in b does not lower it, so call it both ways round to compare
  // fully. A picture a without ink scores 1.
  return ink == 0 ? 1.0 : static_cast<double>(found) / ink;
}

}  // namespace vorn::test
