/*
 * Exports one saved sample circuit with the picture commands of vorn-cli and examines the files.
 * The fixture saves the circuit in a temporary folder before each test. The bitmap test loads that
 * file again, draws it in this process and compares the result with what the commands wrote, while
 * the EMF test reads fields at fixed byte offsets.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "picture/picture_export.h"
#include "picture/raster_surface.h"
#include "render/redraw.h"
#include "support/circuit_fixtures.h"
#include "support/cli_runner.h"
#include "support/gui_app.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using test::CliResult;
using test::RunCli;

using test::ReadBytes;
using test::TempDir;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Copies four bytes in the machine's own order, at any alignment. An offset too near the end gives
// 0, so a short file fails an expectation instead of being read past its end.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint32_t v = 0;
  if (at + 4 <= b.size()) std::memcpy(&v, b.data() + at, 4);
  return v;
}

struct PictureCliTest : ::testing::Test {
  TempDir dir;
  std::string input;

  void SetUp() override {
    auto circuit = std::make_unique<Circuit>();
    test::BuildFullSample(*circuit);
    circuit->powerLine[1].state = signal::On;  // red on the screen
    input = dir.File("plan.vrn");
    ASSERT_FALSE(SaveCircuitFile(input, *circuit).has_value());
  }

  // The bitmap as the window shows the file right after opening it.
  QImage Screen() {
    test::EnsureGuiApplication();
    auto loaded = std::make_unique<Circuit>();
    ResetCircuit(*loaded);
    EXPECT_FALSE(LoadCircuitFile(input, *loaded).has_value());
    RasterSurface surface;
    DrawState d;
    d.DrawSurface = &surface;
    Redraw(*loaded, d, false);
    // The copy has pixels of its own, which outlive the local surface.
    return surface.Image().copy();
  }
};

TEST_F(PictureCliTest, BmpAndJpegAreTheScreenBitmap) {
  const QImage screen = Screen();
  ASSERT_EQ(RunCli({"bmp", Q(input), Q(dir.File("plan.bmp"))}).status, 0);
  const QImage bmp(Q(dir.File("plan.bmp")), "BMP");
  EXPECT_EQ(bmp.convertToFormat(QImage::Format_RGB32), screen);

  // The ending .out names no picture format, so the command alone must decide it, and the reader
  // below is told "JPEG".
  const CliResult r = RunCli({"jpeg", Q(input), Q(dir.File("plan.out"))});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::uint8_t> jpeg = ReadBytes(dir.File("plan.out"));
  // The same bytes the menu command writes for that bitmap, under the name given.
  EXPECT_EQ(std::optional(jpeg), JpegFileBytes(screen));
  EXPECT_EQ(QImage(Q(dir.File("plan.out")), "JPEG").size(), QSize(797, 551));
}

TEST_F(PictureCliTest, EmfHasTheStartUpImageSize) {
  const CliResult r = RunCli({"emf", Q(input), Q(dir.File("plan.emf"))});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::uint8_t> b = ReadBytes(dir.File("plan.emf"));
  EXPECT_EQ(U32(b, 0), 1u) << "header";
  // The header's bounds are inclusive: counted from 0, right edge 796 is the last column of 797,
  // but bottom edge 551 lies one past 550, the last row of 551.
  EXPECT_EQ(U32(b, 16), 796u);
  EXPECT_EQ(U32(b, 20), 551u) << "one pixel higher than the image";
  EXPECT_EQ(U32(b, 48), b.size());
  // The last record is the end of the file.
  ASSERT_GE(b.size(), 20u);
  // The size check above must come first: with 19 bytes the unsigned offset would wrap to the
  // largest value, and adding 4 in U32 would wrap it to 3, within bounds.
  EXPECT_EQ(U32(b, b.size() - 20), 14u);
  EXPECT_EQ(U32(b, b.size() - 16), 20u);
}

TEST_F(PictureCliTest, UsageAndFileErrors) {
  const struct {
    QStringList args;
    int status;
  } cases[] = {
      {{"jpeg", Q(input)}, 2},
      {{"bmp", Q(input), Q(dir.File("a")), "extra"}, 2},
      {{"emf"}, 2},
      {{"jpeg", Q(dir.File("absent.vrn")), Q(dir.File("a.jpg"))}, 1},
      {{"emf", Q(dir.File("absent.vrn")), Q(dir.File("a.emf"))}, 1},
  };
  for (const auto& k : cases) {
    const CliResult r = RunCli(k.args);
    EXPECT_EQ(r.status, k.status) << k.args.join(' ').toStdString();
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plan.vrn"});

  for (const char* command : {"jpeg", "bmp", "emf"}) {
    // The input is good here and only the output's folder is absent, so the message must name the
    // output.
    const std::string unwritable = dir.File("missing/plan.out");
    const CliResult r = RunCli({command, Q(input), Q(unwritable)});
    EXPECT_EQ(r.status, 1) << command;
    EXPECT_NE(
        r.err.find("Impossible de créer le fichier \"" + unwritable + "\". Fichier introuvable"),
        std::string::npos)
        << r.err;
  }
}

}  // namespace
}  // namespace vorn
