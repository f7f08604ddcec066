// The lesson sheet from the real window: Ctrl+P opens Qt's print preview in
// French, and printing from it to a PDF file writes the sheet vorn-cli pdf
// writes; the sheet is in black and white while the drawing is; after a run,
// Ctrl+Shift+P and "Imprimer..." of the diagram window print the run's
// diagram; while a tool runs, neither prints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <cstdlib>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "commands/command_table.h"
#include "model/circuit_file.h"
#include "render/primitives.h"
#include "shell/diagram_window.h"
#include "shell/french_translations.h"
#include "shell/image_view.h"
#include "shell/main_window.h"
#include "support/circuit_fixtures.h"
#include "support/cli_runner.h"
#include "support/gui_app.h"
#include "support/modal_answer.h"
#include "support/pdf_reading.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

const std::string Sequencer = std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn";

class PrintSheetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureWidgetApplication(); }

  // What the preview showed that `open` opens, printed from there to `pdf`
  // as its print button does on a PDF printer: the dialog's own printer set
  // to write the file, then the preview's printing. The preview is closed
  // after; its title is returned, empty when none showed.
  static QString PrintFromPreview(const std::function<void()>& open, const std::string& pdf) {
    QString title;
    test::WhenModalShows([&title, pdf](QWidget* modal) {
      auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal);
      if (dialog == nullptr) {
        ADD_FAILURE() << "not a print preview: " << modal->metaObject()->className();
        modal->close();
        return;
      }
      title = dialog->windowTitle();
      QPrinter* printer = dialog->printer();
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(QString::fromStdString(pdf));
      dialog->findChild<QPrintPreviewWidget*>()->print();
      dialog->reject();
    });
    open();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the preview is closed";
    return title;
  }

  void Key(MainWindow& w, Qt::KeyboardModifiers mods) { QTest::keyClick(&w, Qt::Key_P, mods); }

  test::TempDir dir;
};

// Leaves the other tests the untranslated Qt they started with.
void RemoveTranslations() {
  for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  QLocale::setDefault(QLocale::c());
}

TEST_F(PrintSheetTest, CtrlPPreviewsInFrenchAndPrintsTheSheetOfVornCli) {
  ASSERT_TRUE(InstallFrenchTranslations(*QCoreApplication::instance()));
  const QString french = QCoreApplication::translate("QPrintPreviewDialog", "Print Preview");
  MainWindow w({Sequencer});
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const std::string printed = dir.File("fenetre.pdf");
  const QString title = PrintFromPreview([&] { Key(w, Qt::ControlModifier); }, printed);
  RemoveTranslations();
  EXPECT_NE(french, "Print Preview");
  EXPECT_TRUE(title.startsWith(french)) << title.toStdString();

  const std::string written = dir.File("cli.pdf");
  const test::CliResult r = test::RunCli({"pdf", Sequencer, written});
  ASSERT_EQ(r.status, 0) << r.err;
  const test::PdfInfo fromWindow = test::ReadPdfInfo(printed);
  const test::PdfInfo fromCli = test::ReadPdfInfo(written);
  EXPECT_EQ(fromWindow.pages, 1);
  EXPECT_EQ(fromWindow.pages, fromCli.pages);
  EXPECT_EQ(fromWindow.pageSize, fromCli.pageSize);
  EXPECT_EQ(test::PdfText(printed), test::PdfText(written));
  // The same page, drawn by the same painting on another device: at 50 dpi,
  // not a pixel differs by more than a step of rounding.
  const QImage a = test::PdfPage(printed, 50), b = test::PdfPage(written, 50);
  ASSERT_EQ(a.size(), b.size());
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      differing += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))}) > 2;
    }
  EXPECT_EQ(differing, 0);
}

TEST_F(PrintSheetTest, TheSheetIsInBlackAndWhiteWhileTheDrawingIs) {
  MainWindow w({Sequencer});
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const auto colouredPixels = [&](const std::string& name) {
    const std::string pdf = dir.File(name);
    PrintFromPreview([&] { Key(w, Qt::ControlModifier); }, pdf);
    return test::CountPixels(test::PdfPage(pdf, 40), test::IsColoured);
  };
  EXPECT_GT(colouredPixels("couleur.pdf"), 0);
  w.RunMenuCommand(CommandId::DrawInBlack);
  EXPECT_EQ(colouredPixels("noir.pdf"), 0);
  // Any command that redraws brings the colours back, as on the screen.
  w.RunMenuCommand(CommandId::ZoomIn);
  EXPECT_GT(colouredPixels("zoom.pdf"), 0);
  w.RunMenuCommand(CommandId::DrawInBlack);
  w.RunMenuCommand(CommandId::DrawInColour);
  EXPECT_GT(colouredPixels("retour.pdf"), 0);
}

// Run mode on a cylinder fed straight from a supply, two clicks on the clock.
class PrintAfterRunTest : public PrintSheetTest {
 protected:
  PrintAfterRunTest() {
    test::AddFedCylinder(window.workspace().circuit);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTimer::singleShot(15000, &window, [this] {
      if (!window.workspace().app.ToolActive) return;
      ADD_FAILURE() << "run mode was still running after 15 s";
      window.workspace().input.RightButton = true;
    });
  }

  void TapClock() {
    const float zoom = window.workspace().draw.ZoomFactor;
    const QPoint at(ToPixel(ClockX, zoom), ToPixel(ClockY, zoom));
    ImageView* image = window.Image();
    const QPointF local(at), global(image->mapToGlobal(at));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
      QCoreApplication::postEvent(
          image, new QMouseEvent(type, local, global, Qt::LeftButton,
                                 type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                 Qt::NoModifier));
  }

  MainWindow window{{}};
};

TEST_F(PrintAfterRunTest, TheRunsDiagramBesideTheCircuitOrOnAPageOfItsOwn) {
  const std::string input = dir.File("plan.vrn");
  ASSERT_FALSE(SaveCircuitFile(input, window.workspace().circuit).has_value());
  QTimer::singleShot(200, &window, [&] { TapClock(); });
  QTimer::singleShot(700, &window, [&] { TapClock(); });
  QTimer::singleShot(1200, &window, [&] { QTest::keyClick(&window, Qt::Key_Escape); });
  window.RunMenuCommand(CommandId::StartRun);
  ASSERT_FALSE(window.workspace().app.ToolActive);
  QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
  DiagramWindow* diagram = window.Diagram();
  ASSERT_NE(diagram, nullptr);

  // Its menu offers "Imprimer..." after the saves.
  QStringList captions;
  bool printEnabled = false;
  QTimer::singleShot(100, diagram, [&] {
    for (QWidget* shown : QApplication::topLevelWidgets()) {
      auto* menu = qobject_cast<QMenu*>(shown);
      if (menu == nullptr || !menu->isVisible()) continue;
      for (QAction* a : menu->actions()) captions << a->text();
      printEnabled = menu->actions().size() == 3 && menu->actions()[2]->isEnabled();
      menu->close();
    }
  });
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(20, 20),
                              diagram->mapToGlobal(QPoint(20, 20)));
  QCoreApplication::sendEvent(diagram->viewport(), &menuEvent);
  EXPECT_EQ(captions, QStringList({"Enregistrer le diagramme (.SVG)",
                                   "Enregistrer le diagramme (.PNG)", "Imprimer..."}));
  EXPECT_TRUE(printEnabled);

  const std::string beside = dir.File("beside.pdf");
  EXPECT_FALSE(PrintFromPreview([&] { diagram->Print(); }, beside).isEmpty());
  EXPECT_EQ(test::ReadPdfInfo(beside).pages, 1);
  const std::string text = test::PdfText(beside);
  for (const char* part : {"Diagramme des phases", "Vérin 1", "Sans titre", "Nom :"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;

  const std::string apart = dir.File("apart.pdf");
  EXPECT_FALSE(
      PrintFromPreview([&] { Key(window, Qt::ControlModifier | Qt::ShiftModifier); }, apart)
          .isEmpty());
  EXPECT_EQ(test::ReadPdfInfo(apart).pages, 2);
  EXPECT_EQ(test::PdfText(apart, 1).find("Diagramme des phases"), std::string::npos);
  EXPECT_NE(test::PdfText(apart, 2).find("Diagramme des phases"), std::string::npos);

  // The sheet vorn-cli writes for the same run, but for its title.
  const std::string written = dir.File("cli.pdf");
  const test::CliResult r = test::RunCli({"pdf", input, written, "step", "step"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string cliText = test::PdfText(written);
  const std::size_t name = cliText.find("plan.vrn");
  ASSERT_NE(name, std::string::npos);
  EXPECT_EQ(cliText.replace(name, 8, "Sans titre"), text);
}

TEST_F(PrintAfterRunTest, NothingPrintsWhileAToolRuns) {
  bool previewShown = false, diagramMayPrint = true;
  // A preview that opened anyway is closed, so that the run can end.
  const auto closePreview = [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      previewShown = true;
      modal->close();
    }
  };
  QTimer::singleShot(200, &window, [&] {
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    QTimer::singleShot(300, closePreview);
    Key(window, Qt::ControlModifier);
    QTimer::singleShot(300, closePreview);
    window.Diagram()->Print();
    diagramMayPrint = window.Diagram()->MayPrint();
  });
  QTimer::singleShot(1200, &window, [&] { QTest::keyClick(&window, Qt::Key_Escape); });
  window.RunMenuCommand(CommandId::StartRun);
  EXPECT_FALSE(previewShown);
  EXPECT_FALSE(diagramMayPrint);
  // After the run both print again.
  EXPECT_TRUE(window.Diagram()->MayPrint());
  EXPECT_FALSE(
      PrintFromPreview([&] { Key(window, Qt::ControlModifier); }, dir.File("after.pdf")).isEmpty());
}

}  // namespace
}  // namespace vorn
