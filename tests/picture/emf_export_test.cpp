#include <gtest/gtest.h>
#include <sys/stat.h>
#include <uemf.h>
#include <uemf_safe.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/export_commands.h"
#include "picture/emf_surface.h"
#include "picture/picture_export.h"
#include "picture/picture_fixture.h"
#include "support/recording_surface.h"

namespace vorn {
namespace {

using test::PictureTest;
using test::ReadBytes;

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

std::int32_t I32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int32_t>(U32(b, at));
}

struct EmfRecord {
  std::uint32_t type;
  std::size_t at;  // offset in the file
};

// Walks the records of an EMF file the way a reader does and checks the frame
// of each: a header first whose byte and record counts are those of the file,
// sizes that are multiples of four and stay inside the file, the layout
// libUEMF's reader accepts, and an end-of-file record ending the file.
std::vector<EmfRecord> Walk(const std::vector<std::uint8_t>& b) {
  std::vector<EmfRecord> records;
  EXPECT_GE(b.size(), 88u);
  if (b.size() < 88) return records;
  EXPECT_EQ(U32(b, 0), static_cast<std::uint32_t>(U_EMR_HEADER));
  EXPECT_EQ(U32(b, 40), static_cast<std::uint32_t>(U_ENHMETA_SIGNATURE));
  EXPECT_EQ(U32(b, 48), b.size()) << "nBytes";
  std::size_t at = 0;
  while (at < b.size()) {
    const std::uint32_t size = U32(b, at + 4);
    if (size < 8 || size % 4 != 0 || at + size > b.size()) {
      ADD_FAILURE() << "record of size " << size << " at " << at;
      break;
    }
    EXPECT_TRUE(U_emf_record_safe(reinterpret_cast<const char*>(b.data() + at)))
        << "record type " << U32(b, at) << " at " << at;
    records.push_back({U32(b, at), at});
    at += size;
  }
  EXPECT_EQ(U32(b, 52), records.size()) << "nRecords";
  EXPECT_FALSE(records.empty());
  if (!records.empty()) {
    EXPECT_EQ(records.back().type, static_cast<std::uint32_t>(U_EMR_EOF));
  }
  return records;
}

std::vector<EmfRecord> OfType(const std::vector<EmfRecord>& all, std::uint32_t type) {
  std::vector<EmfRecord> some;
  for (const EmfRecord& r : all)
    if (r.type == type) some.push_back(r);
  return some;
}

const ReferenceDevice Reference{1280, 1024, 339, 271};

class EmfExportTest : public PictureTest {
 protected:
  // The metafile command on an image control of 900 x 600 pixels.
  void Export(std::optional<std::string> answer) {
    host.AnswerFile(std::move(answer));
    QtPictureDesk desk(Screen(), metafile, Reference);
    ExportEmf(ws, desk, 900, 600);
  }
};

TEST_F(EmfExportTest, WritesAWellFormedMetafileOnePixelHigherThanTheImage) {
  Export(dir.File("plan.txt"));
  ASSERT_EQ(host.fileDialogs.size(), 1u);
  const FileDialogSpec& spec = host.fileDialogs[0].spec;
  EXPECT_EQ(spec.defaultExtension, "*.EMF");
  EXPECT_EQ(spec.filter, "Métafichiers évolués (*.emf)|*.emf");
  EXPECT_EQ(spec.initialPath, ".EMF") << "no circuit file yet";
  EXPECT_EQ(ws.app.CircuitFileName, dir.File("plan.EMF"));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plan.EMF"});

  const std::vector<std::uint8_t> b = ReadBytes(dir.File("plan.EMF"));
  const std::vector<EmfRecord> records = Walk(b);
  // Bounds in pixels (inclusive), the reference device, its millimetres.
  EXPECT_EQ(I32(b, 8), 0);
  EXPECT_EQ(I32(b, 12), 0);
  EXPECT_EQ(I32(b, 16), 899);
  EXPECT_EQ(I32(b, 20), 600);
  EXPECT_EQ(I32(b, 72), 1280);
  EXPECT_EQ(I32(b, 76), 1024);
  EXPECT_EQ(I32(b, 80), 339);
  EXPECT_EQ(I32(b, 84), 271);
  // The frame covers the same area in hundredths of a millimetre. Its last
  // unit depends on how the writer rounds and whether it counts the right and
  // bottom edges in, which viewers do not look at: a tolerance is honest here.
  EXPECT_NEAR(I32(b, 32), 900 * 33900 / 1280, 2);
  EXPECT_NEAR(I32(b, 36), 601 * 27100 / 1024, 2);
  std::uint16_t handles;
  std::memcpy(&handles, b.data() + 56, 2);
  EXPECT_GE(handles, 3) << "pen, brush and font at least";

  // Every object is released by the end.
  EXPECT_EQ(OfType(records, U_EMR_DELETEOBJECT).size(),
            OfType(records, U_EMR_CREATEPEN).size() +
                OfType(records, U_EMR_CREATEBRUSHINDIRECT).size() +
                OfType(records, U_EMR_EXTCREATEFONTINDIRECTW).size());
  EXPECT_EQ(ws.draw.DrawSurface, &bitmap);
}

// The metafile holds the very figures the circuit's drawers produce in black
// and white at the current zoom, and no colour at all.
TEST_F(EmfExportTest, RecordsTheBlackAndWhiteDrawingAtTheCurrentZoom) {
  ws.draw.ZoomFactor = 1.5f;
  test::RecordingSurface recording;
  DrawState d = ws.draw;
  d.DrawSurface = &recording;
  DrawCircuit(ws.circuit, d, true);

  Export(dir.File("plan.emf"));
  const std::vector<std::uint8_t> b = ReadBytes(dir.File("plan.EMF"));
  const std::vector<EmfRecord> records = Walk(b);

  const std::vector<EmfRecord> lines = OfType(records, U_EMR_LINETO);
  ASSERT_EQ(lines.size(), recording.lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(I32(b, lines[i].at + 8), recording.lines[i].to.x) << i;
    EXPECT_EQ(I32(b, lines[i].at + 12), recording.lines[i].to.y) << i;
  }
  const std::vector<EmfRecord> ellipses = OfType(records, U_EMR_ELLIPSE);
  ASSERT_EQ(ellipses.size(), recording.ellipses.size());
  ASSERT_FALSE(ellipses.empty());
  EXPECT_EQ(I32(b, ellipses[0].at + 8), recording.ellipses[0].x1);
  EXPECT_EQ(I32(b, ellipses[0].at + 20), recording.ellipses[0].y2);
  const std::vector<EmfRecord> polygons = OfType(records, U_EMR_POLYGON);
  ASSERT_EQ(polygons.size(), recording.polygons.size());
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    ASSERT_EQ(U32(b, polygons[i].at + 24), recording.polygons[i].points.size());
    EXPECT_EQ(I32(b, polygons[i].at + 28), recording.polygons[i].points[0].x);
  }

  // Texts: position and characters (UTF-16, "è" included).
  const std::vector<EmfRecord> texts = OfType(records, U_EMR_EXTTEXTOUTW);
  ASSERT_EQ(texts.size(), recording.texts.size());
  ASSERT_FALSE(texts.empty());
  const EmfRecord& label = texts.back();
  EXPECT_EQ(I32(b, label.at + 36), recording.texts.back().x);
  EXPECT_EQ(I32(b, label.at + 40), recording.texts.back().y);
  const std::uint32_t chars = U32(b, label.at + 44);
  const std::uint32_t offString = U32(b, label.at + 48);
  std::u16string text(chars, u'\0');
  std::memcpy(text.data(), b.data() + label.at + offString, chars * 2);
  EXPECT_EQ(text, u"seize caract\u00E8res");

  // Black, and the white some symbols draw with; no state colour.
  auto blackOrWhite = [](std::uint32_t colour) { return colour == 0 || colour == 0xFFFFFF; };
  ASSERT_FALSE(OfType(records, U_EMR_CREATEPEN).empty());
  for (const EmfRecord& r : OfType(records, U_EMR_CREATEPEN))
    EXPECT_TRUE(blackOrWhite(U32(b, r.at + 24))) << std::hex << U32(b, r.at + 24);
  for (const EmfRecord& r : OfType(records, U_EMR_CREATEBRUSHINDIRECT))
    EXPECT_TRUE(blackOrWhite(U32(b, r.at + 16))) << std::hex << U32(b, r.at + 16);
  for (const EmfRecord& r : OfType(records, U_EMR_SETTEXTCOLOR))
    EXPECT_TRUE(blackOrWhite(U32(b, r.at + 8))) << std::hex << U32(b, r.at + 8);
  // Nothing fills the background.
  for (const EmfRecord& r : polygons) EXPECT_LT(I32(b, r.at + 16) - I32(b, r.at + 8), 100);
}

// A label size from a file that would give a font taller than any surface
// draws is recorded with a font height within range.
TEST_F(EmfExportTest, HugeLabelSizeRecordsAFontWithinRange) {
  for (const std::int32_t size : {2147483647, -2147483647 - 1}) {
    SCOPED_TRACE(size);
    ws.circuit.textLabel[1].size = size;
    Export(dir.File("plan.emf"));
    const std::vector<std::uint8_t> b = ReadBytes(dir.File("plan.EMF"));
    const std::vector<EmfRecord> fonts = OfType(Walk(b), U_EMR_EXTCREATEFONTINDIRECTW);
    ASSERT_FALSE(fonts.empty());
    for (const EmfRecord& r : fonts) {
      const std::int32_t height = I32(b, r.at + 12);  // lfHeight
      EXPECT_NE(height, 0);
      EXPECT_LE(std::abs(height), MaxFontHeight);
    }
  }
}

TEST_F(EmfExportTest, CancelKeepsTheNameButSetsTheSizeAndRestoresTheSurface) {
  ws.app.CircuitFileName = dir.File("plan.vrn");
  Export(std::nullopt);
  EXPECT_EQ(host.fileDialogs[0].spec.initialPath, dir.File("plan.EMF"));
  EXPECT_EQ(ws.app.CircuitFileName, dir.File("plan.vrn"));
  EXPECT_TRUE(dir.Names().empty());
  EXPECT_EQ(metafile.Width(), 900);
  EXPECT_EQ(metafile.Height(), 601);
  EXPECT_EQ(ws.draw.DrawSurface, &bitmap);
}

TEST_F(EmfExportTest, ProposesTheNameOfTheLastJpeg) {
  host.AnswerFile(dir.File("photo"));
  ExportJpeg(ws, pictures);
  Export(std::nullopt);
  EXPECT_EQ(host.fileDialogs.back().spec.initialPath, dir.File("photo.EMF"));
}

TEST_F(EmfExportTest, FailuresAreReportedAndDestroyNothing) {
  // A folder in the way is refused and kept; no temporary file is left.
  std::filesystem::create_directory(dir.File("plan.EMF"));
  Export(dir.File("plan.emf"));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text.rfind(
                "Impossible de créer le fichier \"" + dir.File("plan.EMF") + "\". ", 0),
            0u)
      << host.messages[0].text;
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("plan.EMF")));
  EXPECT_EQ(ws.draw.DrawSurface, &bitmap);

  Export(dir.File("missing/plan.emf"));
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_NE(host.messages[1].text.find("Fichier introuvable"), std::string::npos);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plan.EMF"});
  EXPECT_EQ(ws.draw.DrawSurface, &bitmap);
}

TEST_F(EmfExportTest, ReplacesAnOlderFileWholeAndKeepsItsPermissions) {
  test::WriteBytes(dir.File("plan.EMF"), std::vector<std::uint8_t>(500000, 0xAB));
  ASSERT_EQ(chmod(dir.File("plan.EMF").c_str(), 0640), 0);
  Export(dir.File("plan.EMF"));
  EXPECT_TRUE(host.messages.empty());
  const std::vector<std::uint8_t> b = ReadBytes(dir.File("plan.EMF"));
  EXPECT_LT(b.size(), 500000u);
  Walk(b);
  struct stat st;
  ASSERT_EQ(stat(dir.File("plan.EMF").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plan.EMF"});
}

// The surface itself: invert mode, pen changes and reuse for a new picture.
TEST(EmfSurfaceTest, RecordsModesAndObjectsAsTheyChange) {
  test::TempDir dir;
  EmfSurface s;
  s.SetSize(10, 10);
  s.Begin(Reference);
  s.MoveTo(1, 1);
  s.LineTo(5, 1);
  s.SetPenMode(PenMode::Invert);
  s.SetPenColor(0x0000FF);
  s.LineTo(5, 5);
  s.SetPenMode(PenMode::Copy);
  s.LineTo(1, 5);
  s.End();
  ASSERT_FALSE(s.WriteFile(dir.File("a.emf")).has_value());
  const std::vector<std::uint8_t> b = ReadBytes(dir.File("a.emf"));
  std::vector<std::uint32_t> types;
  std::vector<std::uint32_t> rop;
  for (const EmfRecord& r : Walk(b)) {
    types.push_back(r.type);
    if (r.type == U_EMR_SETROP2) rop.push_back(U32(b, r.at + 8));
  }
  EXPECT_EQ(rop, (std::vector<std::uint32_t>{U_R2_COPYPEN, U_R2_NOT, U_R2_COPYPEN}));
  EXPECT_EQ(OfType(Walk(b), U_EMR_CREATEPEN).size(), 2u) << "black, then red";
  EXPECT_EQ(OfType(Walk(b), U_EMR_LINETO).size(), 3u);
  EXPECT_EQ(OfType(Walk(b), U_EMR_MOVETOEX).size(), 1u);

  // A new recording forgets the old one.
  s.Begin(Reference);
  s.End();
  ASSERT_FALSE(s.WriteFile(dir.File("b.emf")).has_value());
  const std::vector<std::uint8_t> empty = ReadBytes(dir.File("b.emf"));
  EXPECT_TRUE(OfType(Walk(empty), U_EMR_LINETO).empty());
}

}  // namespace
}  // namespace vorn
