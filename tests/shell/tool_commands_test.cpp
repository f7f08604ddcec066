// The tool commands in the real main window: the menu is clicked, the tool's
// loop waits inside the click, and the events that drive it are posted
// beforehand from timers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>

#include "clock/clock.h"
#include "commands/command_table.h"
#include "commands/history_commands.h"
#include "model/constructors.h"
#include "render/primitives.h"
#include "shell/image_view.h"
#include "shell/main_window.h"
#include "support/circuit_fixtures.h"
#include "support/gui_app.h"
#include "support/temp_dir.h"
#include "workspace/tool_mode.h"

namespace vorn {
namespace {

// Drives tools in a shown main window and checks what they leave in the circuit, the menu and the
// status line. A tool's loop runs inside the call that starts it, so a test first arms its timers,
// dialog answers and posted clicks, then starts the tool, and reads the results once that call has
// returned. The callbacks hand their findings back through locals captured by reference, and the
// fixture ends a tool that is still running after its time limit. The captions below also fix the
// order in which EnabledItems reports them.
const QStringList GatedItems = {"Fichier",
                                "Nouveau Composant",
                                "Texte",
                                "Effacer",
                                "Déplacer",
                                "Circuit de Puissance",
                                "Circuit de Commande",
                                "Exécuter",
                                "Loupe + ",
                                "Loupe -",
                                "Gauche",
                                "Droite",
                                "Dessus",
                                "Dessous",
                                "A propos"};

class ToolCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureWidgetApplication(); }

  ToolCommandTest() {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A tool that never ends would hang the test: end it after a while and fail.
    QTimer::singleShot(10000, &window, [this] {
      // The window is the timer's context object, so a test that finishes sooner destroys the
      // timer along with the window.
      if (!window.workspace().app.ToolActive) return;
      ADD_FAILURE() << "the tool was still running after 10 s";
      // The tool's loop takes this flag for a right click and returns, so the test fails and ends
      // instead of blocking the ones after it.
      window.workspace().input.RightButton = true;
    });
  }

  // Matches the whole caption, spaces included: "Loupe + " ends in a space and "Loupe -" does not.
  // Only the top level of the menu bar is searched, not the menus below it.
  QAction* Item(const QString& caption) {
    for (QAction* a : window.menuBar()->actions())
      if (a->text() == caption) return a;
    ADD_FAILURE() << "no menu item " << caption.toStdString();
    return nullptr;
  }

  // Clicks a top-level item of the menu bar; a tool runs until it returns.
  void ClickMenu(const QString& caption) {
    // The ASSERT below leaves only this helper, not the test that called it.
    QAction* action = Item(caption);
    ASSERT_NE(action, nullptr);
    const QPoint at = window.menuBar()->actionGeometry(action).center();
    QTest::mouseClick(window.menuBar(), Qt::LeftButton, Qt::NoModifier, at);
  }

  // The captions of the gated items that are enabled, then "Retour" if it is.
  QStringList EnabledItems() {
    QStringList enabled;
    for (const QString& caption : GatedItems)
      if (Item(caption)->isEnabled()) enabled << caption;
    if (Item("Retour")->isEnabled()) enabled << "Retour";
    return enabled;
  }

  // Calls `answer` with the next modal dialog of type D once it shows.
  template <class D>
  static void WhenShown(std::function<void(D*)> answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
      if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
        // Stopped before answering: the answer may run an event loop of its own, where another
        // tick would answer the same dialog twice.
        poll->stop();
        poll->deleteLater();
        answer(dialog);
      }
    });
    poll->start(10);
  }

  static void ClickButton(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
      if (b->text() == text) return b->click();
    ADD_FAILURE() << "no button " << text.toStdString();
    // Without the wanted button the box is still closed, otherwise its modal loop would never
    // return to the test.
    box->reject();
  }

  // A quick click: its press and its release are queued together, so the
  // next wait processes both in one batch.
  void PostTap(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    ImageView* image = window.Image();
    const QPointF local(at), global(image->mapToGlobal(at));
    // The events are created with new because postEvent takes ownership of them and the queue
    // deletes them after delivery. The press lists its button among those held down, while the
    // release lists none.
    QCoreApplication::postEvent(image, new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                       button, button, Qt::NoModifier));
    QCoreApplication::postEvent(image, new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                       button, Qt::NoButton, Qt::NoModifier));
  }

  MainWindow window{{}};
  // Refers into `window`, so it has to be declared after it.
  Workspace& ws = window.workspace();
};

TEST_F(ToolCommandTest, TexteGatesTheMenuWhileItWaitsAndEscapeEndsIt) {
  QStringList enabledDuringTool;
  QString statusDuringTool;
  Qt::CursorShape cursorDuringTool = Qt::ArrowCursor;
  // Fires inside the tool's loop, so it sees the menu, the status line and the cursor as the
  // waiting tool has set them. Escape comes last because it ends that state.
  QTimer::singleShot(50, &window, [&] {
    enabledDuringTool = EnabledItems();
    statusDuringTool = window.StatusPanel()->text();
    cursorDuringTool = window.Image()->cursor().shape();
    QTest::mouseMove(window.Image(), QPoint(200, 150));
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  ClickMenu("Texte");

  EXPECT_EQ(enabledDuringTool, QStringList{"Retour"});
  EXPECT_EQ(statusDuringTool, "<Texte>  Position du texte ? , bouton droit = retour");
  EXPECT_EQ(cursorDuringTool, Qt::BlankCursor);
  EXPECT_FALSE(ws.app.ToolActive);
  // Escape gives up the tool without placing a text.
  EXPECT_EQ(ws.circuit.textLabel.count, 0);
  EXPECT_EQ(EnabledItems(), GatedItems);
  EXPECT_EQ(window.StatusPanel()->text(), "Vorn");
  EXPECT_EQ(window.Image()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ToolCommandTest, TexteAsksForTheTextAndTheHeightInFrenchDialogs) {
  QString caption, prompt;
  QStringList buttons;
  QTimer::singleShot(50, &window, [&] {
    WhenShown<QInputDialog>([&](QInputDialog* d) {
      caption = d->windowTitle();
      prompt = d->labelText();
      // Armed before the input dialog is accepted, since the message box with the height question
      // follows from that acceptance.
      WhenShown<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        ClickButton(box, "Oui");
      });
      d->setTextValue("Vérin A+");
      d->accept();
    });
    // Press and release come in separate batches, as from a real mouse.
    QTest::mousePress(window.Image(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 80));
    QTimer::singleShot(20, &window, [&] {
      QTest::mouseRelease(window.Image(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 80));
    });
  });
  ClickMenu("Texte");

  EXPECT_EQ(caption, "Vorn");
  EXPECT_EQ(prompt, "Entrez le texte : ");
  // Sorted because the order of buttons in a message box depends on the platform's style.
  buttons.sort();
  EXPECT_EQ(buttons, QStringList({"Annuler", "Non", "Oui"}));
  ASSERT_EQ(ws.circuit.textLabel.count, 1);
  const TextLabel& label = ws.circuit.textLabel[1];
  // The é typed in the dialog is one byte, E9, in the circuit. The escape ends at the "r", which
  // is not a hexadecimal digit.
  EXPECT_EQ(LabelText(label), "V\xE9rin A+");
  EXPECT_EQ(label.x, 120.0f);
  EXPECT_EQ(label.y, 80.0f);
  EXPECT_EQ(label.size, 2);
  EXPECT_TRUE(ws.app.CircuitModified);
  EXPECT_EQ(EnabledItems(), GatedItems);
}

TEST_F(ToolCommandTest, PowerLinesWithoutSupplyShowTheWarningBox) {
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList enabledDuringBox;
  // The circuit is empty, so the tool finds no power supply and shows its box at once; the answer
  // has to be waiting before the click.
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    caption = box->windowTitle();
    text = box->text();
    icon = box->icon();
    enabledDuringBox = EnabledItems();
    box->accept();
  });
  ClickMenu("Circuit de Puissance");

  EXPECT_EQ(caption, " (pas) Vorn");
  EXPECT_EQ(text, "Il n'y a pas d'alimentation de puissance (rouge)");
  EXPECT_EQ(icon, QMessageBox::Warning);
  // The menu is already gated while the warning is up, and the check of GatedItems at the end
  // shows that this early exit opens it again.
  EXPECT_EQ(enabledDuringBox, QStringList{"Retour"});
  EXPECT_FALSE(window.workspace().app.CircuitModified);
  EXPECT_EQ(EnabledItems(), GatedItems);
}

TEST_F(ToolCommandTest, TheSharedWaitCountsAPressWhoseReleaseCameInTheSameBatch) {
  const struct {
    Qt::MouseButton button;
    bool left, right;
  } cases[] = {{Qt::LeftButton, true, false}, {Qt::RightButton, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Queued before the wait starts, so the button is already up again when WaitForInput looks.
    // The press must still be reported, and the second round must not see the left button of the
    // first.
    PostTap({40, 30}, c.button);
    EnterToolMode(ws);
    WaitForInput(ws);
    EXPECT_EQ(ws.input.LeftButton, c.left);
    EXPECT_EQ(ws.input.RightButton, c.right);
    EXPECT_EQ(ws.input.MouseX, 40);
    LeaveToolMode(ws);
  }
}

TEST_F(ToolCommandTest, QuickClicksEraseAComponentAndEndEffacer) {
  AddPowerSource(ws.circuit, 100, 100);  // at pixel (110, 110)
  AddPowerSource(ws.circuit, 300, 100);
  // Starts at -1, a count no circuit can have, so a timer that never fired cannot pass for a
  // result.
  int countAfterTap = -1;
  PostTap({110, 110});
  QTimer::singleShot(200, &window, [&] {
    countAfterTap = ws.circuit.powerSource.count;
    PostTap({5, 5}, Qt::RightButton);
  });
  window.RunMenuCommand(CommandId::EraseItems);

  EXPECT_EQ(countAfterTap, 1);
  EXPECT_FALSE(ws.app.ToolActive);
  // The table starts at index 1 and closes the gap: once the source at 100 is erased, the one at
  // 300 moves from place 2 to place 1.
  EXPECT_EQ(ws.circuit.powerSource[1].x, 300.0f);
}

TEST_F(ToolCommandTest, CtrlZUndoesAnErasureAndCtrlYOrCtrlShiftZRedoesItOnlyOutsideATool) {
  AddPowerSource(ws.circuit, 100, 100);  // at pixel (110, 110)
  AddPowerSource(ws.circuit, 300, 100);
  int countAfterKeyInTool = -1;
  PostTap({110, 110});
  QTimer::singleShot(200, &window, [&] {
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    countAfterKeyInTool = ws.circuit.powerSource.count;
    PostTap({5, 5}, Qt::RightButton);
  });
  window.RunMenuCommand(CommandId::EraseItems);
  EXPECT_EQ(countAfterKeyInTool, 1) << "the key is ignored while the tool runs";

  // The step is named at once, without holding up the window, and "Vorn"
  // comes back a moment later.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int sources;
    const char* status;
  } keys[] = {{Qt::Key_Z, Qt::ControlModifier, 2, "Annulé : effacement"},
              {Qt::Key_Y, Qt::ControlModifier, 1, "Rétabli : effacement"},
              {Qt::Key_Z, Qt::ControlModifier, 2, "Annulé : effacement"},
              {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 1, "Rétabli : effacement"},
              {Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier, 1, "Vorn"},
              {Qt::Key_Z, Qt::NoModifier, 1, "Vorn"}};
  // Each row starts from the state the row before it left. The erasure leaves 1 source, then undo
  // gives 2, redo 1, undo 2 and redo 1; the last two key combinations are no shortcuts and change
  // neither the count nor the status.
  for (const auto& k : keys) {
    SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
    QElapsedTimer pressed;
    pressed.start();
    QTest::keyClick(&window, k.key, k.modifiers);
    // keyClick returns only when the key has been handled, so a handler that waited out the status
    // message would take at least HistoryStatusMs.
    EXPECT_LT(pressed.elapsed(), HistoryStatusMs);
    EXPECT_EQ(ws.circuit.powerSource.count, k.sources);
    EXPECT_EQ(window.StatusPanel()->text(), QString::fromUtf8(k.status));
    EXPECT_EQ(window.StatusPanel()->palette().color(QPalette::Window), QColor(Qt::white));
    // Waiting for "Vorn" also keeps the message of this row from being read as that of the next.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.StatusPanel()->text() == "Vorn"; }, 5000));
    EXPECT_EQ(window.StatusPanel()->palette().color(QPalette::Window), QColor(Qt::white));
  }
  EXPECT_EQ(ws.circuit.powerSource[1].x, 300.0f);
}

TEST_F(ToolCommandTest, AQuickClickOnTheClockTakesOneTimeStep) {
  Circuit& c = ws.circuit;
  test::AddFedCylinder(c);  // at step 2
  const float zoom = ws.draw.ZoomFactor;
  int positionAfterTap = -1;
  PostTap({ToPixel(ClockX, zoom), ToPixel(ClockY, zoom)});
  // Several timer ticks go by before the end: a quick click is not held.
  QTimer::singleShot(800, &window, [&] {
    // Read before the right click, so the step from 2 to 3 belongs to the tap alone; the check
    // after the run shows that ending it adds no further step.
    positionAfterTap = c.cylinder[1].position;
    PostTap({5, 5}, Qt::RightButton);
  });
  window.RunMenuCommand(CommandId::StartRun);

  EXPECT_EQ(positionAfterTap, 3);
  EXPECT_EQ(c.cylinder[1].position, 3);
  EXPECT_FALSE(ws.app.ToolActive);
}

// "Quitter" right after "Enregistrer sous..." closes without a question; a
// move made after the save still asks.
TEST_F(ToolCommandTest, QuitAsksOnlyAboutWhatWasNotSaved) {
  test::TempDir dir;
  AddPowerSource(ws.circuit, 100, 100);  // at pixel (110, 110)
  // Set by hand, because AddPowerSource is given only the circuit and cannot reach this flag.
  ws.app.CircuitModified = true;
  WhenShown<QFileDialog>([&](QFileDialog* d) {
    d->selectFile(QString::fromStdString(dir.File("plan.vrn")));
    static_cast<QDialog*>(d)->accept();  // QFileDialog hides it
  });
  window.RunMenuCommand(CommandId::SaveCircuitAs);
  ASSERT_EQ(dir.Names(), std::vector<std::string>{"plan.vrn"});

  int questions = 0;
  auto countAndCancel = [&](QMessageBox* box) {
    ++questions;
    ClickButton(box, "Annuler");
  };
  // No box should come on the first Quit, so this answer stays pending and serves the second one
  // below. If a box did come, it would be counted and closed rather than hang the test.
  WhenShown<QMessageBox>(countAndCancel);
  window.RunMenuCommand(CommandId::Quit);
  EXPECT_FALSE(window.isVisible()) << "closed without a question";
  ASSERT_EQ(questions, 0);

  // A move after the save: the question comes, and "Annuler" keeps the window.
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The first tap picks up the source, the second puts it down at its new place, and the right
  // click ends the tool.
  PostTap({110, 110});
  QTimer::singleShot(200, &window, [&] { PostTap({300, 300}); });
  QTimer::singleShot(400, &window, [&] { PostTap({5, 5}, Qt::RightButton); });
  window.RunMenuCommand(CommandId::MoveItems);
  // Makes sure the source has really moved, otherwise the question expected next would have no
  // cause.
  ASSERT_NE(ws.circuit.powerSource[1].x, 100.0f);
  window.RunMenuCommand(CommandId::Quit);
  EXPECT_EQ(questions, 1);
  EXPECT_TRUE(window.isVisible());
}

// "Oui" asks for the circuit to be kept: when its save dialog is cancelled,
// "Quitter" leaves the window open with the circuit, still modified.
TEST_F(ToolCommandTest, QuitAfterOuiAndACancelledSaveKeepsTheWindowAndTheCircuit) {
  AddPowerSource(ws.circuit, 100, 100);
  ws.app.CircuitModified = true;
  bool saveDialogShown = false;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    WhenShown<QFileDialog>([&](QFileDialog* d) {
      saveDialogShown = d->acceptMode() == QFileDialog::AcceptSave;
      d->reject();
    });
    ClickButton(box, "Oui");
  });
  window.RunMenuCommand(CommandId::Quit);
  EXPECT_TRUE(saveDialogShown);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(ws.circuit.powerSource.count, 1);
  EXPECT_TRUE(ws.app.CircuitModified);
}

// Alt, the arrow keys and Return start a tool from the menu bar, which then
// holds the keyboard; the first Escape must still end the tool.
TEST_F(ToolCommandTest, OneEscapeEndsAToolStartedFromTheMenuBarWithTheKeyboard) {
  // A style whose menu bar answers Alt, as on desktops that ask for it.
  QStyle* style = QStyleFactory::create("windows");
  ASSERT_NE(style, nullptr);
  // QWidget::setStyle does not take ownership, so the window is made the parent that deletes the
  // style.
  style->setParent(&window);
  window.menuBar()->setStyle(style);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Looks up the focus widget at each press, because Alt moves the keyboard focus to the menu bar.
  auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
  };

  QString statusDuringTool;
  // Starts as true so that the test fails if the inner timer never runs.
  bool activeAfterOneEscape = true;
  QTimer::singleShot(100, &window, [&] {
    statusDuringTool = window.StatusPanel()->text();
    key(Qt::Key_Escape);
    QTimer::singleShot(100, &window, [&] {
      activeAfterOneEscape = ws.app.ToolActive;
      ws.input.RightButton = true;  // a tool left running would hang the test
    });
  });
  key(Qt::Key_Alt, Qt::AltModifier);
  ASSERT_EQ(window.menuBar()->activeAction(), Item("Fichier"));
  // Two steps to the right lead from "Fichier" past "Nouveau Composant" to "Texte".
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  ASSERT_EQ(window.menuBar()->activeAction(), Item("Texte"));
  key(Qt::Key_Return);
  // The tool may return before the inner timer has fired. That timer writes to locals of this
  // test, so it has to run before they go out of scope.
  QTest::qWait(300);

  EXPECT_EQ(statusDuringTool, "<Texte>  Position du texte ? , bouton droit = retour");
  EXPECT_FALSE(activeAfterOneEscape);
  EXPECT_FALSE(ws.app.ToolActive);
  EXPECT_EQ(window.StatusPanel()->text(), "Vorn");
}

}  // namespace
}  // namespace vorn
