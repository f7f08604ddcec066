// The properties dialog in the real main window: a double click of the mouse
// or a long press of a finger on a part opens "Propriétés", the name typed
// there shows beside the part in the drawing, and Ctrl+Z takes it back; a
// timer's delay out of range is refused over the dialog, which stays open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointingDevice>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "model/constructors.h"
#include "model/part_names.h"
#include "model/part_settings.h"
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

// Calls `answer` with the next modal widget other than `open` once it shows.
void WhenAnotherModalShows(QWidget* open, std::function<void(QWidget*)> answer) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, open, answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == open) return;
    poll->stop();
    poll->deleteLater();
    answer(modal);
  });
  poll->start(10);
}

TEST_F(PropertiesWindowTest, ATimersDelayOutOfRangeIsRefusedOverTheOpenDialogThenSet) {
  AddControlElement(ws.circuit, elementkind::OnDelayTimer, 1, 420, 300);
  ws.history.Start(ws.circuit);
  Redraw(ws.circuit, ws.draw, false);
  const auto delay = [this] { return SettingsOfPart(ws.circuit, table::ControlElement, 2)->value; };
  ASSERT_EQ(delay(), 5);

  struct Refusal {
    QString text, caption;
    bool dialogShown;
    QString typed;
  };
  std::vector<Refusal> refusals;
  QStringList prompts, values;
  test::WhenModalShows([&](QWidget* dialog) {
    QTimer::singleShot(0, dialog, [&, dialog] {
      auto* form = dialog->findChild<QFormLayout*>();
      const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
      QPushButton* ok = nullptr;
      for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons())
        if (b->text() == "OK") ok = qobject_cast<QPushButton*>(b);
      if (!form || edits.size() != 2 || !ok) {
        ADD_FAILURE() << "no form with two lines of text and OK";
        dialog->close();
        return;
      }
      for (QLineEdit* edit : edits) {
        values << edit->text();
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(edit)))
          prompts << label->text();
      }
      QLineEdit* setting = edits[1];
      for (const char* typed : {"0", "100", "7"}) {
        setting->selectAll();
        QTest::keyClicks(setting, typed);
        WhenAnotherModalShows(dialog, [&, dialog, setting](QWidget* message) {
          auto* box = qobject_cast<QMessageBox*>(message);
          refusals.push_back({box ? box->text() : QString(), message->windowTitle(),
                              dialog->isVisible(), setting->text()});
          message->close();
        });
        // Returns once the refusal, if any, is closed.
        QTest::keyClick(setting, Qt::Key_Return);
      }
    });
  });
  DoubleClick(At(420, 300));
  EXPECT_TRUE(QTest::qWaitFor([&] { return delay() == 7; }, 3000));

  EXPECT_EQ(prompts, (QStringList{"Nom :", "Temporisation (pas) :"}));
  EXPECT_EQ(values, (QStringList{"", "5"}));
  ASSERT_EQ(refusals.size(), 2u);
  for (std::size_t i = 0; i < refusals.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(refusals[i].text, "Valeur refusée : la temporisation va de 1 à 99.");
    EXPECT_EQ(refusals[i].caption, "(pas) Vorn");
    EXPECT_TRUE(refusals[i].dialogShown) << "the dialog stays open under the message";
    EXPECT_EQ(refusals[i].typed, i == 0 ? "0" : "100");
  }
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(ws.app.ToolActive);
  EXPECT_EQ(ws.history.UndoableSteps(), 1);
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(delay(), 5);
  EXPECT_EQ(window.StatusPanel()->text(), "Annulé : propriétés");
}

}  // namespace
}  // namespace vorn
