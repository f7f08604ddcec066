// vorn-cli pdf: the lesson sheet as a PDF, read as a user's tools read it
// (poppler-utils): its pages and their size, the texts of the circuit, of the
// title block and of the phase diagram, the circuit drawn where the drawing
// bitmap draws it, no colour in black and white; bad arguments write nothing.
#include <gtest/gtest.h>

#include <QDate>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "model/constructors.h"
#include "support/cli_runner.h"
#include "support/example_circuits.h"
#include "support/gui_app.h"
#include "support/pdf_reading.h"
#include "support/temp_dir.h"

namespace vorn::test {
namespace {

const std::string Sequencer = std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn";

// The start switch, then a whole cycle A+ B+ A- B-.
std::vector<std::string> Cycle() {
  std::vector<std::string> actions = {"element:1"};
  actions.insert(actions.end(), 28, "step");
  return actions;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Writes the sheet and fails the test when vorn-cli does.
void WritePdf(const std::vector<std::string>& args) {
  const CliResult r = RunCli(Join({"pdf"}, args));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(PdfCommand, OnePageOrTwoOfTheSizeAsked) {
  TempDir dir;
  const std::string out = dir.File("fiche.pdf");
  struct Case {
    std::vector<std::string> args;
    int pages;
    QSizeF points;  // landscape
  };
  const QSizeF a4(842, 595);
  const std::vector<Case> cases = {
      {{}, 1, a4},
      {{"--page", "A3"}, 1, {1191, 842}},
      {{"--page", "Letter"}, 1, {792, 612}},
      {Cycle(), 1, a4},
      {Join({"--diagram-page"}, Cycle()), 2, a4},
      // Without a run there is no diagram to put on a page of its own.
      {{"--diagram-page"}, 1, a4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args.empty() ? "" : k.args[0] + " " + std::to_string(k.args.size()));
    WritePdf(Join({Sequencer, out}, k.args));
    const PdfInfo info = ReadPdfInfo(out);
    EXPECT_EQ(info.pages, k.pages);
    EXPECT_NEAR(info.pageSize.width(), k.points.width(), 1);
    EXPECT_NEAR(info.pageSize.height(), k.points.height(), 1);
  }
}

TEST(PdfCommand, TheTextsOfTheCircuitTheTitleBlockAndTheDiagram) {
  TempDir dir;
  const std::string circuitTexts[] = {"Séquenceur 4 pas", "Vérin A",    "Vérin B", "a0", "b1",
                                      "Marche",           "A+ B+ A- B-"};
  const std::string titleBlock[] = {
      "06_sequenceur.vrn", "Date : " + QDate::currentDate().toString("dd/MM/yyyy").toStdString(),
      "Nom :", "Classe :"};
  const std::string diagramTexts[] = {"Diagramme des phases", "Distributeur 1", "Séquenceur 1"};

  const std::string beside = dir.File("beside.pdf");
  WritePdf(Join({Sequencer, beside}, Cycle()));
  const std::string text = PdfText(beside);
  for (const std::string& t : circuitTexts) EXPECT_TRUE(Has(text, t)) << t << " in\n" << text;
  for (const std::string& t : titleBlock) EXPECT_TRUE(Has(text, t)) << t << " in\n" << text;
  for (const std::string& t : diagramTexts) EXPECT_TRUE(Has(text, t)) << t << " in\n" << text;

  // Each page has the title block; the diagram has the second to itself.
  const std::string apart = dir.File("apart.pdf");
  WritePdf(Join({Sequencer, apart, "--diagram-page"}, Cycle()));
  const std::string first = PdfText(apart, 1), second = PdfText(apart, 2);
  for (const std::string& t : circuitTexts) EXPECT_TRUE(Has(first, t)) << t;
  for (const std::string& t : titleBlock) EXPECT_TRUE(Has(first, t) && Has(second, t)) << t;
  for (const std::string& t : diagramTexts) EXPECT_TRUE(Has(second, t) && !Has(first, t)) << t;

  const std::string still = dir.File("still.pdf");
  WritePdf({Sequencer, still});
  EXPECT_FALSE(Has(PdfText(still), "Diagramme des phases"));
}

// The sheet's page with only what the circuit put on it: the ink of the
// sheet of an empty circuit of the same name (the frame and the title
// block) taken out.
QImage CircuitOnSheet(const TempDir& dir, const std::string& example, int dpi) {
  const std::string sheet = dir.File("sheet.pdf");
  WritePdf({std::string(VORN_EXAMPLES) + "/" + example, sheet});
  std::filesystem::create_directories(dir.File("empty"));
  const std::string empty = dir.File("empty/" + example);
  auto nothing = std::make_unique<Circuit>();
  ResetCircuit(*nothing);
  EXPECT_FALSE(SaveCircuitFile(empty, *nothing).has_value());
  const std::string blank = dir.File("blank.pdf");
  WritePdf({empty, blank});

  QImage page = PdfPage(sheet, dpi);
  const QImage frame = PdfPage(blank, dpi);
  EXPECT_EQ(page.size(), frame.size());
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (IsInk(frame.pixel(x, y))) page.setPixel(x, y, qRgb(255, 255, 255));
  return page;
}

// The circuit on the sheet drawn at 40 dpi, where a circuit unit takes about
// half a pixel, against the drawing bitmap at zoom 1, twice as large (every
// example fits in it whole), scaled down to the same size: 85 ink pixels in
// a hundred of each lie within a pixel of the other's ink (the examples give
// 90 to 99). Texts do not grow in proportion with the zoom and the page is
// antialiased, which is what the rest allows for.
TEST(PdfCommand, TheSheetDrawsTheCircuitAsTheDrawingBitmapDoes) {
  EnsureGuiApplication();
  for (const ExampleCircuit& example : ExampleCircuits()) {
    SCOPED_TRACE(example.fileName);
    TempDir dir;
    const QImage sheet = CircuitOnSheet(dir, example.fileName, 40);
    const std::string png = dir.File("drawing.png");
    ASSERT_EQ(
        RunCli({"png", std::string(VORN_EXAMPLES) + "/" + example.fileName, png, "--zoom", "1"})
            .status,
        0);
    const QImage drawing(QString::fromStdString(png));
    const QRect drawn = InkBounds(drawing);
    // The whole circuit is in the bitmap: its ink does not reach the edges.
    ASSERT_TRUE(drawing.rect().adjusted(1, 1, -1, -1).contains(drawn)) << "clipped";
    const QRect placed = InkBounds(sheet);
    ASSERT_FALSE(placed.isNull());
    // The same proportions.
    EXPECT_NEAR(static_cast<double>(placed.width()) / placed.height(),
                static_cast<double>(drawn.width()) / drawn.height(), 0.05);
    const QImage onSheet = sheet.copy(placed);
    const QImage scaled =
        drawing.copy(drawn)
            .convertToFormat(QImage::Format_RGB32)
            .scaled(placed.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double sheetInkFound = InkFoundWithin(onSheet, scaled, 1);
    const double drawingInkFound = InkFoundWithin(scaled, onSheet, 1);
    EXPECT_GE(sheetInkFound, 0.85);
    EXPECT_GE(drawingInkFound, 0.85);
  }
}

TEST(PdfCommand, BlackAndWhiteSheetsHaveNoColouredPixel) {
  TempDir dir;
  const std::string colour = dir.File("couleur.pdf");
  WritePdf(Join({Sequencer, colour, "--diagram-page"}, Cycle()));
  const std::string grey = dir.File("gris.pdf");
  WritePdf(Join({Sequencer, grey, "--diagram-page", "--bw"}, Cycle()));
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    // The lines the run left on, the supplies and the diagram's tracks.
    EXPECT_GT(CountPixels(PdfPage(colour, 60, page), IsColoured), 100);
    const QImage inGrey = PdfPage(grey, 60, page);
    EXPECT_EQ(CountPixels(inGrey, IsColoured), 0);
    EXPECT_GT(CountPixels(inGrey, IsInk), 1000);
  }
}

TEST(PdfCommand, ExitStatusesAndNothingWritten) {
  TempDir dir;
  const std::string out = dir.File("fiche.pdf");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errPart;
  };
  const std::vector<Case> cases = {
      {{"pdf", Sequencer}, 2, "Usage"},
      {{"pdf", Sequencer, out, "--page"}, 2, "--page demande une valeur"},
      {{"pdf", Sequencer, out, "--page", "B5"}, 2, "format de page invalide « B5 »"},
      {{"pdf", Sequencer, out, "--page", "a4"}, 2, "« a4 »"},
      {{"pdf", Sequencer, out, "--zoom", "2"}, 2, "Usage"},
      {{"pdf", Sequencer, out, "jump"}, 2, "vorn-cli pdf : action invalide « jump »"},
      {{"pdf", Sequencer, out, "valve:9"}, 2, "valve:9"},
      {{"pdf", dir.File("absent.vrn"), out}, 1, "Fichier introuvable"},
      {{"pdf", Sequencer, dir.File("no/such/folder.pdf")}, 1, "folder.pdf"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args.back());
    const CliResult r = RunCli(k.args);
    EXPECT_EQ(r.status, k.status);
    EXPECT_TRUE(Has(r.err, k.errPart)) << r.err;
    EXPECT_TRUE(dir.Names().empty());
  }
}

// A sheet is written whole over the file it replaces, and a failed command
// leaves that file as it was.
TEST(PdfCommand, ReplacesTheFileOnlyWhole) {
  TempDir dir;
  const std::string out = dir.File("fiche.pdf");
  WriteBytes(out, {'o', 'l', 'd'});
  EXPECT_EQ(RunCli({"pdf", Sequencer, out, "valve:9"}).status, 2);
  EXPECT_EQ(ReadBytes(out), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  WritePdf({Sequencer, out});
  EXPECT_EQ(ReadPdfInfo(out).pages, 1);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"fiche.pdf"});
}

}  // namespace
}  // namespace vorn::test
