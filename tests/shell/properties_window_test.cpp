// The properties dialog in the real main window: a double click of the mouse
// or a long press of a finger on a part opens "Propriétés", the name typed
// there shows beside the part in the drawing, and Ctrl+Z takes it back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointingDevice>
#include <QTest>
#include <QTimer>
#include <memory>

#include "model/constructors.h"
#include "model/part_names.h"
#include "picture/raster_surface.h"
#include "render/pixel_rounding.h"
#include "render/redraw.h"
#include "shell/image_view.h"
#include "shell/main_window.h"
#include "support/gui_app.h"
#include "support/modal_answer.h"

namespace vorn {
namespace {

class PropertiesWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureWidgetApplication(); }

  PropertiesWindowTest() {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    AddCylinder(ws.circuit, cylinderkind::DoubleActing, 200, 150);
    AddControlElement(ws.circuit, elementkind::PushButton, 1, 120, 350);
    ws.history.Start(ws.circuit);
    Redraw(ws.circuit, ws.draw, false);
  }

  // The pixel of the point (x, y) of the circuit.
  QPoint At(float x, float y) const {
    return {ToPixel(x, ws.draw.ZoomFactor), ToPixel(y, ws.draw.ZoomFactor)};
  }
  // Dark pixels of the drawing in the box of circuit units.
  int Ink(float left, float top, float right, float bottom) {
    const QImage& image = window.Bitmap().Image();
    int n = 0;
    for (int y = At(0, top).y(); y < At(0, bottom).y(); ++y)
      for (int x = At(left, 0).x(); x < At(right, 0).x(); ++x) n += qGray(image.pixel(x, y)) < 128;
    return n;
  }
  int CylinderNameInk() { return Ink(200, 118, 240, 128); }

  // A double click as a window system gives it: QTest's leaves out the last
  // release, after which the window acts.
  void DoubleClick(QPoint at) {
    QTest::mouseDClick(window.Image(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(window.Image(), Qt::LeftButton, Qt::NoModifier, at);
  }

  // Types `name` into the next properties dialog and presses `button`;
  // what the dialog showed is kept.
  void AnswerWith(const QString& name, const QString& button) {
    test::WhenModalShows([this, name, button](QWidget* modal) {
      QTimer::singleShot(0, modal, [this, modal, name, button] {
        caption = modal->windowTitle();
        auto* form = modal->findChild<QFormLayout*>();
        auto* edit = modal->findChild<QLineEdit*>();
        if (!form || !edit) {
          ADD_FAILURE() << "no form with a line of text";
          modal->close();
          return;
        }
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(edit))) prompt = label->text();
        buttons.clear();
        for (QAbstractButton* b : modal->findChild<QDialogButtonBox*>()->buttons())
          buttons << b->text();
        edit->selectAll();
        // QTest types only ASCII keys; a letter of a French keyboard comes
        // as a key with its text.
        for (const QChar ch : name) {
          if (ch.unicode() < 0x80) {
            QTest::keyClicks(edit, QString(ch));
          } else {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &key);
          }
        }
        for (QAbstractButton* b : modal->findChild<QDialogButtonBox*>()->buttons())
          if (b->text() == button) b->click();
      });
    });
  }

  MainWindow window{{}};
  Workspace& ws = window.workspace();
  QString caption, prompt;
  QStringList buttons;
};

TEST_F(PropertiesWindowTest, ADoubleClickNamesThePartAndTheDrawingShowsIt) {
  ASSERT_EQ(CylinderNameInk(), 0);
  AnswerWith("Vérin A", "OK");
  DoubleClick(At(200, 150));
  EXPECT_TRUE(QTest::qWaitFor(
      [this] { return !PartNameOf(ws.circuit, table::Cylinder, 1).empty(); }, 3000));

  EXPECT_EQ(caption, "Propriétés");
  EXPECT_EQ(prompt, "Nom :");
  EXPECT_EQ(buttons, (QStringList{"OK", "Annuler"}));
  EXPECT_EQ(PartNameUtf8(ws.circuit, table::Cylinder, 1), "Vérin A");
  EXPECT_TRUE(ws.app.CircuitModified);
  EXPECT_GT(CylinderNameInk(), 20) << "the name above the cylinder";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(ws.app.ToolActive);

  // "Annuler" changes nothing; Ctrl+Z takes the name away.
  AnswerWith("Autre", "Annuler");
  DoubleClick(At(200, 150));
  QTest::qWait(50);
  EXPECT_EQ(PartNameUtf8(ws.circuit, table::Cylinder, 1), "Vérin A");
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(PartNameUtf8(ws.circuit, table::Cylinder, 1), "");
  EXPECT_EQ(CylinderNameInk(), 0);
}

TEST_F(PropertiesWindowTest, AFingerHeldStillOpensThePropertiesAndATapDoesNot) {
  const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
  const QPoint button = At(120, 350);
  // A tap on the cylinder: no dialog. (Elsewhere than the button, so that
  // the next press is no double tap.)
  const QPoint cylinder = At(200, 150);
  QTest::touchEvent(window.Image(), touchScreen.get()).press(0, cylinder, window.Image());
  QTest::touchEvent(window.Image(), touchScreen.get()).release(0, cylinder, window.Image());
  QTest::qWait(700);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  AnswerWith("Marche", "OK");
  QTest::touchEvent(window.Image(), touchScreen.get()).press(0, button, window.Image());
  EXPECT_TRUE(QTest::qWaitFor(
      [this] { return !PartNameOf(ws.circuit, table::ControlElement, 1).empty(); }, 3000));
  QTest::touchEvent(window.Image(), touchScreen.get()).release(0, button, window.Image());
  EXPECT_EQ(PartNameUtf8(ws.circuit, table::ControlElement, 1), "Marche");
  EXPECT_FALSE(ws.input.LeftButton);
  EXPECT_GT(Ink(60, 338, 104, 346), 20) << "the name left of the button's head";
}

}  // namespace
}  // namespace vorn
