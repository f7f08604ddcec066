// Run mode animates the symbols one by one, in white and then in black; the
// names beside them stay as the full redraw draws them, neither erased nor
// drawn elsewhere.
#include <gtest/gtest.h>

#include <QImage>

#include "model/cylinder_geometry.h"
#include "model/part_names.h"
#include "picture/raster_surface.h"
#include "render/redraw.h"
#include "run/run_mode_fixture.h"
#include "support/gui_app.h"

namespace vorn::test {
namespace {

class RunNamesTest : public RunModeTest {
 protected:
  RunNamesTest() { EnsureGuiApplication(); }
};

TEST_F(RunNamesTest, AnimatedPartsKeepTheirNamesAsTheFullRedrawDrawsThem) {
  BuildExample();
  ASSERT_EQ(SetPartName(c, table::ControlElement, button, "Marche"), std::nullopt);
  ASSERT_EQ(SetPartName(c, table::Valve, valve, "1V1"), std::nullopt);
  ASSERT_EQ(SetPartName(c, table::Cylinder, cylinder, "1A"), std::nullopt);
  RasterSurface screen;
  d.DrawSurface = &screen;
  Redraw(c, d, false);

  // The button pressed, then a step: the valve switches, the cylinder goes
  // out, the button comes back, and each is drawn again in place.
  bool compared = false;
  ClickElement(button);
  ClickClock();
  Then([&] {
    ASSERT_NE(c.cylinder[cylinder].position, RodInPosition);
    RasterSurface whole;
    DrawState fresh = d;
    fresh.DrawSurface = &whole;
    Redraw(c, fresh, false);
    // The boxes of the three names, as the full redraw draws them.
    const QImage& shown = screen.Image();
    const QImage& expected = whole.Image();
    const auto box = [&](float left, float top, float right, float bottom) {
      const QRect r(ToPixel(left, d.ZoomFactor), ToPixel(top, d.ZoomFactor),
                    ToPixel(right - left, d.ZoomFactor), ToPixel(bottom - top, d.ZoomFactor));
      EXPECT_EQ(shown.copy(r), expected.copy(r)) << r.x() << "," << r.y();
      int ink = 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ink += expected.pixel(x, y) != 0xFFFFFFFFu;
      EXPECT_GT(ink, 10) << "a name is drawn in " << r.x() << "," << r.y();
    };
    const Cylinder& cyl = c.cylinder[cylinder];
    box(cyl.x, cyl.y - 32, cyl.x + 20, cyl.y - 21);
    const Valve& v = c.valve[valve];
    box(v.x, v.y - 32, v.x + 20, v.y - 21);
    const ControlElement& e = c.controlElement[button];
    box(e.x - 16 - 30, e.y - 13, e.x - 16, e.y - 3);
    compared = true;
  });
  RightPress();
  RunMode(ws);
  EXPECT_TRUE(compared);
}

}  // namespace
}  // namespace vorn::test
