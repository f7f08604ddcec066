// The lesson sheet from the real window: Ctrl+P opens Qt's print preview in
// French, and printing from it to a PDF file writes the sheet vorn-cli pdf
// writes; the sheet is in black and white while the drawing is; a long run's
// sheet from the preview is vorn-cli's too. The sheets after a short run are
// the diagram window's tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <string>

#include "commands/command_table.h"
#include "model/circuit_file.h"
#include "picture/lesson_sheet.h"
#include "shell/french_translations.h"
#include "shell/main_window.h"
#include "shell/sheet_preview.h"
#include "support/cli_runner.h"
#include "support/gui_app.h"
#include "support/headless_run.h"
#include "support/pdf_reading.h"
#include "support/print_preview.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

const std::string Sequencer = std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn";

class PrintSheetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureWidgetApplication(); }

  void Key(MainWindow& w, Qt::KeyboardModifiers mods) { QTest::keyClick(&w, Qt::Key_P, mods); }

  test::TempDir dir;
};

TEST_F(PrintSheetTest, CtrlPPreviewsInFrenchAndPrintsTheSheetOfVornCli) {
  ASSERT_TRUE(InstallFrenchTranslations(*QCoreApplication::instance()));
  const QString french = QCoreApplication::translate("QPrintPreviewDialog", "Print Preview");
  MainWindow w({Sequencer});
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const std::string printed = dir.File("fenetre.pdf");
  const QString title = test::PrintFromPreview([&] { Key(w, Qt::ControlModifier); }, printed);
  test::RemoveTranslations();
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
    test::PrintFromPreview([&] { Key(w, Qt::ControlModifier); }, pdf);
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

// The preview prints the sheet of a run too long to show whole as vorn-cli
// writes it: its last steps, the same caption, the same pages, beside the
// circuit and on a page of its own.
TEST_F(PrintSheetTest, ALongRunsSheetFromThePreviewIsVornClis) {
  std::vector<std::string> actions = {"element:1"};
  actions.insert(actions.end(), 1000, "step");
  auto c = std::make_unique<Circuit>();
  ASSERT_FALSE(LoadCircuitFile(Sequencer, *c).has_value());
  const StepRecord record = test::RecordHeadless(*c, actions);
  for (const DiagramPlace place : {DiagramPlace::BesideCircuit, DiagramPlace::OwnPage}) {
    const bool own = place == DiagramPlace::OwnPage;
    SCOPED_TRACE(own ? "own page" : "beside");
    LessonSheet sheet;
    sheet.circuit = c.get();
    sheet.filePath = Sequencer;
    sheet.date = QDate::currentDate();
    sheet.record = &record;
    sheet.diagramPlace = place;
    const std::string printed = dir.File("apercu.pdf");
    EXPECT_FALSE(
        test::PrintFromPreview([&] { ShowSheetPreview(sheet, nullptr); }, printed).isEmpty());

    const std::string written = dir.File("cli.pdf");
    std::vector<std::string> args = {"pdf", Sequencer, written};
    if (own) args.push_back("--diagram-page");
    args.insert(args.end(), actions.begin(), actions.end());
    const test::CliResult r = test::RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::ReadPdfInfo(printed).pages, own ? 2 : 1);
    EXPECT_EQ(test::ReadPdfInfo(printed).pages, test::ReadPdfInfo(written).pages);
    const std::string text = test::PdfText(printed);
    EXPECT_NE(text.find("\xC3\xA0 1 000"), std::string::npos) << text;
    EXPECT_EQ(text, test::PdfText(written));
  }
}

}  // namespace
}  // namespace vorn
