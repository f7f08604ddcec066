// vorn-cli diagram: the displacement-step diagram of a run as SVG or PNG. The
// SVG parses and holds one stroke polyline per cylinder that follows its
// record; in every example's lesson what happens together is drawn on the
// same step line; the buttons and memories have tracks; the PNG is the same
// drawing; bad arguments write nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/example_circuits.h"
#include "support/example_lessons.h"
#include "support/gui_app.h"
#include "support/temp_dir.h"

namespace vorn::test {
namespace {

const std::string Sequencer = std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn";

std::vector<std::string> Args(std::vector<std::string> head, int steps) {
  head.push_back("element:1");
  for (int i = 0; i < steps; ++i) head.push_back("step");
  return head;
}

struct PolylinePoints {
  std::vector<int> x;
  std::vector<int> y;
};

// The points of every polyline of class `role`, and whether the document parsed.
std::vector<PolylinePoints> Polylines(const QByteArray& svg, const QString& role, bool& parsed) {
  std::vector<PolylinePoints> found;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"polyline") continue;
    if (xml.attributes().value("class") != role) continue;
    PolylinePoints p;
    std::istringstream in(xml.attributes().value("points").toString().toStdString());
    for (std::string pair; in >> pair;) {
      const std::size_t comma = pair.find(',');
      p.x.push_back(std::stoi(pair.substr(0, comma)));
      p.y.push_back(std::stoi(pair.substr(comma + 1)));
    }
    found.push_back(p);
  }
  parsed = !xml.hasError();
  return found;
}

QByteArray Read(const std::string& path) {
  QFile f(QString::fromStdString(path));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
  return f.readAll();
}

TEST(DiagramCommand, TheSvgHoldsOneStrokePerCylinderThatFollowsItsRecord) {
  TempDir dir;
  const std::string out = dir.File("phases.svg");
  const CliResult r = RunCli(Args({"diagram", Sequencer, out}, 28));
  ASSERT_EQ(r.status, 0) << r.err;
  const QByteArray svg = Read(out);
  bool parsed = false;
  const std::vector<PolylinePoints> strokes = Polylines(svg, "stroke", parsed);
  EXPECT_TRUE(parsed);
  ASSERT_EQ(strokes.size(), 2u) << "two cylinders";
  for (const PolylinePoints& s : strokes) {
    ASSERT_EQ(s.y.size(), 29u) << "one point per step, step 0 included";
    for (std::size_t i = 1; i < s.x.size(); ++i) EXPECT_GT(s.x[i], s.x[i - 1]);
  }
  // Rod out is at the top: A rises over steps 0..7 and falls over 14..21, B
  // rises over 7..14 and falls over 21..28.
  const PolylinePoints& a = strokes[0];
  const PolylinePoints& b = strokes[1];
  EXPECT_LT(a.y[7], a.y[0]);
  EXPECT_EQ(a.y[14], a.y[7]);
  EXPECT_EQ(a.y[21], a.y[0]);
  EXPECT_EQ(b.y[7], b.y[0]);
  EXPECT_LT(b.y[14], b.y[7]);
  EXPECT_EQ(b.y[28], b.y[0]);
  // The tracks take the names the circuit gives them.
  EXPECT_TRUE(svg.contains("Vérin A") && svg.contains("Vérin B") && svg.contains(">a1<"));
  EXPECT_EQ(Polylines(svg, "current", parsed).size(), 1u);
}

// The diagram of an example's lesson, as SVG.
QByteArray LessonSvg(const TempDir& dir, const std::string& file) {
  const std::string out = dir.File("lesson.svg");
  std::vector<std::string> args = {"diagram", std::string(VORN_EXAMPLES) + "/" + file, out};
  const std::vector<std::string> actions = LessonActions(file);
  args.insert(args.end(), actions.begin(), actions.end());
  const CliResult r = RunCli(args);
  EXPECT_EQ(r.status, 0) << r.err;
  return Read(out);
}

std::vector<PolylinePoints> Tracks(const QByteArray& svg, const QString& role) {
  bool parsed = false;
  std::vector<PolylinePoints> found = Polylines(svg, role, parsed);
  EXPECT_TRUE(parsed);
  return found;
}

// Where a held track changes: its vertical segments, rising (going up the
// picture) or falling, or both.
enum class Way { Rise, Fall, Any };
std::set<int> Changes(const PolylinePoints& p, Way way = Way::Any) {
  std::set<int> xs;
  for (std::size_t i = 1; i < p.x.size(); ++i) {
    if (p.x[i] != p.x[i - 1] || p.y[i] == p.y[i - 1]) continue;
    if (way == Way::Any || (way == Way::Rise) == (p.y[i] < p.y[i - 1])) xs.insert(p.x[i]);
  }
  return xs;
}

// The one line where a two-level track goes up and the one where it comes
// down; -1 for none or more than one.
std::pair<int, int> Pulse(const PolylinePoints& p) {
  const std::set<int> up = Changes(p, Way::Rise), down = Changes(p, Way::Fall);
  return {up.size() == 1 ? *up.begin() : -1, down.size() == 1 ? *down.begin() : -1};
}

// Where a stroke starts: the step line after which the piston moves, and
// before which it stood or moved the other way.
std::set<int> StrokeStarts(const PolylinePoints& p) {
  const auto way = [&](std::size_t i) { return (p.y[i + 1] > p.y[i]) - (p.y[i + 1] < p.y[i]); };
  std::set<int> xs;
  for (std::size_t i = 0; i + 1 < p.y.size(); ++i)
    if (way(i) != 0 && (i == 0 || way(i - 1) != way(i))) xs.insert(p.x[i]);
  return xs;
}

TEST(DiagramCommand, EachValveSwitchesOnTheLineItsStrokeStartsFrom) {
  TempDir dir;
  for (const ExampleCircuit& example : ExampleCircuits()) {
    SCOPED_TRACE(example.fileName);
    const QByteArray svg = LessonSvg(dir, example.fileName);
    const std::vector<PolylinePoints> strokes = Tracks(svg, "stroke");
    const std::vector<PolylinePoints> valves = Tracks(svg, "valve");
    // In every example, valve k feeds cylinder k.
    ASSERT_EQ(valves.size(), strokes.size());
    for (std::size_t k = 0; k < valves.size(); ++k) {
      const std::set<int> switches = Changes(valves[k]);
      EXPECT_FALSE(switches.empty()) << "valve " << k + 1;
      EXPECT_EQ(switches, StrokeStarts(strokes[k])) << "valve " << k + 1;
    }
  }
}

// The x of each mark of a click (its tip) and of each magenta text (the
// sequencers' step numbers) with its text.
std::vector<int> MarkXs(const QByteArray& svg) {
  std::vector<int> xs;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"polygon")
      xs.push_back(std::stoi(xml.attributes().value("points").toString().toStdString()));
  return xs;
}
std::vector<std::pair<int, std::string>> MagentaTexts(const QByteArray& svg) {
  std::vector<std::pair<int, std::string>> texts;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"text") continue;
    if (xml.attributes().value("fill") != u"#ff00ff") continue;
    const int x = xml.attributes().value("x").toInt();
    texts.emplace_back(x, xml.readElementText().toStdString());
  }
  return texts;
}

// A limit switch touched at a step line, the sequencer's next step, the
// valve it switches and the stroke that starts: all on that line.
TEST(DiagramCommand, ASequenceMovesOnAtTheLineItsLimitSwitchIsTouched) {
  TempDir dir;
  const QByteArray svg = LessonSvg(dir, "06_sequenceur.vrn");
  const std::vector<PolylinePoints> strokes = Tracks(svg, "stroke");
  const std::vector<PolylinePoints> valves = Tracks(svg, "valve");
  const std::vector<PolylinePoints> switches = Tracks(svg, "switch");
  const std::vector<PolylinePoints> sequencer = Tracks(svg, "sequencer");
  ASSERT_EQ(strokes.size(), 2u);
  ASSERT_EQ(switches.size(), 4u);
  ASSERT_EQ(sequencer.size(), 1u);
  const std::vector<int>& line = strokes[0].x;  // one point per step line
  ASSERT_EQ(line.size(), 29u);
  // a1 at 7, b1 at 14, a0 at 21 (b0 at 28 ends the lesson); a0 and b0 were
  // touched from the start.
  std::set<int> touched;
  for (const PolylinePoints& sw : switches) touched.merge(Changes(sw, Way::Rise));
  EXPECT_EQ(touched, (std::set<int>{line[7], line[14], line[21], line[28]}));
  std::set<int> switched, started;
  for (const PolylinePoints& v : valves) switched.merge(Changes(v));
  for (const PolylinePoints& s : strokes) started.merge(StrokeStarts(s));
  // The start switch turns the sequencer to step 1 from line 0.
  EXPECT_EQ(Changes(sequencer[0]), (std::set<int>{line[0], line[7], line[14], line[21]}));
  EXPECT_EQ(switched, Changes(sequencer[0]));
  EXPECT_EQ(started, Changes(sequencer[0]));
  // Each step number is written where the sequencer goes to that step; step
  // 0, left on line 0, is not.
  const std::vector<std::pair<int, std::string>> numbers = {
      {line[0] + 2, "1"}, {line[7] + 2, "2"}, {line[14] + 2, "3"}, {line[21] + 2, "4"}};
  EXPECT_EQ(MagentaTexts(svg), numbers);
  // The click on the start switch, on the line it acts from.
  EXPECT_EQ(MarkXs(svg), std::vector<int>{line[0]});
}

// The AND/OR lesson reads on its buttons: B's valve switches with S1 alone
// (OR), A's when S2 joins (AND); the memory lesson on its buttons and memory.
TEST(DiagramCommand, ButtonsAndMemoriesHaveTracks) {
  TempDir dir;
  const QByteArray andOr = LessonSvg(dir, "03_et_ou.vrn");
  const std::vector<int> line = Tracks(andOr, "stroke").at(0).x;
  const std::vector<PolylinePoints> buttons = Tracks(andOr, "button");
  const std::vector<PolylinePoints> valves = Tracks(andOr, "valve");
  ASSERT_EQ(buttons.size(), 2u);
  ASSERT_EQ(valves.size(), 2u);
  EXPECT_TRUE(Tracks(andOr, "memory").empty());
  EXPECT_EQ(Pulse(buttons[0]), std::make_pair(line[0], line[14]));    // S1 over steps 1 to 14
  EXPECT_EQ(Pulse(buttons[1]), std::make_pair(line[7], line[14]));    // S2 over steps 8 to 14
  EXPECT_EQ(Changes(valves[1]), (std::set<int>{line[0], line[14]}));  // OR
  EXPECT_EQ(Changes(valves[0]), (std::set<int>{line[7], line[14]}));  // AND
  // A mark on each line a click acts from, where a pressed step begins.
  std::vector<int> clicked(line.begin(), line.begin() + 14);
  EXPECT_EQ(MarkXs(andOr), clicked);
  EXPECT_TRUE(andOr.contains(">S1<") && andOr.contains(">S2<"));

  const QByteArray memory = LessonSvg(dir, "04_memoire.vrn");
  const std::vector<int> at = Tracks(memory, "stroke").at(0).x;
  const std::vector<PolylinePoints> setReset = Tracks(memory, "button");
  const std::vector<PolylinePoints> held = Tracks(memory, "memory");
  ASSERT_EQ(setReset.size(), 2u);
  ASSERT_EQ(held.size(), 1u);
  // Each button a pulse over the step it was clicked before: set over step 1,
  // reset over step 8; the memory set by the first and reset by the second.
  EXPECT_EQ(Pulse(setReset[0]), std::make_pair(at[0], at[1]));
  EXPECT_EQ(Pulse(setReset[1]), std::make_pair(at[7], at[8]));
  EXPECT_EQ(Pulse(held[0]), std::make_pair(at[0], at[7]));
  EXPECT_EQ(MarkXs(memory), (std::vector<int>{at[0], at[7]}));
  EXPECT_TRUE(memory.contains(">Mise à 1<") && memory.contains(">Mise à 0<") &&
              memory.contains(">Mémoire 1<"));
}

TEST(DiagramCommand, ThePngIsTheSameDrawing) {
  TempDir dir;
  const std::string svgPath = dir.File("phases.svg");
  const std::string pngPath = dir.File("phases.PNG");
  ASSERT_EQ(RunCli(Args({"diagram", Sequencer, svgPath}, 12)).status, 0);
  ASSERT_EQ(RunCli(Args({"diagram", Sequencer, pngPath}, 12)).status, 0);
  EnsureGuiApplication();
  QImage png;
  ASSERT_TRUE(png.loadFromData(Read(pngPath), "PNG"));
  bool parsed = false;
  const std::vector<PolylinePoints> strokes = Polylines(Read(svgPath), "stroke", parsed);
  ASSERT_EQ(strokes.size(), 2u);
  QXmlStreamReader xml(Read(svgPath));
  while (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"svg") {
  }
  EXPECT_EQ(png.width(), xml.attributes().value("width").toInt());
  EXPECT_EQ(png.height(), xml.attributes().value("height").toInt());
  // Every point of the strokes is painted red on the picture.
  for (const PolylinePoints& s : strokes)
    for (std::size_t i = 0; i < s.x.size(); ++i)
      EXPECT_EQ(png.pixelColor(s.x[i], s.y[i]), QColor(255, 0, 0)) << s.x[i] << ',' << s.y[i];
}

TEST(DiagramCommand, ExitStatusesAsRunAndNothingWritten) {
  TempDir dir;
  const std::string out = dir.File("phases.svg");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errPart;
  };
  const std::vector<Case> cases = {
      {{"diagram", Sequencer, out}, 2, "Usage"},
      {{"diagram", Sequencer, dir.File("phases.jpg"), "step"}, 2, "phases.jpg"},
      {{"diagram", Sequencer, dir.File("phases"), "step"}, 2, ".svg"},
      {{"diagram", Sequencer, out, "jump"}, 2, "vorn-cli diagram : action invalide « jump »"},
      {{"diagram", Sequencer, out, "valve:9"}, 2, "valve:9"},
      {{"diagram", dir.File("absent.vrn"), out, "step"}, 1, "Fichier introuvable"},
      {{"diagram", Sequencer, dir.File("no/such/folder.svg"), "step"}, 1, "folder.svg"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args[2] + " " + (k.args.size() > 3 ? k.args[3] : ""));
    const CliResult r = RunCli(k.args);
    EXPECT_EQ(r.status, k.status);
    EXPECT_NE(r.err.find(k.errPart), std::string::npos) << r.err;
    EXPECT_TRUE(dir.Names().empty());
  }
}

}  // namespace
}  // namespace vorn::test
