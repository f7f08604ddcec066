// vorn-cli diagram: the displacement-step diagram of a run as SVG or PNG. The
// SVG parses and holds one stroke polyline per cylinder that follows its
// record; the PNG is the same drawing; bad arguments write nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"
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
