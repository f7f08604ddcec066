// The tool commands in the real main window: the menu is clicked, the tool's
// loop waits inside the click, and the events that drive it are posted
// beforehand from timers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>

#include "shell/image_view.h"
#include "shell/main_window.h"
#include "support/gui_app.h"

namespace vorn {
namespace {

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
      if (!window.workspace().app.ToolActive) return;
      ADD_FAILURE() << "the tool was still running after 10 s";
      window.workspace().input.RightButton = true;
    });
  }

  QAction* Item(const QString& caption) {
    for (QAction* a : window.menuBar()->actions())
      if (a->text() == caption) return a;
    ADD_FAILURE() << "no menu item " << caption.toStdString();
    return nullptr;
  }

  // Clicks a top-level item of the menu bar; a tool runs until it returns.
  void ClickMenu(const QString& caption) {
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
    box->reject();
  }

  MainWindow window{{}};
};

TEST_F(ToolCommandTest, TexteGatesTheMenuWhileItWaitsAndEscapeEndsIt) {
  QStringList enabledDuringTool;
  QString statusDuringTool;
  Qt::CursorShape cursorDuringTool = Qt::ArrowCursor;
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
  const Workspace& ws = window.workspace();
  EXPECT_FALSE(ws.app.ToolActive);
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
  buttons.sort();
  EXPECT_EQ(buttons, QStringList({"Annuler", "Non", "Oui"}));
  const Workspace& ws = window.workspace();
  ASSERT_EQ(ws.circuit.textLabel.count, 1);
  const TextLabel& label = ws.circuit.textLabel[1];
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(label.chars), label.length), "V\xE9rin A+");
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
  EXPECT_EQ(enabledDuringBox, QStringList{"Retour"});
  EXPECT_FALSE(window.workspace().app.CircuitModified);
  EXPECT_EQ(EnabledItems(), GatedItems);
}

}  // namespace
}  // namespace vorn
