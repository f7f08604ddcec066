#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "commands/command_table.h"
#include "commands/file_commands.h"
#include "model/circuit_file.h"
#include "model/constructors.h"
#include "render/primitives.h"
#include "shell/about_box.h"
#include "shell/french_translations.h"
#include "shell/image_view.h"
#include "shell/qt_host.h"
#include "support/gui_app.h"
#include "support/modal_answer.h"
#include "workspace/tool_mode.h"

namespace vorn {
namespace {

using test::WhenModalShows;

// Widgets need a QApplication, one per process, made before any test runs.
class ShellTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureWidgetApplication(); }

  ShellTest() {
    // mkdtemp replaces the X's in place, so the pattern must be a writable string. On failure it
    // returns null and dir stays empty, which the expectation below reports.
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-shell-XXXXXX").string();
    dir = mkdtemp(pattern.data()) ? pattern : std::string();
    EXPECT_FALSE(dir.empty());
  }
  ~ShellTest() override {
    // The error_code overload reports a failed removal here instead of throwing, since an
    // exception leaving a destructor would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  static QStringList Captions(const QList<QAction*>& actions) {
    QStringList captions;
    for (QAction* a : actions) captions << a->text();
    return captions;
  }

  // The caption must match to the character, trailing space included, as in "Loupe + ". Among
  // items that share a caption, such as the "  " spacers, the first is returned. A miss is
  // recorded as a test failure and gives null.
  static QAction* TopItem(MainWindow& w, const QString& caption) {
    for (QAction* a : w.menuBar()->actions())
      if (a->text() == caption) return a;
    ADD_FAILURE() << "no menu item " << caption.toStdString();
    return nullptr;
  }

  std::string dir;
};

// Comparing whole lists fixes order, spacing and number of items at once: an item added, moved or
// renamed in either menu fails here.
TEST_F(ShellTest, MenuInDisplayOrder) {
  MainWindow w({});
  EXPECT_EQ(Captions(w.menuBar()->actions()),
            QStringList({"Fichier", "Nouveau Composant", "Texte", "Effacer", "Déplacer", "  ",
                         "Circuit de Puissance", "Circuit de Commande", "  ", "Exécuter", "  ",
                         "Loupe + ", "Loupe -", "Gauche", "Droite", "Dessus", "Dessous", "Retour",
                         "A propos"}));
  QMenu* file = w.menuBar()->actions().front()->menu();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Captions(file->actions()),
            QStringList({"Nouveau", "Ouvrir...", "Enregistrer sous...", "Noir et blanc", "Couleur",
                         "Presse papier", "Sauver l'écran (.Jpg)", "Sauver l'écran (.EMF)",
                         "Sauver l'écran (.SVG)", "Mspaint (.Bmp) (Pour imprimer)", "Quitter"}));
}

TEST_F(ShellTest, StartsIdle) {
  MainWindow w({});
  EXPECT_EQ(w.windowTitle(), "Vorn");
  EXPECT_FALSE(TopItem(w, "Retour")->isEnabled());
  for (const char* caption : {"Fichier", "Nouveau Composant", "Exécuter", "Loupe + ", "A propos"})
    EXPECT_TRUE(TopItem(w, caption)->isEnabled()) << caption;
  EXPECT_EQ(w.StatusPanel()->text(), "Vorn");
  EXPECT_EQ(w.StatusPanel()->height(), 25);
  EXPECT_EQ(w.StatusPanel()->palette().color(QPalette::Window), QColor(Qt::white));
  // The f suffix matters: the zoom is compared exactly, and 1.1 as a double differs from the
  // nearest float.
  EXPECT_EQ(w.workspace().draw.ZoomFactor, 1.1f);
}

TEST_F(ShellTest, StatusColourIsAWindowsRgbValue) {
  MainWindow w({});
  // 0x00BBGGRR: light blue.
  w.workspace().host->ShowStatus(0xF0CAA6, "<Déplacer>  Choix du composant ?");
  // Red is the low byte of the value: 0xF0CAA6 splits into blue F0, green CA and red A6, while
  // QColor takes red first.
  EXPECT_EQ(w.StatusPanel()->palette().color(QPalette::Window), QColor(0xA6, 0xCA, 0xF0));
  EXPECT_EQ(w.StatusPanel()->text(), "<Déplacer>  Choix du composant ?");
}

// Escape shares the RightButton flag with the real right button. The key's release does not clear
// it, but the next left press does.
TEST_F(ShellTest, MouseAndKeysAreRecorded) {
  MainWindow w({});
  InputState& in = w.workspace().input;
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(in.RightButton);

  QTest::mousePress(w.Image(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 45));
  EXPECT_TRUE(in.LeftButton);
  EXPECT_FALSE(in.RightButton);
  // Positions are recorded in pixels of the image widget, not divided by the zoom: 120 stays 120
  // at the starting factor of 1.1.
  EXPECT_EQ(in.MouseX, 120);
  EXPECT_EQ(in.MouseY, 45);
  QTest::mouseMove(w.Image(), QPoint(130, 50));
  EXPECT_EQ(in.MouseX, 130);
  QTest::mouseRelease(w.Image(), Qt::LeftButton, Qt::NoModifier, QPoint(130, 50));
  EXPECT_FALSE(in.LeftButton);

  QTest::mousePress(w.Image(), Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
  EXPECT_TRUE(in.RightButton);
  QTest::mouseRelease(w.Image(), Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
  EXPECT_FALSE(in.RightButton);
}

TEST_F(ShellTest, EscapeEndsAToolLoopAndTheMenusComeBack) {
  MainWindow w({});
  w.show();
  Workspace& ws = w.workspace();
  // Each flag starts at the opposite of what is expected below, so a callback that never ran fails
  // the test instead of passing unnoticed.
  bool retourDuringTool = false, fileDuringTool = true, closedDuringTool = true;
  QTimer::singleShot(20, &w, [&] {
    retourDuringTool = TopItem(w, "Retour")->isEnabled();
    fileDuringTool = TopItem(w, "Fichier")->isEnabled();
    // The window cannot close while a tool runs, and nothing is asked.
    closedDuringTool = w.close();
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  EnterToolMode(ws);
  WaitForInput(ws);
  EXPECT_TRUE(ws.input.RightButton);
  LeaveToolMode(ws);

  EXPECT_TRUE(retourDuringTool);
  EXPECT_FALSE(fileDuringTool);
  EXPECT_FALSE(closedDuringTool);
  EXPECT_FALSE(TopItem(w, "Retour")->isEnabled());
  EXPECT_TRUE(TopItem(w, "Fichier")->isEnabled());
  // The same close that was refused during the tool is accepted once tool mode has been left.
  EXPECT_TRUE(w.close());
}

TEST_F(ShellTest, RetourEndsAToolLoop) {
  MainWindow w({});
  Workspace& ws = w.workspace();
  // "Retour" ends the wait through the same flag as Escape. The action is triggered directly, so
  // the window need not be shown.
  QTimer::singleShot(20, &w, [&] { TopItem(w, "Retour")->trigger(); });
  EnterToolMode(ws);
  WaitForInput(ws);
  EXPECT_TRUE(ws.input.RightButton);
  LeaveToolMode(ws);
}

// Counts the event batches a wait processes, passing everything on.
class CountingHost : public Host {
 public:
  // Holds a reference only: the real host must outlive this wrapper.
  explicit CountingHost(Host& real) : real_(real) {}
  int batches = 0;

  void ProcessEvents() override {
    ++batches;
    real_.ProcessEvents();
  }
  void SetCursor(CursorShape s) override { real_.SetCursor(s); }
  void ShowStatus(Rgb c, std::string_view t) override { real_.ShowStatus(c, t); }
  void UpdateMenus(bool a) override { real_.UpdateMenus(a); }
  void MessageBox(std::string_view t, std::string_view c, MessageIcon i) override {
    real_.MessageBox(t, c, i);
  }
  Answer AskYesNoCancel(std::string_view t) override { return real_.AskYesNoCancel(t); }
  std::optional<std::string> AskText(std::string_view c, std::string_view p,
                                     std::string_view i) override {
    return real_.AskText(c, p, i);
  }
  std::optional<std::vector<std::string>> AskProperties(std::string_view c,
                                                        std::span<const PropertyField> f) override {
    return real_.AskProperties(c, f);
  }
  std::optional<std::string> OpenFileDialog(const FileDialogSpec& s) override {
    return real_.OpenFileDialog(s);
  }
  std::optional<std::string> SaveFileDialog(const FileDialogSpec& s) override {
    return real_.SaveFileDialog(s);
  }
  Pixel PointerScreenPos() override { return real_.PointerScreenPos(); }
  void SetPointerScreenPos(Pixel p) override { real_.SetPointerScreenPos(p); }
  bool IsLeftButtonDown() override { return real_.IsLeftButtonDown(); }
  double TimeOfDay() override { return real_.TimeOfDay(); }
  void Pause(int ms) override { real_.Pause(ms); }
  Host* real() { return &real_; }

 private:
  Host& real_;
};

TEST_F(ShellTest, AWaitingToolSleepsBetweenEvents) {
  MainWindow w({});
  w.show();
  Workspace& ws = w.workspace();
  CountingHost counting(*ws.host);
  // From here the wait reaches the window's host through the counter, with the same behaviour as
  // without it.
  ws.host = &counting;
  QTimer::singleShot(600, &w, [&] { QTest::keyClick(&w, Qt::Key_Escape); });
  EnterToolMode(ws);
  // A tool that drew something: the picture is shown once, then the wait sleeps.
  SetDrawColor(ws.draw, Red);
  DrawLine(ws.draw, 10, 10, 200, 10);
  QElapsedTimer wall;
  wall.start();
  WaitForInput(ws);
  LeaveToolMode(ws);
  // The window's own host goes back before the test ends: counting was declared after w and is
  // destroyed first, which would leave the workspace pointing to a dead object while the window is
  // torn down.
  ws.host = counting.real();
  EXPECT_TRUE(ws.input.RightButton);
  // Without this lower bound, a wait that returned at once would pass the batch limit too. It lies
  // under 600 because the timer was armed before the clock was started.
  EXPECT_GE(wall.elapsed(), 550);
  // The timer ticks, the repaint and the key: a few dozen batches at most,
  // where a spinning wait would count thousands.
  EXPECT_LT(counting.batches, 60);
}

TEST_F(ShellTest, CommandLineFileIsOpened) {
  Circuit c;
  ResetCircuit(c);
  AddPowerSource(c, 100, 100);
  // SaveCircuitFile returns an error or nothing, so false means the file was written.
  ASSERT_FALSE(SaveCircuitFile(dir + "/plan.VRN", c));

  // The argument says .txt but the file on disk is plan.VRN: the window replaces the extension
  // before opening. The title then shows the bare name, while CircuitFileName keeps the folder.
  MainWindow w({dir + "/plan.txt"});
  EXPECT_EQ(w.windowTitle(), "VORN plan.VRN");
  EXPECT_EQ(w.workspace().circuit.powerSource.count, 1);
  EXPECT_EQ(w.workspace().app.CircuitFileName, dir + "/plan.VRN");
}

TEST_F(ShellTest, MissingCommandLineFileIsReported) {
  QString shown;
  // Armed before the window is made, because the message box opens inside the constructor and
  // holds it until closed. The modal is closed whatever its type; if it is no message box, shown
  // stays empty and the check fails.
  WhenModalShows([&](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) shown = box->text();
    modal->close();
  });
  MainWindow w({dir + "/absent"});
  EXPECT_EQ(shown, "Fichier introuvable");
  EXPECT_EQ(w.windowTitle(), "Vorn");
  EXPECT_EQ(w.workspace().circuit.powerSource.count, 0);
}

TEST_F(ShellTest, SaveQuestionHasFrenchButtons) {
  MainWindow w({});
  QStringList buttons;
  WhenModalShows([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* b : box->buttons()) buttons << b->text();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == "Non") b->click();
  });
  EXPECT_EQ(w.workspace().host->AskYesNoCancel("Sauver le fichier ?"), Answer::No);
  // Sorted because the order of a message box's buttons depends on the platform's style. Only the
  // captions are checked, not their places.
  buttons.sort();
  EXPECT_EQ(buttons, QStringList({"Annuler", "Non", "Oui"}));
}

TEST_F(ShellTest, AboutBoxShowsTheDecodedText) {
  MainWindow w({});
  QString title, text;
  QSize size;
  // Everything is read while the box is up and before accept, as the box need not exist once the
  // command returns.
  WhenModalShows([&](QWidget* modal) {
    auto* box = qobject_cast<AboutBox*>(modal);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    size = box->size();
    text = box->TextLabel()->text();
    box->accept();
  });
  w.RunMenuCommand(CommandId::ShowAbout);
  EXPECT_EQ(title, "A propos");
  EXPECT_EQ(size, QSize(129, 118));
  EXPECT_TRUE(text.startsWith("Vorn")) << text.toStdString();
}

TEST_F(ShellTest, QtsOwnDialogsSpeakFrench) {
  ASSERT_TRUE(InstallFrenchTranslations(*QCoreApplication::instance()));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), "Ouvrir");
  EXPECT_EQ(QLocale().language(), QLocale::French);
  // The application object is shared by the whole process, so the translations are taken out again
  // lest later tests see French texts they did not install.
  test::RemoveTranslations();
}

// The file list of the file dialogs: its headers, the type of a folder, the
// sizes and the dates, which Qt words in the system's language.
TEST_F(ShellTest, FileDialogsListTheFilesInFrench) {
  ASSERT_TRUE(InstallFrenchTranslations(*QCoreApplication::instance()));
  std::filesystem::create_directory(dir + "/dossier");
  // The two sizes fall on either side of 1,024 bytes: 822 is shown in bytes, while 1,220 / 1,024 =
  // 1.191 is shown as "1,19 Kio", with the French decimal comma.
  std::ofstream(dir + "/petit.vrn") << std::string(822, 'x');
  std::ofstream(dir + "/grand.vrn") << std::string(1220, 'x');
  MainWindow w({});
  QStringList headers;
  std::map<QString, QStringList> rows;  // name -> size, type, date
  WhenModalShows([&](QWidget* modal) {
    // "treeView" is the object name of the detailed list in Qt's own file dialog. If it is not
    // found, rows stays empty and the size check after the dialog fails.
    auto* view = modal->findChild<QTreeView*>("treeView");
    if (view) {
      // The folder is read in the background.
      const auto row = [view](int r) {
        QStringList texts;
        for (int column = 0; column < 4; ++column)
          texts << view->model()->index(r, column, view->rootIndex()).data().toString();
        return texts;
      };
      // The row count is tested first, so that row(2) and row(1) are read only when they exist.
      // Folders sort first and have no size to wait for, so the sizes awaited are those of the two
      // files.
      EXPECT_TRUE(QTest::qWaitFor([&] {
        return view->model()->rowCount(view->rootIndex()) == 3 && !row(2)[1].isEmpty() &&
               !row(1)[1].isEmpty();
      }));
      for (int column = 0; column < 4; ++column)
        headers << view->model()->headerData(column, Qt::Horizontal).toString();
      // The name becomes the key and is cut from the list, so in the checks below index 0 is the
      // size, 1 the type and 2 the date.
      for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
        rows[row(r)[0]] = row(r).mid(1);
    }
    modal->close();
  });
  w.workspace().host->OpenFileDialog({"*.vrn", "fichier Vorn|*.vrn", dir + "/plan.vrn"});
  // Removed before the checks, since a failing ASSERT_EQ returns from the test and would leave
  // French installed for the tests after it.
  test::RemoveTranslations();

  EXPECT_EQ(headers, QStringList({"Nom", "Taille", "Type", "Dernière modification"}));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows["dossier"][1].toStdString(), "Dossier");
  EXPECT_EQ(rows["petit.vrn"][0].toStdString(), "822 octets");
  EXPECT_EQ(rows["grand.vrn"][0].toStdString(), "1,19 Kio");
  // Only the form is checked, as the files are dated when the test runs: two digits for each part,
  // four for the year and a 24-hour style time, so a date with AM or PM fails.
  const QRegularExpression frenchDate(R"(^\d\d/\d\d/\d{4} \d\d:\d\d$)");
  for (const auto& [name, texts] : rows)
    EXPECT_TRUE(frenchDate.match(texts[2]).hasMatch())
        << name.toStdString() << ": " << texts[2].toStdString();
}

// A name with a wildcard, typed in a save dialog and confirmed with Enter, is
// a filter: the dialog lists the files it matches and stays open, and no file
// of that name is written; a plain name typed next is the one chosen.
TEST_F(ShellTest, AWildcardNameInTheSaveDialogFiltersTheList) {
  for (const char* name : {"a.jpg", "b.jpg", "ab.png", "notes.txt"})
    std::ofstream(dir + "/" + name);
  MainWindow w({});
  const struct {
    const char* typed;
    QStringList listed;
  } cases[] = {
      {"*.jpg", {"a.jpg", "b.jpg"}},
      {"a?jpg", {"a.jpg"}},
      {"a*", {"a.jpg", "ab.png"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    bool stayedOpen = false;
    QStringList listed;
    WhenModalShows([&](QWidget* modal) {
      auto* edit = modal->findChild<QLineEdit*>("fileNameEdit");
      auto* view = modal->findChild<QTreeView*>("treeView");
      ASSERT_TRUE(edit && view);
      edit->setText(QString::fromUtf8(c.typed));
      QTest::keyClick(edit, Qt::Key_Return);
      stayedOpen = modal->isVisible();
      // The folder is read in the background.
      const auto names = [view] {
        QStringList shown;
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
          shown << view->model()->index(r, 0, view->rootIndex()).data().toString();
        shown.sort();
        return shown;
      };
      static_cast<void>(QTest::qWaitFor([&] { return names() == c.listed; }));
      listed = names();
      // A plain name then saves as usual.
      edit->setText(QStringLiteral("photo.jpg"));
      QTest::keyClick(edit, Qt::Key_Return);
      if (modal->isVisible()) modal->close();
    });
    const std::optional<std::string> chosen =
        w.workspace().host->SaveFileDialog({"", "Bitmaps (*.jpg)|*.jpg", dir + "/*.jpg"});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(chosen, dir + "/photo.jpg");
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/*.jpg"));
}

// Every dialog and the pause hold the program outside the event wait, which
// is what shows the drawing; what a tool drew just before them must be on the
// screen while they are up. A grab of the window's own backing store tells
// what the screen shows.
TEST_F(ShellTest, TheScreenShowsTheDrawingWhileADialogIsUp) {
  MainWindow w({});
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  Workspace& ws = w.workspace();
  Host& host = *ws.host;
  const FileDialogSpec spec{"*.vrn", "fichier Vorn|*.vrn", dir + "/plan.vrn"};
  const struct {
    const char* what;
    std::function<void()> open;
    bool modal;  // the pause opens no window: the screen is checked after it
  } cases[] = {
      {"message box", [&] { host.MessageBox("Attention", "Vorn", MessageIcon::Exclamation); },
       true},
      {"question", [&] { host.AskYesNoCancel("Hauteur double ?"); }, true},
      {"text", [&] { host.AskText("Vorn", "Entrez le texte : ", ""); }, true},
      {"open dialog", [&] { host.OpenFileDialog(spec); }, true},
      {"save dialog", [&] { host.SaveFileDialog(spec); }, true},
      {"pause", [&] { host.Pause(0); }, false},
  };
  // Takes a point of the image, maps it to the window and reads it from a screen grab. The grab is
  // in device pixels, hence the factor: at a ratio of 2, window point (100, 22) is read at (200,
  // 44).
  auto shown = [&](int x, int y) {
    const QPoint at = w.Image()->mapTo(&w, QPoint(x, y));
    const QImage screen = w.screen()->grabWindow(w.winId()).toImage();
    return screen.pixelColor(at * screen.devicePixelRatio()).name();
  };
  int row = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QApplication::processEvents();  // the wait shows everything drawn so far
    // Each case draws on a row of its own, from 20 to 70, so an earlier case's red line cannot
    // pass for this one's. With a zoom of 1.1, row 20 lies near pixel row 22, and the line's 10 to
    // 200 covers pixel column 100.
    row += 10;
    const int pixelRow = ToPixel(static_cast<float>(row), ws.draw.ZoomFactor);
    ASSERT_EQ(shown(100, pixelRow), "#ffffff");
    SetDrawColor(ws.draw, Red);
    // No events are processed between this line and c.open(), so only the host call itself can
    // bring the line to the screen.
    DrawLine(ws.draw, 10, static_cast<float>(row), 200, static_cast<float>(row));
    QString during;
    if (c.modal) {
      // The sample is taken with the dialog still open; closing it is what lets c.open() return.
      // If no dialog appeared, during would stay empty and fail the comparison.
      WhenModalShows([&](QWidget* modal) {
        during = shown(100, pixelRow);
        modal->close();
      });
    }
    c.open();
    if (!c.modal) during = shown(100, pixelRow);
    EXPECT_EQ(during, "#ff0000");
  }
}

// Captions and patterns alternate between the bars. Semicolons inside a pattern become spaces and
// ";;" joins the filters, as Qt expects; a caption that already ends with its pattern in brackets
// does not get it twice.
TEST(QtNameFilter, ConvertsTheBarSeparatedForm) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"fichier Vorn|*.vrn", "fichier Vorn (*.vrn)"},
      {"Bitmaps (*.jpg)|*.jpg", "Bitmaps (*.jpg)"},
      {"Images|*.jpg;*.bmp|Tout|*.*", "Images (*.jpg *.bmp);;Tout (*.*)"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(QtNameFilter(c.in), QString::fromUtf8(c.out)) << c.in;
  // The suffix loses the "*." but keeps its case, and an empty pattern gives an empty suffix.
  EXPECT_EQ(QtDefaultSuffix("*.vrn"), "vrn");
  EXPECT_EQ(QtDefaultSuffix("*.EMF"), "EMF");
  EXPECT_EQ(QtDefaultSuffix(""), "");
}

}  // namespace
}  // namespace vorn
