// The selection in the real window, with Qt's own mouse and key events: a
// rubber band over the left half of a lesson, then Delete, then Ctrl+Z.
#include <gtest/gtest.h>

#include <QTest>
#include <cstring>
#include <string>

#include "commands/selection_commands.h"
#include "edit/selection_ops.h"
#include "picture/raster_surface.h"
#include "shell/image_view.h"
#include "shell/main_window.h"
#include "support/gui_app.h"
#include "workspace/history.h"

namespace vorn {
namespace {

class SelectionWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureWidgetApplication(); }
};

bool SameBytes(const Circuit& a, const Circuit& b) {
  return std::memcmp(&a, &b, sizeof(Circuit)) == 0;
}

TEST_F(SelectionWindowTest, RubberBandThenDeleteThenUndo) {
  MainWindow w({std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn"});
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  Workspace& ws = w.workspace();
  const Circuit original = ws.circuit;
  const QImage before = w.Bitmap().Image().copy();

  // From an empty corner to the middle of the drawing's bottom edge.
  const float zoom = ws.draw.ZoomFactor;
  const QPoint from(1, 1);
  const QPoint to(static_cast<int>(DrawingWidth / 2 * zoom),
                  static_cast<int>(DrawingHeight * zoom) - 1);
  QTest::mousePress(w.Image(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(w.Image(), (from + to) / 2);
  QTest::mouseMove(w.Image(), to);
  QTest::mouseRelease(w.Image(), Qt::LeftButton, Qt::NoModifier, to);
  QApplication::processEvents();

  Selection expected;
  SelectInBand(ws, expected, {from.x(), from.y()}, {to.x(), to.y()});
  ASSERT_FALSE(expected.Empty());
  // The band and the highlight are not in the drawing's bitmap.
  EXPECT_EQ(w.Bitmap().Image(), before);
  EXPECT_TRUE(SameBytes(ws.circuit, original));

  QTest::keyClick(&w, Qt::Key_Delete);
  QApplication::processEvents();
  Circuit erased = original;
  DeleteSelection(erased, expected);
  EXPECT_TRUE(SameRecords(ws.circuit, erased));
  EXPECT_FALSE(ws.app.ToolActive);

  QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_TRUE(SameBytes(ws.circuit, original));

  // Nothing is selected now: Delete changes nothing.
  QTest::keyClick(&w, Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_TRUE(SameBytes(ws.circuit, original));
}

}  // namespace
}  // namespace vorn
