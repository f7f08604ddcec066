/*
 * Runs the export commands on a bitmap the fixture has already drawn and checks what they leave
 * behind: files, messages, dialog settings, the circuit file name and the clipboard. JPEG files
 * are read back through libjpeg itself, which exposes the frame type, colour space and
 * quantisation step along with the pixels. The paint tests use a desk whose launcher records the
 * program and its arguments instead of starting a process. A test that goes through the file
 * dialog must script the host's answer before it calls the command. The lossless outputs must
 * equal Screen() pixel for pixel, while the JPEG is held to a mean difference.
 */
#include "picture/picture_export.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/export_commands.h"
#include "commands/view_commands.h"
#include "picture/picture_fixture.h"
#include "workspace/tool_mode.h"

namespace vorn {
namespace {

using test::PictureTest;
using test::ReadBytes;

// --- reading a JPEG back with libjpeg ---

struct JpegFacts {
  int width = 0;
  int height = 0;
  int components = 0;
  J_COLOR_SPACE space = JCS_UNKNOWN;
  // Starts at the value the JPEG test rejects, so a decode that left it unset could not pass for
  // baseline.
  bool progressive = true;
  int firstLuminanceStep = 0;  // the DC step of the luminance table
  QImage picture;
};

// libjpeg only knows the base part, so base must stay the first member: Escape casts the pointer
// to it back to the whole struct.
struct DecodeErrors {
  jpeg_error_mgr base;
  std::jmp_buf escape;
};

// error_exit must not return, and libjpeg's default one ends the process, which would take the
// whole test run with it. The jump lands in Decode's setjmp, so it may only happen while that call
// of Decode is still active.
[[noreturn]] void Escape(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<DecodeErrors*>(cinfo->err)->escape, 1);
}

// Decodes the whole picture; false when libjpeg rejects the data.
bool Decode(const std::vector<std::uint8_t>& bytes, JpegFacts& facts) {
  jpeg_decompress_struct cinfo;
  DecodeErrors errors;
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = Escape;
  // setjmp gives 0 when first called and 1 when Escape jumps back. Facts filled in before the
  // error stay as they are, so callers look at them only after a true result.
  if (setjmp(errors.escape) != 0) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  // libjpeg reads straight from this memory, so bytes must outlive the decoding.
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  facts.width = static_cast<int>(cinfo.image_width);
  facts.height = static_cast<int>(cinfo.image_height);
  facts.components = cinfo.num_components;
  // This is the colour space stored in the file; the RGB output chosen below does not change it.
  facts.space = cinfo.jpeg_color_space;
  facts.progressive = cinfo.progressive_mode;
  facts.firstLuminanceStep = cinfo.quant_tbl_ptrs[0] ? cinfo.quant_tbl_ptrs[0]->quantval[0] : 0;
  // Has to come after jpeg_read_header, which sets a default, and before jpeg_start_decompress,
  // which acts on it. Three bytes a pixel then match Format_RGB888.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  facts.picture = QImage(facts.width, facts.height, QImage::Format_RGB888);
  while (cinfo.output_scanline < cinfo.output_height) {
    // Each row is fetched by scanLine because QImage pads rows to four bytes: 797 pixels take 2391
    // bytes but occupy 2392.
    JSAMPROW row = facts.picture.scanLine(static_cast<int>(cinfo.output_scanline));
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// The start-of-frame markers of the file (0xC0 baseline, 0xC2 progressive...).
std::vector<int> FrameMarkers(const std::vector<std::uint8_t>& b) {
  std::vector<int> frames;
  std::size_t at = 2;  // after SOI
  while (at + 4 <= b.size() && b[at] == 0xFF) {
    const int marker = b[at + 1];
    // C4, C8 and CC lie in the same range but are not frame headers: they are Huffman tables, a
    // reserved code and arithmetic coding conditions.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
      frames.push_back(marker);
    if (marker == 0xDA) break;  // the scan data follows
    // The big-endian length counts its own two bytes but not the marker. A segment at 2 with
    // length bytes 00 10 is 16 long, so the next marker is at 2 + 2 + 16 = 20.
    at += 2 + (static_cast<std::size_t>(b[at + 2]) << 8 | b[at + 3]);
  }
  return frames;
}

// Mean difference of the colour channels over the whole picture.
double MeanDifference(const QImage& a, const QImage& b) {
  // Both pictures must have the same size, since b is read at a's coordinates. Channels that
  // differ by 1, 2 and 3 in every pixel sum to 6 a pixel and give a mean of 2.0.
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * a.width() * a.height());
}

TEST_F(PictureTest, JpegIsTheScreenBitmapAsBaselineColourAtQuality90) {
  host.AnswerFile(dir.File("plan.txt"));
  ExportJpeg(ws, pictures);

  ASSERT_EQ(host.fileDialogs.size(), 1u);
  const FileDialogSpec& spec = host.fileDialogs[0].spec;
  EXPECT_EQ(spec.filter, "Bitmaps (*.jpg)|*.jpg");
  EXPECT_EQ(spec.defaultExtension, "");
  EXPECT_EQ(spec.initialPath, "*.jpg");
  EXPECT_EQ(ws.app.CircuitFileName, dir.File("plan.jpg"));
  EXPECT_TRUE(host.messages.empty());
  // The exact list also shows that no plan.txt and no temporary file is left behind.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plan.jpg"});

  const std::vector<std::uint8_t> bytes = ReadBytes(dir.File("plan.jpg"));
  EXPECT_EQ(FrameMarkers(bytes), std::vector<int>{0xC0});
  JpegFacts facts;
  ASSERT_TRUE(Decode(bytes, facts));
  EXPECT_EQ(facts.width, 797);
  EXPECT_EQ(facts.height, 551);
  EXPECT_EQ(facts.components, 3);
  EXPECT_EQ(facts.space, JCS_YCbCr);
  EXPECT_FALSE(facts.progressive);
  // The standard luminance table scaled for quality 90: 16 * 20 % = 3.
  EXPECT_EQ(facts.firstLuminanceStep, 3);
  EXPECT_LT(MeanDifference(facts.picture, Screen()), 2.0);
  // Red on the screen is checked first, otherwise its presence in the JPEG would have nothing to
  // be compared with.
  EXPECT_GT(test::RedPixels(Screen()), 0);
  EXPECT_GT(test::RedPixels(facts.picture), 0) << "the pressurised line stays red";
}

TEST_F(PictureTest, JpegNameGetsItsExtensionForced) {
  const struct {
    const char* typed;
    const char* written;
  } cases[] = {
      {"plan.txt", "plan.jpg"},
      {"plan", "plan.jpg"},
      {"plan.JPG", "plan.jpg"},
      {"deux.points.bmp", "deux.points.jpg"},
  };
  // A dot in a folder's name must not be taken for the start of the file's extension.
  std::filesystem::create_directory(dir.File("d.dir"));
  std::string proposed = "*.jpg";
  // Only the last extension is replaced, so "deux.points.bmp" keeps its inner dot. The first three
  // cases all write plan.jpg, the later ones over the earlier.
  for (const auto& c : cases) {
    host.AnswerFile(dir.File(c.typed));
    ExportJpeg(ws, pictures);
    EXPECT_EQ(ws.app.CircuitFileName, dir.File(c.written));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.File(c.written))) << c.written;
    // The dialog proposes what was chosen in it last time, as typed.
    EXPECT_EQ(host.fileDialogs.back().spec.initialPath, proposed);
    proposed = dir.File(c.typed);
  }
  host.AnswerFile(dir.File("d.dir/plan"));
  ExportJpeg(ws, pictures);
  EXPECT_EQ(ws.app.CircuitFileName, dir.File("d.dir/plan.jpg"));
  EXPECT_EQ(host.fileDialogs.back().spec.initialPath, dir.File("deux.points.bmp"));
}

TEST_F(PictureTest, CancelledJpegWritesNothingAndKeepsTheName) {
  ws.app.CircuitFileName = "/somewhere/plan.vrn";
  // An empty answer stands for a cancelled dialog.
  host.AnswerFile(std::nullopt);
  ExportJpeg(ws, pictures);
  EXPECT_EQ(ws.app.CircuitFileName, "/somewhere/plan.vrn");
  EXPECT_TRUE(dir.Names().empty());
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(PictureTest, FailedJpegIsReportedAndDestroysNothing) {
  // A folder where the picture should go is refused and stays as it was.
  std::filesystem::create_directory(dir.File("plan.jpg"));
  // A file inside lets the test notice if the folder were emptied or replaced.
  test::WriteBytes(dir.File("plan.jpg/inside"), {1, 2, 3});
  host.AnswerFile(dir.File("plan"));
  ExportJpeg(ws, pictures);
  ASSERT_EQ(host.messages.size(), 1u);
  // rfind from position 0 tests for a prefix; the reason that follows it is left open.
  EXPECT_EQ(host.messages[0].text.rfind(
                "Impossible de créer le fichier \"" + dir.File("plan.jpg") + "\". ", 0),
            0u)
      << host.messages[0].text;
  EXPECT_EQ(ReadBytes(dir.File("plan.jpg/inside")), (std::vector<std::uint8_t>{1, 2, 3}));

  // A missing folder: nothing is created anywhere.
  host.AnswerFile(dir.File("missing/plan.jpg"));
  ExportJpeg(ws, pictures);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_NE(host.messages[1].text.find("Fichier introuvable"), std::string::npos);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plan.jpg"});
}

TEST_F(PictureTest, BlackAndWhiteScreenGivesABlackAndWhiteJpeg) {
  DrawInBlack(ws);
  host.AnswerFile(dir.File("nb.jpg"));
  ExportJpeg(ws, pictures);
  JpegFacts facts;
  ASSERT_TRUE(Decode(ReadBytes(dir.File("nb.jpg")), facts));
  // Grey pixels have nearly equal channels even after lossy coding, so none can pass the red test,
  // which wants red above 160 with green and blue below 110.
  EXPECT_EQ(test::RedPixels(facts.picture), 0);
}

// --- the bitmap for the paint program ---

struct Started {
  std::string program;
  std::vector<std::string> arguments;
};

// Needs a desk of its own because the fixture's desk fails the test as soon as a program is
// started.
class PaintTest : public PictureTest {
 protected:
  void Paint() {
    // Built anew at each call from the current screen, so a redraw between two calls reaches the
    // second file.
    QtPictureDesk desk(Screen(), metafile, std::nullopt,
                       [this](const std::string& p, const std::vector<std::string>& a) {
                         started.push_back({p, a});
                       });
    PrintWithPaintProgram(ws, desk, dir.path());
  }
  // Must follow the name the export gives its folder: for user id 1000 it is "vorn-1000".
  std::string Folder() const { return dir.File("vorn-" + std::to_string(geteuid())); }
  std::string File() const { return Folder() + "/Temporaire.bmp"; }

  std::vector<Started> started;
};

TEST_F(PaintTest, WritesTheScreenBitmapIntoAPrivateFolderAndStartsThePaintProgram) {
  Paint();
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(ws.app.CircuitFileName, File());
  struct stat st;
  // lstat does not follow links, so a link to a folder would fail the check below.
  ASSERT_EQ(lstat(Folder().c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  const QImage back(QString::fromStdString(File()), "BMP");
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.size(), QSize(797, 551));
  // Converted first because the BMP reader may choose another pixel format, and QImage comparison
  // takes the format into account.
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), Screen()) << "every pixel as on screen";
  EXPECT_GT(test::RedPixels(back), 0);

  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].program, PaintProgram());
  EXPECT_EQ(started[0].arguments, std::vector<std::string>{File()});

  // The metafile dialog then proposes the same name with ".EMF".
  EXPECT_EQ(EmfDialog(ws.app).initialPath, Folder() + "/Temporaire.EMF");
}

TEST_F(PaintTest, SecondUseOverwritesTheSameFile) {
  Paint();
  DrawInBlack(ws);
  Paint();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1].arguments, started[0].arguments);
  const QImage back(QString::fromStdString(File()), "BMP");
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), Screen());
  // With the red gone, the file must hold the second drawing and not the first.
  EXPECT_EQ(test::RedPixels(back), 0);
  EXPECT_EQ(std::filesystem::directory_iterator(Folder())->path().filename(), "Temporaire.bmp");
}

TEST_F(PaintTest, PlantedLinksAreNotFollowed) {
  // A link in place of the folder: refused, nothing written, nothing started.
  test::WriteBytes(dir.File("victim"), {7, 7, 7});
  std::filesystem::create_directory(dir.File("elsewhere"));
  std::filesystem::create_directory_symlink(dir.File("elsewhere"), Folder());
  Paint();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("Accès au fichier refusé"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("elsewhere")));
  EXPECT_TRUE(started.empty());

  // A folder of the user's left open to others is closed, and a link planted
  // at the file's name is replaced, not followed.
  std::filesystem::remove(Folder());
  ASSERT_EQ(mkdir(Folder().c_str(), 0777), 0);
  ASSERT_EQ(chmod(Folder().c_str(), 0777), 0);
  std::filesystem::create_symlink(dir.File("victim"), File());
  Paint();
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(ReadBytes(dir.File("victim")), (std::vector<std::uint8_t>{7, 7, 7}));
  EXPECT_FALSE(std::filesystem::is_symlink(File()));
  struct stat st;
  ASSERT_EQ(stat(Folder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(started.size(), 1u);
}

TEST(PaintProgramChoice, IsAnInstalledPaintProgramOrTheDesktopOpener) {
  const std::string program = PaintProgram();
  const std::vector<std::string> known = {"kolourpaint", "pinta", "gimp", "mtpaint", "xdg-open"};
  EXPECT_NE(std::find(known.begin(), known.end(), program), known.end()) << program;
}

// --- the clipboard ---

TEST_F(PictureTest, ClipboardGetsTheScreenBitmap) {
  CopyDrawingToClipboard(pictures);
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), QSize(797, 551));
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), Screen());
}

}  // namespace
}  // namespace vorn
