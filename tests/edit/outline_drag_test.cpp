#include "edit/outline_drag.h"

#include <QImage>
#include <string>
#include <vector>

#include "commands/menu_commands.h"
#include "edit/edit_fixture.h"
#include "picture/raster_surface.h"
#include "render/primitives.h"
#include "workspace/tool_mode.h"

namespace vorn {
namespace {

using test::EditTest;

class DragTest : public EditTest {
 protected:
  void PointerAt(int x, int y) {
    ws.input.MouseX = static_cast<std::int16_t>(x);
    ws.input.MouseY = static_cast<std::int16_t>(y);
  }
};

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
        outline::Text, pick::PowerSource, pick::Memory}) {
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

}  // namespace
}  // namespace vorn
