// The chart as an SVG document: it parses, it is the chart's size, and it holds
// the chart's figures by what they draw (squares, the initial step's inner
// square, bars, the link back up and its arrow, the joins, the tokens) and
// its texts as text, red where they do not parse, XML's characters escaped.
#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>
#include <map>
#include <string>
#include <vector>

#include "grafcet/chart_drawing.h"
#include "grafcet/chart_text.h"
#include "support/chart_fixtures.h"

namespace vorn {
namespace {

struct SvgElements {
  bool parsed = false;
  int width = 0, height = 0;
  std::map<std::string, int> count;                        // by element and class: "polyline.step"
  std::vector<std::pair<std::string, std::string>> texts;  // text and fill
};

SvgElements Read(const std::string& svg) {
  SvgElements out;
  QXmlStreamReader xml(QByteArray::fromStdString(svg));
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const std::string name = xml.name().toString().toStdString();
    const auto attribute = [&](const char* a) {
      return xml.attributes().value(QString::fromLatin1(a)).toString().toStdString();
    };
    if (name == "svg") {
      out.width = std::stoi(attribute("width"));
      out.height = std::stoi(attribute("height"));
    }
    ++out.count[name + "." + attribute("class")];
    if (name == "text") {
      const std::string fill = attribute("fill");
      out.texts.emplace_back(xml.readElementText().toStdString(), fill);
    }
  }
  out.parsed = !xml.hasError();
  return out;
}

TEST(ChartSvg, AParallelSequenceByItsFiguresAndTexts) {
  const Grafcet g = test::ParallelChart();
  GrafcetRunState run;
  run.active[2] = 1;
  GrafcetProblems problems;
  problems.receptivity[3] = "« . » attendu";
  const std::string svg = GrafcetSvgBytes({&g, &problems, &run});
  const SvgElements e = Read(svg);
  ASSERT_TRUE(e.parsed) << svg;
  const GrafcetLayout layout = LayOutGrafcet(g, problems);
  EXPECT_EQ(e.width, layout.width);
  EXPECT_EQ(e.height, layout.height);
  // Nine links down, and the short ones from the parallel lines to their bars.
  const std::map<std::string, int> expected = {{"svg.", 1},
                                               {"title.", 1},
                                               {"rect.", 1},
                                               {"polyline.step", 5},
                                               {"polyline.initial", 1},
                                               {"polygon.transition", 4},
                                               {"polyline.link", 11},
                                               {"polyline.link-up", 1},
                                               {"polygon.arrow", 1},
                                               {"polyline.parallel", 4},
                                               {"polyline.action", 4},
                                               {"polyline.action-link", 4},
                                               {"circle.token", 1},
                                               {"text.step-number", 5},
                                               {"text.transition-number", 4},
                                               {"text.receptivity", 4},
                                               {"text.action-text", 4},
                                               {"text.problem", 1}};
  EXPECT_EQ(e.count, expected);
  const auto has = [&](const std::string& text, const std::string& fill) {
    return std::find(e.texts.begin(), e.texts.end(), std::make_pair(text, fill)) != e.texts.end();
  };
  EXPECT_TRUE(has("(1)", "#000000"));
  EXPECT_TRUE(has("A+", "#000000"));
  EXPECT_TRUE(has("a0.b1", "#ff0000"));
  EXPECT_TRUE(has("« . » attendu", "#ff0000")) << "UTF-8 in the file";
}

TEST(ChartSvg, XmlCharactersAreEscapedAndTheEdgesAreFigures) {
  Grafcet g;
  test::ChartBuilder(g)
      .InitialStep(0, {"M1 := 1 si a<b & \"c\""})
      .Transition(1, {0}, {0},
                  "\xE2\x86\x93"
                  "a&b");
  const SvgElements e = Read(GrafcetSvgBytes({&g, nullptr, nullptr}));
  ASSERT_TRUE(e.parsed);
  EXPECT_EQ(e.texts[1].first, "M1 := 1 si a<b & \"c\"");
  EXPECT_EQ(e.texts[3].first, "a&b");
  EXPECT_EQ(e.count.at("polyline.edge"), 1);
  EXPECT_EQ(e.count.at("polygon.edge"), 1);
}

TEST(ChartSvg, AnEmptyChartIsAnEmptyDocument) {
  const Grafcet g;
  const SvgElements e = Read(GrafcetSvgBytes({&g, nullptr, nullptr}));
  ASSERT_TRUE(e.parsed);
  EXPECT_EQ(e.width, 0);
  EXPECT_EQ(e.count.size(), 3u) << "svg, title and background";
}

}  // namespace
}  // namespace vorn
