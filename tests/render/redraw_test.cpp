/*
 * Draws small circuits and checks which figures come out, in what order, colour and place. The
 * tests fill the circuit's tables with the two helpers or the model's constructors, then call
 * DrawCircuit, DrawTextLabel or Redraw, which clears the drawing first. The recorded figures or
 * SVG lines are compared with expected values. Tables count their records from 1, while the
 * recorded lists count from 0. State and surface live through a whole test, so tests that loop
 * over cases clear the surface before each one.
 */
#include "render/redraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/constructors.h"
#include "render/primitives.h"
#include "render/svg_surface.h"
#include "support/recording_surface.h"

namespace vorn {
namespace {

using test::RecordingSurface;

// A template lets one helper fill both the power and the control line table. The vertices given
// must fit the record, as the loop has no bound of its own.
template <class LineTable>
CircuitLine& AddLine(LineTable& t, std::uint8_t state,
                     std::initializer_list<std::pair<float, float>> vertices) {
  CircuitLine& line = t.Append();
  // The reset gives the record a known content; the loop below needs the count to start from 0.
  line = CircuitLine{};
  line.state = state;
  for (const auto& [x, y] : vertices) {
    // The count is raised before the store, so vertices occupy 1 to vertexCount and slot 0 is left
    // alone.
    ++line.vertexCount;
    line.vertexX[line.vertexCount] = x;
    line.vertexY[line.vertexCount] = y;
  }
  return line;
}

// The characters are copied without a terminator, so length alone tells where the text ends. The
// text must fit in chars.
void AddLabel(Circuit& c, float x, float y, int size, const std::string& text) {
  TextLabel& l = c.textLabel.Append();
  l = TextLabel{};
  l.x = x;
  l.y = y;
  l.size = size;
  l.length = static_cast<std::uint8_t>(text.size());
  std::memcpy(l.chars, text.data(), text.size());
}

struct RedrawTest : ::testing::Test {
  Circuit c;
  RecordingSurface surface;
  DrawState d;
  void SetUp() override { d.DrawSurface = &surface; }
};

TEST_F(RedrawTest, EmptyCircuitIsClearedAndLeavesFontHeightTen) {
  // An unusual height is set beforehand, so that the 10 found at the end must come from Redraw.
  surface.SetFontHeight(33);
  Redraw(c, d, false);
  EXPECT_EQ(surface.lines.size(), 552u);  // rows 0 .. 551 of ClearDrawing
  EXPECT_TRUE(surface.polygons.empty());
  EXPECT_EQ(surface.fontHeight, 10);
}

// Only state 1 gets a colour, and black and white overrides it. Three vertices make two segments,
// both checked.
TEST_F(RedrawTest, PowerLineColourAndWidthByState) {
  const struct {
    std::uint8_t state;
    bool bw;
    Rgb colour;
  } cases[] = {
      {0, false, Black}, {1, false, Red}, {2, false, Black}, {3, false, Black}, {1, true, Black}};
  for (const auto& k : cases) {
    Circuit circuit;
    AddLine(circuit.powerLine, k.state, {{10, 10}, {50, 10}, {50, 40}});
    surface.Clear();
    DrawCircuit(circuit, d, k.bw);
    ASSERT_EQ(surface.lines.size(), 2u);
    for (const auto& l : surface.lines) {
      EXPECT_EQ(l.pen.colour, k.colour) << int(k.state) << k.bw;
      EXPECT_EQ(l.pen.width, 2);
    }
    // The pen has to return from 2 to 1, or figures drawn after a power line could come out thick
    // as well.
    EXPECT_EQ(surface.pen.width, 1);
    EXPECT_EQ(d.DrawColor, Black);
  }
}

TEST_F(RedrawTest, ControlLineColourByState) {
  const struct {
    std::uint8_t state;
    bool bw;
    Rgb colour;
  } cases[] = {{0, false, Black}, {1, false, Magenta}, {2, false, Grey}, {2, true, Black}};
  for (const auto& k : cases) {
    Circuit circuit;
    AddLine(circuit.controlLine, k.state, {{0, 0}, {0, 20}});
    surface.Clear();
    // The pen starts at width 1, so the check below shows that a control line is not given the 2
    // of a power line.
    surface.SetPenStyle(PenStyle::Solid, 1);
    DrawCircuit(circuit, d, k.bw);
    ASSERT_EQ(surface.lines.size(), 1u);
    EXPECT_EQ(surface.lines[0].pen.colour, k.colour);
    EXPECT_EQ(surface.lines[0].pen.width, 1);
    EXPECT_EQ(d.DrawColor, Black);
  }
}

TEST_F(RedrawTest, LineWithOneVertexDrawsNothing) {
  AddLine(c.powerLine, 1, {{10, 10}});
  AddLine(c.controlLine, 1, {{10, 10}});
  // This covers a count of 0 beside the power line's count of 1. Neither has a pair of vertices to
  // join, and a loop over count - 1 segments must cope with -1.
  c.controlLine[1].vertexCount = 0;
  DrawCircuit(c, d, false);
  EXPECT_TRUE(surface.lines.empty());
}

TEST_F(RedrawTest, DamagedVertexCountStaysInsideTheRecord) {
  AddLine(c.controlLine, 0, {{0, 0}, {1, 1}});
  // Drawing takes the count as MaxVertices at most, so reading stops at the last vertex. That many
  // points give one segment fewer, and the segments between vertices never filled in are drawn
  // too.
  c.controlLine[1].vertexCount = 500;
  DrawCircuit(c, d, false);
  EXPECT_EQ(surface.lines.size(), std::size_t(MaxVertices - 1));
}

TEST_F(RedrawTest, SuppliesAndJunctions) {
  d.ZoomFactor = 1.0f;
  AddPowerSource(c, 100, 100);
  AddControlSource(c, 200, 100);
  AddPowerJunction(c, 300, 100);
  AddControlJunction(c, 400, 100);
  DrawCircuit(c, d, false);

  ASSERT_EQ(surface.ellipses.size(), 2u);
  // The circle has radius 5 around the supply's point: 100 - 5 = 95 and 100 + 5 = 105.
  EXPECT_EQ(surface.ellipses[0].x1, 95);
  EXPECT_EQ(surface.ellipses[0].y1, 95);
  EXPECT_EQ(surface.ellipses[0].x2, 105);
  EXPECT_EQ(surface.ellipses[0].y2, 105);
  EXPECT_EQ(surface.ellipses[0].pen.colour, Red);
  EXPECT_EQ(surface.ellipses[1].pen.colour, Purple);

  // Supply dots (their centre 0.2 above the point), then control and power junctions.
  ASSERT_EQ(surface.polygons.size(), 4u);
  EXPECT_EQ(surface.polygons[0].brush.colour, Red);
  EXPECT_EQ(surface.polygons[0].points[0].y, 101);  // 100.8 → 101
  EXPECT_EQ(surface.polygons[0].points[2].y, 99);   // 98.8 → 99
  EXPECT_EQ(surface.polygons[1].brush.colour, Purple);
  EXPECT_EQ(surface.polygons[2].brush.colour, Purple);
  // The x identifies the junction: 400 - 1 = 399 is the control one, drawn first although the
  // power junction was added before it.
  EXPECT_EQ(surface.polygons[2].points[0].x, 399);
  EXPECT_EQ(surface.polygons[3].brush.colour, Red);
  EXPECT_EQ(surface.polygons[3].points[0].x, 299);

  surface.Clear();
  DrawCircuit(c, d, true);
  for (const auto& p : surface.polygons) EXPECT_EQ(p.brush.colour, Black);
  for (const auto& e : surface.ellipses) EXPECT_EQ(e.pen.colour, Black);
}

TEST_F(RedrawTest, TextLabelHeightsAndPositions) {
  // The heights fit 8 × size × zoom + 4, rounded: 8.8 + 4 = 12.8 gives 13, and 17.6 + 4 = 21.6
  // gives 22. The height left afterwards fits 8 × zoom whatever the label's size, 8.8 giving 9.
  const struct {
    float zoom;
    int size;
    int height;
    // The offset is taken off in circuit units and the result scaled: (60 - 16) × 1.1 = 48.4 gives
    // 48.
    int pixelX, pixelY;
    int heightAfter;
  } cases[] = {
      {1.1f, 1, 13, 55, 55, 9},  // top at 50 = 60 - 10
      {1.1f, 2, 22, 55, 48, 9},  // top at 44 = 60 - 16
      {1.0f, 1, 12, 50, 50, 8},
      {1.0f, 2, 20, 50, 44, 8},
  };
  for (const auto& k : cases) {
    Circuit circuit;
    AddLabel(circuit, 50, 60, k.size, "P1");
    d.ZoomFactor = k.zoom;
    surface.Clear();
    // Green shows that the label takes the caller's colour, while the state still ends up black.
    DrawTextLabel(circuit, d, 1, Green);
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.texts[0].height, k.height);
    EXPECT_EQ(surface.texts[0].x, k.pixelX);
    EXPECT_EQ(surface.texts[0].y, k.pixelY);
    EXPECT_EQ(surface.texts[0].colour, Green);
    EXPECT_EQ(surface.fontHeight, k.heightAfter);
    EXPECT_EQ(d.DrawColor, Black);
  }
}

TEST_F(RedrawTest, TextLabelPositionRoundsHalfToEven) {
  d.ZoomFactor = 1.0f;
  AddLabel(c, 12.5f, 24.5f, 1, "A");  // x 12.5 → 12; y 24.5 - 10 = 14.5 → 14
  AddLabel(c, 13.5f, 25.5f, 1, "B");  // x 13.5 → 14; y 15.5 → 16
  DrawTextLabel(c, d, 1, Black);
  DrawTextLabel(c, d, 2, Black);
  EXPECT_EQ(surface.texts[0].x, 12);
  EXPECT_EQ(surface.texts[0].y, 14);
  EXPECT_EQ(surface.texts[1].x, 14);
  EXPECT_EQ(surface.texts[1].y, 16);
}

TEST_F(RedrawTest, SvgTextLabels) {
  SvgSurface svg(surface);
  d.ZoomFactor = 1.0f;
  d.DrawSurface = &svg;
  AddLabel(c, 50, 60, 1, "P1");
  AddLabel(c, 50, 60, 2, "P1");
  AddPowerSource(c, 100, 100);
  DrawCircuit(c, d, true);
  // The supply adds one element, its circle, since its dot goes to the surface below. It comes
  // first though added last, which puts the labels at 1 and 2.
  ASSERT_EQ(svg.Lines().size(), 3u);
  // The SVG y is the label's top plus its font height: 50 + 12 = 62 here, and 44 + 20 = 64 for
  // size 2.
  EXPECT_EQ(svg.Lines()[1], "   <text x= \"50\" y= \"62\" style=\"font-size:12\">P1</text>");
  EXPECT_EQ(svg.Lines()[2], "   <text x= \"50\" y= \"64\" style=\"font-size:20\">P1</text>");
}

// The size field keeps whatever a file holds; the height it is drawn with is
// computed without wrapping and stays within what a surface can draw, on the
// screen and in the SVG, while ordinary sizes keep their exact heights.
TEST_F(RedrawTest, HugeLabelSizesDrawWithinRange) {
  constexpr int Limit = MaxFontHeight;
  const struct {
    // Size 249 gives 8 × 249 + 4 = 1996 and passes, while 250 gives 2004 and is cut to the limit.
    // Negative sizes keep their sign, -24 + 4 = -20, and are limited on their own side. The lowest
    // value is written as a subtraction because 2147483648 does not fit an int.
    std::int32_t size;
    float zoom;
    int height;  // asked of the surface
  } cases[] = {
      {2, 3.797f, 65},           {100, 1.0f, 804},    {249, 1.0f, 1996},
      {250, 1.0f, Limit},        {4096, 1.1f, Limit}, {2147483647, 1.0f, Limit},
      {2147483647, 1.1f, Limit}, {-3, 1.0f, -20},     {-2147483647 - 1, 1.0f, -Limit},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.size);
    Circuit circuit;
    AddLabel(circuit, 50, 60, k.size, "P1");
    d.ZoomFactor = k.zoom;
    // The round before left the state pointing at its own svgSurface, which no longer exists, so
    // the surface is set anew.
    d.DrawSurface = &surface;
    surface.Clear();
    DrawTextLabel(circuit, d, 1, Black);
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.texts[0].height, k.height);

    SvgSurface svgSurface(surface);
    d.ZoomFactor = 1.0f;
    d.DrawSurface = &svgSurface;
    DrawCircuit(circuit, d, true);
    ASSERT_EQ(svgSurface.Lines().size(), 1u);
    const std::string& svg = svgSurface.Lines()[0];
    const std::size_t at = svg.find("font-size:");
    ASSERT_NE(at, std::string::npos) << svg;
    // The searched text is 10 characters long, so the digits start there; stoi stops at the
    // closing quote.
    const int fontSize = std::stoi(svg.substr(at + 10));
    // This must hold for negative heights too, as the SVG writes the size without its sign.
    EXPECT_GT(fontSize, 0) << svg;
    EXPECT_LE(fontSize, Limit) << svg;
  }
}

TEST_F(RedrawTest, OrderOfTheTables) {
  // One of each simple kind, added in the opposite order of drawing.
  d.ZoomFactor = 1.0f;
  AddLabel(c, 0, 20, 1, "T");
  AddPowerJunction(c, 10, 10);
  AddControlJunction(c, 20, 10);
  AddControlSource(c, 30, 10);
  // The dot's centre is 0.2 higher, at 9.8, and its edges 10.8 and 8.8 round to the 11 and 9
  // expected below.
  AddPowerSource(c, 40, 10);
  AddLine(c.controlLine, 0, {{0, 50}, {5, 50}});
  AddLine(c.powerLine, 0, {{0, 60}, {5, 60}});
  DrawCircuit(c, d, false);

  std::vector<std::string> figures;
  // The recorder notes other calls too, so the word before the first space is used to keep the
  // four kinds that paint. LineTo gives only the end point, so a line shows up as its second
  // vertex.
  for (const std::string& call : surface.calls) {
    const std::string kind = call.substr(0, call.find(' '));
    if (kind == "LineTo" || kind == "Polygon" || kind == "Ellipse" || kind == "TextOut") {
      figures.push_back(call);
    }
  }
  const std::vector<std::string> expected = {
      "LineTo 5 60",                       // power line
      "LineTo 5 50",                       // control line
      "Ellipse 35 5 45 15",                // power supply
      "Polygon 39 11, 41 11, 41 9, 39 9",  // its dot
      "Ellipse 25 5 35 15",                // control supply
      "Polygon 29 11, 31 11, 31 9, 29 9",  // its dot
      "Polygon 19 11, 21 11, 21 9, 19 9",  // control junction
      "Polygon 9 11, 11 11, 11 9, 9 9",    // power junction
      "TextOut 0 10 T",                    // the label, last
  };
  // Comparing the whole list catches a figure that is missing, extra or out of place. The order
  // matters because later figures cover earlier ones where they overlap.
  EXPECT_EQ(figures, expected);
}

}  // namespace
}  // namespace vorn
