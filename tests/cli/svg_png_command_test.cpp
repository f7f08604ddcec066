/*
 * Runs the svg and png commands of vorn-cli on a saved sample circuit and compares their files
 * with what the export and drawing code gives in the test's own process. The fixture writes the
 * circuit to a temporary directory, and that file is the only thing the command receives. The SVG
 * is compared byte for byte once its time of day is known, the PNG pixel by pixel at several
 * zooms. The error tests expect status 2 for wrong arguments and 1 for file failures, with the
 * input still alone in the directory.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "export/svg_export.h"
#include "model/circuit_file.h"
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

using test::TempDir;

// Reads the string as UTF-8, for the Qt argument lists used here.
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

struct SvgPngCliTest : ::testing::Test {
  TempDir dir;
  std::unique_ptr<Circuit> circuit = std::make_unique<Circuit>();
  std::string input;

  void SetUp() override {
    test::BuildFullSample(*circuit);
    // Must be set before the save: the command and Expected both read the circuit back from the
    // file.
    circuit->powerLine[1].state = 1;  // one red line for the colour checks
    input = dir.File("plan.vrn");
    ASSERT_FALSE(SaveCircuitFile(input, *circuit).has_value());
  }

  // Turns the bytes into a string so that the SVG text can be searched and cut.
  std::string Read(const std::string& path) {
    const auto bytes = test::ReadBytes(path);
    return {bytes.begin(), bytes.end()};
  }

  // The bitmap a full redraw of the loaded circuit gives in this process.
  QImage Expected(float zoom, bool bw) {
    // Qt needs a GUI application before text can be drawn into an image.
    test::EnsureGuiApplication();
    auto loaded = std::make_unique<Circuit>();
    ResetCircuit(*loaded);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_FALSE(LoadCircuitFile(input, *loaded).has_value());
    RasterSurface surface;
    DrawState d;
    // The state holds only a pointer, so the surface has to live until Redraw is done.
    d.DrawSurface = &surface;
    d.ZoomFactor = zoom;
    Redraw(*loaded, d, bw);
    // A deep copy, since the surface ends with this function.
    return surface.Image().copy();
  }
};

TEST_F(SvgPngCliTest, SvgIsTheMenuCommandsFile) {
  const std::string out = dir.File("plan.svg");
  const CliResult r = RunCli({"svg", Q(input), Q(out)});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string bytes = Read(out);
  // The time of day is the only part that depends on when it ran.
  const std::size_t date = bytes.find(" Date       : ");
  ASSERT_NE(date, std::string::npos);
  // The label found above is 14 characters long, so the time starts right after it and takes eight
  // characters. Passing it to SvgFileBytes makes both files carry the same time.
  const std::string time = bytes.substr(date + 14, 8);
  EXPECT_EQ(bytes, SvgFileBytes(*circuit, time));
}

TEST_F(SvgPngCliTest, PngIsTheRedrawnBitmap) {
  // The first case gives no options and so fixes the default zoom at 1.1 in colour; the last puts
  // --bw before --zoom.
  const struct {
    QStringList options;
    float zoom;
    bool bw;
  } cases[] = {
      {{}, 1.1f, false}, {{"--zoom", "2"}, 2.0f, false}, {{"--bw", "--zoom", "0.75"}, 0.75f, true}};
  for (const auto& k : cases) {
    const std::string out = dir.File("plan.png");
    const CliResult r = RunCli(QStringList{"png", Q(input), Q(out)} + k.options);
    ASSERT_EQ(r.status, 0) << r.err;
    QImage image(Q(out));
    ASSERT_FALSE(image.isNull());
    // The same size for all three zooms: zooming scales the drawing, not the bitmap.
    EXPECT_EQ(image.size(), QSize(797, 551));
    const QImage expected = Expected(k.zoom, k.bw);
    // Image equality also compares the pixel format, and a PNG may load in another one than the
    // surface uses.
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), expected) << k.zoom;

    bool red = false;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) red |= image.pixel(x, y) == qRgb(255, 0, 0);
    // Checks the colours independently of Expected: if --bw had no effect in either process, the
    // images would still match, but the red power line would show up here.
    EXPECT_EQ(red, !k.bw);
  }
}

// A wrong --zoom value is named, as a usage error, and nothing is written.
TEST_F(SvgPngCliTest, AWrongZoomIsNamed) {
  const std::string out = dir.File("x.png");
  // Some of these do parse as numbers, such as "inf", "-0" and "-1", but are no usable zoom.
  // Others are nearly right: a trailing letter, a leading space, a decimal comma.
  for (const char* value :
       {"nan", "inf", "-inf", "0", "-0", "-1", "abc", "", "1.5x", " 2", "1,5"}) {
    const CliResult r = RunCli({"png", Q(input), Q(out), "--zoom", value});
    EXPECT_EQ(r.status, 2) << value;
    // rfind from position 0 tests for a prefix, so the message and the start of the usage text are
    // fixed but the rest of the usage is free.
    EXPECT_EQ(r.err.rfind(std::string("vorn-cli png : valeur de --zoom invalide « ") + value +
                              " »\nUsage :\n",
                          0),
              0u)
        << r.err;
  }
  // An option with nothing after it gets its own message, unlike the empty value above, which is
  // quoted as invalid.
  const CliResult missing = RunCli({"png", Q(input), Q(out), "--zoom"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err.rfind("vorn-cli png : --zoom demande une valeur\n", 0), 0u) << missing.err;
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plan.vrn"});
  // What was accepted still is.
  for (const char* value : {"1e0", "0.5", "3", "1.1"})
    EXPECT_EQ(RunCli({"png", Q(input), Q(out), "--zoom", value}).status, 0) << value;
}

TEST_F(SvgPngCliTest, UsageAndFileErrors) {
  const std::string out = dir.File("x.png");
  const struct {
    QStringList args;
    int status;
  } cases[] = {
      {{"svg", Q(input)}, 2},
      {{"svg", Q(input), Q(out), "extra"}, 2},
      {{"png", Q(input)}, 2},
      {{"png", Q(input), Q(out), "--zoom"}, 2},
      {{"png", Q(input), Q(out), "--zoom", "0"}, 2},
      {{"png", Q(input), Q(out), "--zoom", "abc"}, 2},
      {{"svg", Q(dir.File("absent.vrn")), Q(dir.File("a.svg"))}, 1},
      {{"png", Q(dir.File("absent.vrn")), Q(out)}, 1},
  };
  for (const auto& k : cases) {
    const CliResult r = RunCli(k.args);
    EXPECT_EQ(r.status, k.status) << k.args.join(' ').toStdString();
    EXPECT_FALSE(r.err.empty());
  }
  // Also covers the absent inputs: a failed load leaves no empty a.svg or x.png behind.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plan.vrn"});

  // The folder does not exist and is not created for the user; the message quotes the full path.
  const std::string unwritable = dir.File("missing/plan.svg");
  const CliResult r = RunCli({"svg", Q(input), Q(unwritable)});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Impossible de créer le fichier \"" + unwritable + "\"."), std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace vorn
