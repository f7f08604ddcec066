#include "export/svg_export.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "commands/export_commands.h"
#include "model/constructors.h"
#include "model/part_names.h"
#include "render/redraw.h"
#include "support/recording_surface.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"
#include "workspace/workspace.h"

namespace vorn {
namespace {

using test::ReadBytes;
using test::RecordingSurface;
using test::ScriptedHost;
using test::TempDir;

// Five lines, since the last two literals join into one. Body relies on that count when it skips
// the header.
const std::vector<std::string> Header = {
    "<?xml version =\"1.0\" encoding=\"ISO-8859-1\" standalone=\"no\" ?>",
    "<!-- SVG  genere par Vorn : Oruk",
    " Date       : 14:03:27",
    "-->",
    "<svg width=\"800\" height=\"600\" viewbox=\"0 0 800 600\" "
    "xmlns=\"http://www.w3.org/2000/svg\">",
};

// The lines of a file, which must each end with CR LF.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    // Stopping here is needed: npos + 2 wraps round to 1, and the loop would start over from
    // there.
    if (end == std::string::npos) {
      ADD_FAILURE() << "last line without CR LF";
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    // The search above stops only at CR LF pairs, so a lone CR or LF would still be inside the
    // line.
    EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos);
    start = end + 2;
  }
  return lines;
}

// Lines between the header and the closing tag.
std::vector<std::string> Body(const std::string& bytes) {
  std::vector<std::string> lines = Lines(bytes);
  EXPECT_GE(lines.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), Header);
  EXPECT_EQ(lines.back(), "</svg>");
  return {lines.begin() + 5, lines.end() - 1};
}

// Copies the bytes of text unconverted, so callers give them in the file's single-byte encoding,
// and no more than l.chars holds.
void AddLabel(Circuit& c, float x, float y, int size, const std::string& text) {
  TextLabel& l = c.textLabel.Append();
  l = TextLabel{};
  l.x = x;
  l.y = y;
  l.size = size;
  l.length = static_cast<std::uint8_t>(text.size());
  std::memcpy(l.chars, text.data(), text.size());
}

// Vertices are numbered from 1, hence the count is raised before it serves as index. The reference
// returned lets the caller set the state of the new line.
CircuitLine& AddPowerLine(Circuit& c, std::initializer_list<std::pair<float, float>> vertices) {
  CircuitLine& line = c.powerLine.Append();
  line = CircuitLine{};
  for (const auto& [x, y] : vertices) {
    ++line.vertexCount;
    line.vertexX[line.vertexCount] = x;
    line.vertexY[line.vertexCount] = y;
  }
  return line;
}

// One of every kind of component and line, and labels with awkward bytes.
void BuildEveryKind(Circuit& c) {
  ResetCircuit(c);
  AddCylinder(c, cylinderkind::SpringReturn, 20, 30);
  AddCylinder(c, cylinderkind::SpringExtend, 150, 30);
  AddCylinder(c, cylinderkind::DoubleActing, 280, 30);
  // Indexed by valve type: one pair of actuators for each of the types 0 to 6.
  const std::uint8_t actuators[][2] = {{0, 2}, {4, 5}, {6, 2}, {0, 5}, {4, 2}, {2, 2}, {4, 5}};
  for (std::uint8_t type = 0; type <= 6; ++type) {
    AddValve(c, type, actuators[type][0], actuators[type][1], 60.0f + 100 * type, 200,
             IsThreePositionValve(type) ? 2 : 1);
  }
  const std::uint8_t elements[] = {0, 3, 4, 6, 7, 8};
  for (int i = 0; i < 6; ++i) {
    AddControlElement(c, elements[i], static_cast<std::uint8_t>(1 + i % 2),
                      60.0f + static_cast<float>(90 * i), 420);
  }
  AddMemory(c, 1, 600, 330);
  AddMemory(c, 2, 680, 330);
  AddSequencer(c, 4, 20, 300);
  c.sequencer[1].currentStep = 2;
  AddPowerSource(c, 640, 460);
  AddControlSource(c, 600, 500);
  AddPowerJunction(c, 680, 460);
  AddControlJunction(c, 700, 500);
  AddPowerLine(c, {{10, 10}, {40, 10}, {40, 50}}).state = 1;
  CircuitLine& control = c.controlLine.Append();
  control = CircuitLine{};
  control.vertexCount = 2;
  control.vertexX[1] = 5;
  control.vertexY[1] = 5;
  control.vertexX[2] = 5;
  control.vertexY[2] = 90;
  control.state = 2;
  AddLabel(c, 50, 560, 1, "a<b & 'c' \"d\">");
  // É, t and é in ISO-8859-1, then two control characters that XML 1.0 does not allow.
  AddLabel(c, 300, 560, 2, std::string("\xC9t\xE9\x01\x1F", 5));
}

TEST(SvgFile, EmptyCircuitGivesSixLines) {
  Circuit c;
  const std::string bytes = SvgFileBytes(c, "14:03:27");
  std::vector<std::string> expected = Header;
  expected.push_back("</svg>");
  EXPECT_EQ(Lines(bytes), expected);
  EXPECT_EQ(bytes.substr(bytes.size() - 8), "</svg>\r\n");
}

TEST(SvgFile, LonePowerSupply) {
  Circuit c;
  AddPowerSource(c, 100, 100);
  const std::vector<std::string> expected = {
      "   <ellipse cx= \"100\" cy= \"100\" rx = \"5\" ry= \"5\"  fill=\"none\" stroke=\"black\"  "
      "stroke-width=\"1\"  />"};
  EXPECT_EQ(Body(SvgFileBytes(c, "14:03:27")), expected);
}

TEST(SvgFile, PowerLineIsNotGrouped) {
  Circuit c;
  AddPowerLine(c, {{10, 10}, {40, 10}, {40, 50}}).state = 1;
  // Three vertices give two segments, each written as its own element. The stroke is black even
  // though the state of the line is 1.
  const std::vector<std::string> expected = {
      "   <line x1= \"10\" y1= \"10\" x2 =\"40\" y2= \"10\"  stroke=\"black\"    />",
      "   <line x1= \"40\" y1= \"10\" x2 =\"40\" y2= \"50\"  stroke=\"black\"    />"};
  EXPECT_EQ(Body(SvgFileBytes(c, "14:03:27")), expected);
}

TEST(SvgFile, CylinderIsOneGroupOfLines) {
  Circuit c;
  AddCylinder(c, cylinderkind::DoubleActing, 100, 100);
  const std::vector<std::string> body = Body(SvgFileBytes(c, "14:03:27"));
  ASSERT_GE(body.size(), 3u);
  EXPECT_EQ(body.front(), "<g>");
  EXPECT_EQ(body.back(), "</g>");
  // Runs over what lies between the two group tags; rfind with position 0 tests for a prefix.
  for (std::size_t i = 1; i + 1 < body.size(); ++i) {
    EXPECT_EQ(body[i].rfind("   <line ", 0), 0u) << body[i];
  }
}

TEST(SvgFile, ANamedPartHasItsNameAfterItsGroup) {
  Circuit c;
  AddCylinder(c, cylinderkind::DoubleActing, 100, 100);
  AddPowerSource(c, 300, 100);
  const std::vector<std::string> unnamed = Body(SvgFileBytes(c, "14:03:27"));
  ASSERT_EQ(SetPartName(c, table::Cylinder, 1, "Vérin <A>"), std::nullopt);
  ASSERT_EQ(SetPartName(c, table::PowerSource, 1, "P"), std::nullopt);
  std::vector<std::string> body = Body(SvgFileBytes(c, "14:03:27"));
  // Above the cylinder's body at the small size (8 at zoom 1), its baseline
  // one height below its top; under the supply, centred on it.
  const std::string cylinderName =
      "   <text x= \"100\" y= \"77\" style=\"font-size:8\">V\xE9rin &lt;A&gt;</text>";
  const std::string supplyName = "   <text x= \"298\" y= \"116\" style=\"font-size:8\">P</text>";
  const auto cylinderAt = std::find(body.begin(), body.end(), cylinderName);
  ASSERT_NE(cylinderAt, body.end());
  EXPECT_EQ(*(cylinderAt - 1), "</g>");
  EXPECT_EQ(body.back(), supplyName);
  body.erase(cylinderAt);
  body.pop_back();
  EXPECT_EQ(body, unnamed);
}

TEST(SvgFile, LabelsAreEscapedAndLast) {
  Circuit c;
  AddLabel(c, 50, 60, 1, "P1");
  // Added between the two labels, so that writing in order of creation would put it second; the
  // labels are expected at indexes 1 and 2, after it.
  AddPowerSource(c, 100, 100);
  AddLabel(c, 50, 60, 2, "<&>'\"");
  const std::vector<std::string> body = Body(SvgFileBytes(c, "14:03:27"));
  ASSERT_EQ(body.size(), 3u);
  // The baseline moves down with the size: 60 becomes 62 at font size 12 for a single-height
  // label, and 64 at font size 20 for a double one.
  EXPECT_EQ(body[1], "   <text x= \"50\" y= \"62\" style=\"font-size:12\">P1</text>");
  EXPECT_EQ(body[2],
            "   <text x= \"50\" y= \"64\" style=\"font-size:20\">&lt;&amp;&gt;&apos;&quot;</text>");
}

TEST(SvgFile, EveryKindOfComponentGivesWellFormedXml) {
  Circuit c;
  BuildEveryKind(c);
  const std::string bytes = SvgFileBytes(c, "14:03:27");

  QXmlStreamReader xml(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  int groups = 0;
  int texts = 0;
  QStringList textContents;
  // atEnd is also true once the reader meets an error, so malformed XML ends the loop and is
  // reported by hasError below.
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"g") ++groups;
    if (xml.isStartElement() && xml.name() == u"text") {
      ++texts;
      // Reads on to the closing tag, so the name of the element has to be tested before this call.
      textContents << xml.readElementText();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line "
                               << xml.lineNumber();
  // One group for each of these components; supplies, junctions, lines and labels are written
  // without one.
  EXPECT_EQ(groups, c.cylinder.count + c.valve.count + c.controlElement.count + c.memory.count +
                        c.sequencer.count);
  EXPECT_GE(texts, 2);
  // The labels come last, decoded from the declared ISO-8859-1 bytes.
  ASSERT_GE(textContents.size(), 2);
  EXPECT_EQ(textContents[textContents.size() - 2], QString("a<b & 'c' \"d\">"));
  // The control characters 0x01 and 0x1F of the label have been left out; with them the reader
  // would have reported an error.
  EXPECT_EQ(textContents.back(), QString::fromUtf8("\u00C9t\u00E9"));
  // Written at zoom 1 whatever the screen zoom: the same bytes as before.
  EXPECT_EQ(SvgFileBytes(c, "14:03:27"), bytes);
}

TEST(SvgFile, TimeOfDayAndExtensions) {
  // The time is a fraction of a day: 0.5 is noon, and 14:03:27 is 50607 seconds out of 86400.
  EXPECT_EQ(FormatTimeOfDay(0), "00:00:00");
  EXPECT_EQ(FormatTimeOfDay(0.5), "12:00:00");
  EXPECT_EQ(FormatTimeOfDay((14 * 3600 + 3 * 60 + 27) / 86400.0), "14:03:27");
  // Less than a millisecond before midnight: the seconds must not be rounded up into the next day.
  EXPECT_EQ(FormatTimeOfDay(0.99999999), "23:59:59");

  // Only the last extension is replaced, and a dot in a directory name does not count as one. A
  // trailing dot is an empty extension, and an empty path gives the extension alone.
  const struct {
    const char* path;
    const char* result;
  } cases[] = {
      {"", ".svg"},
      {"/home/a/plan.vrn", "/home/a/plan.svg"},
      {"/home/a/plan.txt", "/home/a/plan.svg"},
      {"/home/a/plan", "/home/a/plan.svg"},
      {"/home/a.b/plan", "/home/a.b/plan.svg"},
      {"/home/a/plan.old.VRN", "/home/a/plan.old.svg"},
      {"plan.", "plan.svg"},
  };
  for (const auto& k : cases) EXPECT_EQ(ChangeFileExtension(k.path, ".svg"), k.result);
}

struct SvgCommandTest : ::testing::Test {
  Workspace ws;
  // Built from ws.input, so ws has to be declared before it.
  ScriptedHost host{ws.input};
  RecordingSurface screen;
  TempDir dir;

  void SetUp() override {
    ws.host = &host;
    ws.draw.DrawSurface = &screen;
    // Makes the command write 14:03:27 in the header, the time the tests pass to SvgFileBytes.
    host.timeOfDay = (14 * 3600 + 3 * 60 + 27) / 86400.0;
  }
  std::string Read(const std::string& path) {
    const auto bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
  }
};

TEST_F(SvgCommandTest, WritesTheFileAndTakesItsName) {
  BuildEveryKind(ws.circuit);
  // Any zoom other than 1 would do: the drawing is written at zoom 1, and this value must be back
  // afterwards.
  ws.draw.ZoomFactor = 1.5f;
  ws.app.CircuitFileName = dir.File("plan.vrn");
  host.AnswerFile(dir.File("export.txt"));
  ExportSvg(ws);

  ASSERT_EQ(host.fileDialogs.size(), 1u);
  EXPECT_TRUE(host.fileDialogs[0].save);
  EXPECT_EQ(host.fileDialogs[0].spec.defaultExtension, "*.svg");
  EXPECT_EQ(host.fileDialogs[0].spec.filter, "Fichier .SVG|*.svg");
  // The dialog proposes the circuit's own name with its extension changed.
  EXPECT_EQ(host.fileDialogs[0].spec.initialPath, dir.File("plan.svg"));

  // The .txt of the answer has become .svg, and the circuit itself now bears the name of the
  // export.
  EXPECT_EQ(ws.app.CircuitFileName, dir.File("export.svg"));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"export.svg"});
  EXPECT_EQ(Read(dir.File("export.svg")), SvgFileBytes(ws.circuit, "14:03:27"));
  EXPECT_EQ(ws.draw.ZoomFactor, 1.5f);
  EXPECT_EQ(ws.draw.DrawSurface, &screen);
  EXPECT_TRUE(host.messages.empty());
  // Nothing but the filled squares reaches the screen.
  EXPECT_TRUE(screen.lines.empty());
  EXPECT_TRUE(screen.ellipses.empty());
  EXPECT_TRUE(screen.texts.empty());
}

// What has no SVG form still paints the bitmap: every call of a black and
// white drawing at zoom 1 reaches it, in order, but the lines, ellipses and
// texts.
TEST_F(SvgCommandTest, BitmapGetsTheDrawingLessItsFigures) {
  BuildEveryKind(ws.circuit);
  ws.draw.ZoomFactor = 1.5f;
  host.AnswerFile(dir.File("plan.svg"));
  ExportSvg(ws);

  RecordingSurface alone;
  DrawState d;
  d.ZoomFactor = 1.0f;
  d.DrawSurface = &alone;
  DrawCircuit(ws.circuit, d, true);
  std::vector<std::string> expected;
  for (const std::string& call : alone.calls) {
    // A line is recorded as a MoveTo and a LineTo, so both are left out.
    const bool figure = call.starts_with("MoveTo ") || call.starts_with("LineTo ") ||
                        call.starts_with("Ellipse ") || call.starts_with("TextOut ");
    if (!figure) expected.push_back(call);
  }
  EXPECT_EQ(screen.calls, expected);
  // Two empty lists would also be equal; this shows that something was painted.
  EXPECT_FALSE(screen.polygons.empty());
}

TEST_F(SvgCommandTest, SameCoordinatesAtAnyZoom) {
  BuildEveryKind(ws.circuit);
  std::string files[2];
  const float zooms[2] = {1.1f, 1.5f};
  for (int i = 0; i < 2; ++i) {
    ws.draw.ZoomFactor = zooms[i];
    host.AnswerFile(dir.File("z" + std::to_string(i) + ".svg"));
    ExportSvg(ws);
    files[i] = Read(dir.File("z" + std::to_string(i) + ".svg"));
    EXPECT_EQ(ws.draw.ZoomFactor, zooms[i]);
  }
  EXPECT_EQ(files[0], files[1]);
  // Guards against a comparison of two empty or nearly empty files.
  EXPECT_GT(files[0].size(), 1000u);
}

TEST_F(SvgCommandTest, EmptyNameAndCancelWriteNothing) {
  ws.draw.ZoomFactor = 2.0f;
  host.AnswerFile(std::nullopt);
  ExportSvg(ws);
  ASSERT_EQ(host.fileDialogs.size(), 1u);
  // The circuit has no name yet, so only the extension is proposed.
  EXPECT_EQ(host.fileDialogs[0].spec.initialPath, ".svg");
  EXPECT_EQ(ws.app.CircuitFileName, "");
  EXPECT_TRUE(dir.Names().empty());
  EXPECT_EQ(ws.draw.ZoomFactor, 2.0f);
  EXPECT_EQ(ws.draw.DrawSurface, &screen);
}

TEST_F(SvgCommandTest, FailedWriteIsReportedAndZoomRestored) {
  ws.draw.ZoomFactor = 3.0f;
  // The directory "missing" does not exist, which makes the creation of the file fail.
  const std::string path = dir.File("missing/plan.svg");
  host.AnswerFile(path);
  ExportSvg(ws);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text,
            "Impossible de créer le fichier \"" + path + "\". Fichier introuvable");
  // The name is taken even though nothing could be written.
  EXPECT_EQ(ws.app.CircuitFileName, path);
  EXPECT_EQ(ws.draw.ZoomFactor, 3.0f);
  EXPECT_EQ(ws.draw.DrawSurface, &screen);
}

TEST_F(SvgCommandTest, ExistingFileIsReplaced) {
  const std::string path = dir.File("old.svg");
  // Far longer than the six lines of an empty circuit, so that any old bytes left at the end would
  // show.
  test::WriteBytes(path, std::vector<std::uint8_t>(5000, 'x'));
  host.AnswerFile(path);
  ExportSvg(ws);
  EXPECT_EQ(Read(path), SvgFileBytes(ws.circuit, "14:03:27"));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"old.svg"});
}

TEST_F(SvgCommandTest, WorksWithoutABitmap) {
  ws.draw.DrawSurface = nullptr;
  AddLabel(ws.circuit, 50, 60, 1, "P1");
  host.AnswerFile(dir.File("a.svg"));
  ExportSvg(ws);
  EXPECT_EQ(Read(dir.File("a.svg")), SvgFileBytes(ws.circuit, "14:03:27"));
  // The surface must be null again, as it was before the export.
  EXPECT_EQ(ws.draw.DrawSurface, nullptr);
}

}  // namespace
}  // namespace vorn
