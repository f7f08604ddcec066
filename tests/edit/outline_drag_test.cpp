#include "edit/outline_drag.h"

#include <QImage>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "commands/menu_commands.h"
#include "edit/edit_fixture.h"
#include "picture/raster_surface.h"
#include "render/primitives.h"
#include "render/redraw.h"
#include "workspace/tool_mode.h"

namespace vorn {
namespace {

using test::EditTest;

class DragTest : public EditTest {
 protected:
  // Sets the position where the first outline appears, before any queued event is handled. It must
  // therefore be called ahead of DragOutline.
  void PointerAt(int x, int y) {
    ws.input.MouseX = static_cast<std::int16_t>(x);
    ws.input.MouseY = static_cast<std::int16_t>(y);
  }
};

// With zoom 1.1, pointer (200, 100) puts the centre at (220, 110), and the arms reach 22 either
// side. The result still holds the unscaled pointer.
TEST_F(DragTest, CrossIsDrawnAtThePointerTimesTheZoomAndThePointerIsReturned) {
  ws.draw.ZoomFactor = 1.1f;
  PointerAt(200, 100);
  host.Down(200, 100);
  EXPECT_EQ(DragOutline(ws, outline::Text), (DragResult{200, 100, outline::Text}));

  // Drawn once, erased once, both inverted.
  ASSERT_EQ(surface.lines.size(), 4u);
  const test::DrawnLine& across = surface.lines[0];
  const test::DrawnLine& down = surface.lines[1];
  EXPECT_EQ(across.from.x, 198);
  EXPECT_EQ(across.to.x, 242);
  EXPECT_EQ(across.from.y, 110);
  EXPECT_EQ(across.to.y, 110);
  EXPECT_EQ(down.from.x, 220);
  EXPECT_EQ(down.to.x, 220);
  EXPECT_EQ(down.from.y, 88);
  EXPECT_EQ(down.to.y, 132);
  for (const test::DrawnLine& l : surface.lines) {
    EXPECT_EQ(l.pen.mode, PenMode::Invert);
    EXPECT_EQ(l.pen.colour, Black);
  }
  // The pen must leave inverting mode, or later drawing would invert the picture instead of
  // painting it.
  EXPECT_EQ(surface.pen.mode, PenMode::Copy);
  EXPECT_EQ(host.cursors, (std::vector<CursorShape>{CursorShape::Hidden, CursorShape::Arrow}));
}

// A finger is where it acts: at zoom 1.1 its pixel is divided by the zoom,
// from the place it last touched as the drag begins to the place it puts the
// outline down, and the drawing under it, which compares pixels, has the
// pixel back once the drag is over.
TEST_F(DragTest, AFingersPixelIsDividedByTheZoomSoTheCrossIsUnderIt) {
  ws.draw.ZoomFactor = 1.1f;
  OnMouseDown(ws.input, MouseButton::Left, 110, 55, PointerKind::Finger);
  OnMouseUp(ws.input, MouseButton::Left);
  host.Move(221, 111, PointerKind::Finger).Touch(220, 110);
  EXPECT_EQ(DragOutline(ws, outline::Text), (DragResult{200, 100, outline::Text}));
  // Drawn at (100, 50) where the drag began, then at (201, 101), each time
  // centred on the finger's pixel, and erased.
  ASSERT_EQ(surface.lines.size(), 8u);
  EXPECT_EQ(surface.lines[1].from.x, 110);
  EXPECT_EQ(surface.lines[0].from.y, 55);
  EXPECT_EQ(surface.lines[5].from.x, 221);
  EXPECT_EQ(surface.lines[4].from.y, 111);
  EXPECT_EQ(ws.input.MouseX, 220);
  EXPECT_EQ(ws.input.MouseY, 110);
}

// The closing click is at the position of the last move, so it adds no fourth place: 5 segments x
// 2 passes x 3 places = 30. Indices 0 to 4 draw at the first place, 5 to 9 erase there, and 10
// starts the second.
TEST_F(DragTest, EachMovementErasesTheOutlineAndDrawsItAtTheNewPlace) {
  PointerAt(100, 100);
  host.Move(150, 120).Move(160, 130).Click(160, 130);
  EXPECT_EQ(DragOutline(ws, outline::Cylinder), (DragResult{160, 130, outline::Cylinder}));
  // Cylinder outline: 5 segments, drawn and erased at each of the three places.
  ASSERT_EQ(surface.lines.size(), 30u);
  EXPECT_EQ(surface.lines[5].from.x, 100);   // the erasure at the first place
  EXPECT_EQ(surface.lines[10].from.x, 150);  // drawn at the second place
  EXPECT_EQ(surface.lines[10].from.y, 141);
  EXPECT_EQ(surface.lines[29].from.x, 168);  // the last stub, X + 8 at the last place
}

// The 19 replaces the outline kind in the result. The right click brings its own position (70,
// 80), while Escape and EndTool carry none, so the last move's (50, 60) is returned.
TEST_F(DragTest, CancelGivesNineteenAndTheCurrentPointer) {
  struct Case {
    std::string name;
    std::function<void()> cancel;
    DragResult expected;
  };
  const std::vector<Case> cases = {
      {"right click", [&] { host.Down(70, 80, MouseButton::Right); }, {70, 80, 19}},
      {"Escape", [&] { host.Escape(); }, {50, 60, 19}},
      {"Retour", [&] { host.Do([&] { EndTool(ws); }); }, {50, 60, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointerAt(0, 0);
    host.Move(50, 60);
    c.cancel();
    EXPECT_EQ(DragOutline(ws, outline::Valve), c.expected);
    EXPECT_EQ(host.cursors.back(), CursorShape::Arrow);
    EXPECT_EQ(ws.draw.DrawColor, Black);
  }
}

// Whatever the outline, drawing it twice gives the picture back, also over
// coloured drawing, and between the two it is visible.
TEST_F(DragTest, OutlinesLeaveTheBitmapAsItWasOverAnyPicture) {
  RasterSurface bitmap;
  QImage& image = bitmap.Image();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0xFF));
  const QImage original = image.copy();
  ws.draw.DrawSurface = &bitmap;
  ws.draw.ZoomFactor = 1.1f;

  for (const std::uint8_t kind :
       {outline::Cylinder, outline::Valve, outline::ControlElement, outline::LogicCell,
        outline::Text, pick::PowerSource, pick::Memory, outline::Timer, outline::Counter,
        outline::FlowControl}) {
    SCOPED_TRACE("outline kind " + std::to_string(kind));
    PointerAt(300, 200);
    int changedWhileShown = 0;
    host.Do([&] {
          for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
              changedWhileShown += image.pixel(x, y) != original.pixel(x, y);
        })
        .Move(317, 229)
        .Click(317, 229);
    EXPECT_EQ(DragOutline(ws, kind).kind, kind);
    EXPECT_GT(changedWhileShown, 40);
    EXPECT_TRUE(image == original);
  }
}

struct Box {
  int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
  void Add(Pixel p) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  bool operator==(const Box&) const = default;
};

Box BoxOf(const std::vector<test::DrawnLine>& lines) {
  Box b;
  for (const test::DrawnLine& l : lines) b.Add(l.from), b.Add(l.to);
  return b;
}

// A part of the library's own shows an outline of its own size: the box of
// its symbol, ports included, whichever way it is placed or moved.
TEST_F(DragTest, TheNewPartsOutlinesSpanTheirSymbols) {
  struct Case {
    const char* name;
    std::function<void(Circuit&)> add;
    std::uint8_t kind;  // the pick kind of its table
    std::uint8_t outline;
    std::function<void(const Circuit&, DrawState&)> draw;
  };
  const std::vector<Case> cases = {
      {"on-delay timer",
       [](Circuit& c) { AddControlElement(c, elementkind::OnDelayTimer, 1, 300, 200); },
       pick::ControlElement, outline::Timer,
       [](const Circuit& c, DrawState& d) { DrawControlElement(c, d, 1, Black, false); }},
      {"off-delay timer",
       [](Circuit& c) { AddControlElement(c, elementkind::OffDelayTimer, 1, 300, 200); },
       pick::ControlElement, outline::Timer,
       [](const Circuit& c, DrawState& d) { DrawControlElement(c, d, 1, Black, false); }},
      {"counter", [](Circuit& c) { AddCounter(c, 300, 200); }, pick::Memory, outline::Counter,
       [](const Circuit& c, DrawState& d) { DrawMemory(c, d, 1, Black, true); }},
      {"flow control", [](Circuit& c) { AddFlowControl(c, 300, 200); }, pick::Valve,
       outline::FlowControl,
       [](const Circuit& c, DrawState& d) { DrawValve(c, d, 1, Black, true); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetCircuit(ws.circuit);
    k.add(ws.circuit);
    EXPECT_EQ(OutlineOfPart(ws.circuit, k.kind, 1), k.outline);
    test::RecordingSurface symbol;
    DrawState d{1.0f, &symbol, Black};
    k.draw(ws.circuit, d);

    surface.Clear();
    PointerAt(300, 200);
    host.Click(300, 200);
    EXPECT_EQ(DragOutline(ws, k.outline).kind, k.outline);
    ASSERT_FALSE(surface.lines.empty());
    EXPECT_EQ(BoxOf(surface.lines), BoxOf(symbol.lines));
  }
  // Today's parts keep theirs.
  ResetCircuit(ws.circuit);
  AddMemory(ws.circuit, 1, 0, 0);
  AddValve(ws.circuit, valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 0, 0, 1);
  AddControlElement(ws.circuit, elementkind::AndCell, 1, 0, 0);
  AddControlElement(ws.circuit, elementkind::RollerSwitch, 1, 0, 0);
  EXPECT_EQ(OutlineOfPart(ws.circuit, pick::Memory, 1), pick::Memory);
  EXPECT_EQ(OutlineOfPart(ws.circuit, pick::Valve, 1), outline::Valve);
  EXPECT_EQ(OutlineOfPart(ws.circuit, pick::ControlElement, 1), outline::LogicCell);
  EXPECT_EQ(OutlineOfPart(ws.circuit, pick::ControlElement, 2), outline::ControlElement);
}

}  // namespace
}  // namespace vorn
