// vorn-cli pdf: the lesson sheet as a PDF, read as a user's tools read it
// (poppler-utils): its pages and their size, the texts of the circuit, of the
// title block and of the phase diagram, the circuit drawn where the drawing
// bitmap draws it, no colour in black and white; bad arguments write nothing;
// a long run or many tracks keep the diagram readable and the file small.
#include <gtest/gtest.h>

#include <QDate>
#include <QImage>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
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
    // Its GRAFCET stands beside the circuit on the sheet, in the ink this
    // compares; the sheet's tests of the chart see to it.
    if (std::string_view(example.fileName) == "10_grafcet.vrn") continue;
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

// The start switch, then `steps` clicks on the clock.
std::vector<std::string> LongRun(int steps) {
  std::vector<std::string> actions = {"element:1"};
  actions.insert(actions.end(), static_cast<std::size_t>(steps), "step");
  return actions;
}

// Readable on paper: every word of a diagram at least 6 points high (its
// box, from the accents to the descenders), where the diagram's letters were
// a fraction of a point high on a long run's sheet.
constexpr double ReadablePoints = 6;

// The words of `page` right of `left` points, above the title block.
std::vector<PdfWord> DiagramWords(const std::string& pdf, int page, double left) {
  std::vector<PdfWord> words;
  for (const PdfWord& w : PdfWords(pdf, page))
    if (w.box.left() >= left) words.push_back(w);
  return words;
}

void ExpectReadable(const std::vector<PdfWord>& words) {
  EXPECT_GT(words.size(), 10u);
  for (const PdfWord& w : words)
    EXPECT_GE(w.box.height(), ReadablePoints)
        << w.text << " at " << w.box.left() << ", " << w.box.top();
}

// The caption "pas F à L" of a diagram's page: F and L, or nothing. The
// sheet writes the thousands apart by a no-break space, which a PDF reader
// may give as a plain one.
std::optional<std::pair<int, int>> ShownSteps(const std::string& text) {
  static const std::string number = "([0-9]{1,3}(?:(?: |\xC2\xA0)[0-9]{3})*)";
  static const std::regex caption("pas " + number + " \xC3\xA0 " + number);
  std::smatch m;
  if (!std::regex_search(text, m, caption)) return std::nullopt;
  const auto value = [](std::string digits) {
    std::erase_if(digits, [](char d) { return d < '0' || d > '9'; });
    return std::stoi(digits);
  };
  return std::pair{value(m[1]), value(m[2])};
}

// A run of 1,000 or 10,000 steps (the sanitizers' build takes a few seconds
// for the longer): the sheet shows the last steps that fit, says which, in
// letters that read on paper, and its file stays small, the same size for
// both lengths (before, it grew with the run: 77 KB, then 564 KB, 5.4 MB
// for 100,000 steps, and the diagram's letters a hundredth of a point high).
TEST(PdfCommand, ALongRunShowsItsLastStepsReadablyInASmallFile) {
  TempDir dir;
  std::vector<std::uintmax_t> sizes;
  for (const int steps : {1000, 10000}) {
    SCOPED_TRACE(steps);
    const std::string beside = dir.File("beside.pdf");
    WritePdf(Join({Sequencer, beside}, LongRun(steps)));
    sizes.push_back(std::filesystem::file_size(beside));
    EXPECT_EQ(ReadPdfInfo(beside).pages, 1);
    const std::optional<std::pair<int, int>> shown = ShownSteps(PdfText(beside));
    ASSERT_TRUE(shown) << PdfText(beside);
    EXPECT_EQ(shown->second, steps);
    EXPECT_GT(steps - shown->first, 50);
    EXPECT_LT(steps - shown->first, 500);
    // The diagram is the right third of the page; the numbered steps along
    // its bottom, on the line of "Pas", are those shown, up to the last.
    const std::vector<PdfWord> words =
        DiagramWords(beside, 1, ReadPdfInfo(beside).pageSize.width() * 0.65);
    ExpectReadable(words);
    const auto axis =
        std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Pas"; });
    ASSERT_NE(axis, words.end());
    int highest = 0;
    for (const PdfWord& w : words) {
      if (std::abs(w.box.top() - axis->box.top()) > 1 || w.text == "Pas") continue;
      const int n = std::stoi(w.text);
      EXPECT_GE(n, shown->first);
      EXPECT_LE(n, steps);
      highest = std::max(highest, n);
    }
    EXPECT_EQ(highest, steps);
  }
  EXPECT_LT(sizes[1], 100'000u);
  EXPECT_LT(sizes[1], sizes[0] * 11 / 10);

  // On a page of its own, the diagram shows more steps, as readable.
  const std::string apart = dir.File("apart.pdf");
  WritePdf(Join({Sequencer, apart, "--diagram-page"}, LongRun(10000)));
  EXPECT_LT(std::filesystem::file_size(apart), 100'000u);
  EXPECT_EQ(ReadPdfInfo(apart).pages, 2);
  const std::optional<std::pair<int, int>> shown = ShownSteps(PdfText(apart, 2));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->second, 10000);
  EXPECT_GT(10000 - shown->first, 300);
  ExpectReadable(DiagramWords(apart, 2, 0));
}

// The most tracks a circuit can have (26 cylinders, 21 valves, 18 buttons,
// 9 limit switches, 19 memories, 4 sequencers: 97) do not fit one page in
// readable letters: they are spread over pages of their own, even when the
// diagram was to go beside the circuit, each page filled and with the step
// axis, each track on one of them (before: one page, the diagram 16 % of its
// width, in letters of 1.4 points).
TEST(PdfCommand, ManyTracksSpreadOverFilledReadablePages) {
  EnsureGuiApplication();
  TempDir dir;
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  // The k-th of a row of components `apart` units apart.
  const auto x = [](int k, int apart) { return static_cast<float>(40 + apart * k); };
  for (int k = 0; k < 26; ++k) AddCylinder(*c, cylinderkind::DoubleActing, x(k, 20), 60);
  for (int k = 0; k < 21; ++k)
    AddValve(*c, valvetype::FiveTwo, actuatorkind::PushButton, actuatorkind::Spring, x(k, 30), 200,
             1);
  for (int k = 0; k < 18; ++k) AddControlElement(*c, elementkind::PushButton, 1, x(k, 40), 300);
  for (int k = 0; k < 9; ++k) AddControlElement(*c, elementkind::RollerSwitch, 1, x(k, 60), 400);
  for (int k = 0; k < 19; ++k) AddMemory(*c, 1, x(k, 30), 480);
  for (int k = 0; k < 4; ++k) AddSequencer(*c, 4, x(k, 150), 520);
  const std::string circuit = dir.File("pistes.vrn");
  ASSERT_FALSE(SaveCircuitFile(circuit, *c).has_value());

  for (const bool ownPage : {true, false}) {
    SCOPED_TRACE(ownPage ? "own page" : "beside");
    const std::string out = dir.File("pistes.pdf");
    std::vector<std::string> args = {circuit, out};
    if (ownPage) args.push_back("--diagram-page");
    args.insert(args.end(), 30, "step");
    // The cylinders, fed by nothing, are said to be so on standard error.
    ASSERT_EQ(RunCli(Join({"pdf"}, args)).status, 0);
    const PdfInfo info = ReadPdfInfo(out);
    ASSERT_GE(info.pages, 3);
    ASSERT_LE(info.pages, 9);
    const int parts = info.pages - 1;
    std::multiset<std::string> tracks;
    for (int page = 2; page <= info.pages; ++page) {
      SCOPED_TRACE(page);
      const std::string text = PdfText(out, page);
      EXPECT_TRUE(Has(text, "Diagramme des phases"));
      EXPECT_TRUE(Has(text, "partie " + std::to_string(page - 1) + " sur " + std::to_string(parts)))
          << text;
      EXPECT_FALSE(ShownSteps(text)) << "all 31 steps fit";
      const std::vector<PdfWord> words = DiagramWords(out, page, 0);
      ExpectReadable(words);
      bool axis = false;
      for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        axis = axis || words[i].text == "Pas";
        if (words[i].text == "Vérin" || words[i].text == "Mémoire" ||
            words[i].text == "Distributeur")
          tracks.insert(words[i].text + " " + words[i + 1].text);
      }
      EXPECT_TRUE(axis);
      if (page == info.pages) continue;
      // The drawing's room, inside the frame and above the title block, at
      // 30 dpi: the diagram takes nearly all of it, across and down.
      const QImage image = PdfPage(out, 30, page);
      const double dots = 30.0 / 72;
      const int edge = static_cast<int>(std::ceil((28.35 + 7.5 + 1.5) * dots));
      const QRect room(
          edge, edge, image.width() - 2 * edge,
          image.height() - 2 * edge - static_cast<int>(std::ceil((67.5 + 7.5) * dots)));
      const QRect ink = InkBounds(image.copy(room));
      EXPECT_GT(ink.width(), room.width() * 0.9) << ink.width() << " of " << room.width();
      EXPECT_GT(ink.height(), room.height() * 0.85) << ink.height() << " of " << room.height();
    }
    // Each track once: 26 cylinders, 21 valves, 19 memories by their names.
    EXPECT_EQ(tracks.size(), 26u + 21u + 19u);
    EXPECT_EQ(std::set<std::string>(tracks.begin(), tracks.end()).size(), tracks.size());
    EXPECT_EQ(tracks.count("Vérin 26"), 1u);
    EXPECT_EQ(tracks.count("Mémoire 19"), 1u);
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
