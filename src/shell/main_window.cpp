#include "shell/main_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>

#include "commands/about_text.h"
#include "commands/export_commands.h"
#include "commands/file_commands.h"
#include "commands/history_commands.h"
#include "commands/menu_commands.h"
#include "commands/startup.h"
#include "commands/view_commands.h"
#include "picture/emf_surface.h"
#include "picture/qt_picture_desk.h"
#include "picture/raster_surface.h"
#include "shell/about_box.h"
#include "shell/app_icon.h"
#include "shell/diagram_window.h"
#include "shell/help_window.h"
#include "shell/image_view.h"
#include "shell/qt_host.h"
#include "shell/tool_window.h"
#include "sim/step_record.h"
#include "workspace/tool_mode.h"

namespace vorn {

namespace {

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Ctrl with the letter and nothing else but Shift, whatever the keyboard's
// layout puts the letter on.
bool CtrlLetter(const QKeyEvent& event, int key, bool shift) {
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  const Qt::KeyboardModifiers wanted = shift ? (Qt::ControlModifier | Qt::ShiftModifier)
                                             : Qt::KeyboardModifiers(Qt::ControlModifier);
  return event.key() == key && mods == wanted;
}

// Ctrl+Z.
bool IsUndoKey(const QKeyEvent& event) {
  return CtrlLetter(event, Qt::Key_Z, false);
}

// Ctrl+Y and Ctrl+Shift+Z.
bool IsRedoKey(const QKeyEvent& event) {
  return CtrlLetter(event, Qt::Key_Y, false) || CtrlLetter(event, Qt::Key_Z, true);
}

}  // namespace

MainWindow::MainWindow(const std::vector<std::string>& args, QWidget* parent)
    : QMainWindow(parent), bitmap_(std::make_unique<RasterSurface>()) {
  setWindowTitle(Text("Vorn"));
  setWindowIcon(AppIcon());
  resize(805, 643);  // the size when restored; the program starts maximised
  setFocusPolicy(Qt::StrongFocus);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  panel_ = new QLabel(central);
  panel_->setFixedHeight(25);
  panel_->setAlignment(Qt::AlignCenter);
  panel_->setTextFormat(Qt::PlainText);  // the prompts keep their runs of blanks
  panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel_->setAutoFillBackground(true);
  image_ = new ImageView(ws_.input, central);
  image_->SetImage(&bitmap_->Image());
  layout->addWidget(panel_);
  layout->addWidget(image_, 1);
  setCentralWidget(central);
  BuildMenu();

  host_ = std::make_unique<QtHost>(*this);
  ws_.host = host_.get();
  host_->ShowStatus(White, "Vorn");
  GateMenus(false);

  try {
    setWindowTitle(QString::fromUtf8(StartUp(ws_, *bitmap_, args)));
  } catch (const std::exception& e) {
    host_->MessageBox(std::string("Erreur : ") + e.what(), "Vorn", MessageIcon::Error);
  }

  aboutBox_ = new AboutBox(this);
  // Kept for every metafile export, as the window keeps its dialogs.
  metafile_ = std::make_unique<EmfSurface>();
  pictures_ = std::make_unique<QtPictureDesk>(bitmap_->Image(), *metafile_);

  statusTimer_.setSingleShot(true);
  connect(&statusTimer_, &QTimer::timeout, this,
          [this] { ShowStatus(panel_->palette().color(QPalette::Window), statusAfter_); });
  timer_.setInterval(TimerIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &MainWindow::OnTimerTick);
  timer_.start();
}

MainWindow::~MainWindow() {
  timer_.stop();
  ws_.host = nullptr;
  ws_.draw.DrawSurface = nullptr;
}

void MainWindow::BuildMenu() {
  QMenuBar* bar = menuBar();
  auto item = [this](auto* owner, const char* caption, void (MainWindow::*slot)()) {
    QAction* action = owner->addAction(Text(caption));
    if (slot) connect(action, &QAction::triggered, this, slot);
    return action;
  };

  fileMenu_ = bar->addMenu(Text("Fichier"));
  item(fileMenu_, "Nouveau", &MainWindow::NewCircuit);
  item(fileMenu_, "Ouvrir...", &MainWindow::OpenCircuit);
  item(fileMenu_, "Enregistrer sous...", &MainWindow::SaveCircuitAs);
  item(fileMenu_, "Noir et blanc", &MainWindow::DrawInBlack);
  item(fileMenu_, "Couleur", &MainWindow::DrawInColour);
  item(fileMenu_, "Presse papier", &MainWindow::CopyDrawingToClipboard);
  item(fileMenu_, "Sauver l'écran (.Jpg)", &MainWindow::ExportJpeg);
  item(fileMenu_, "Sauver l'écran (.EMF)", &MainWindow::ExportEmf);
  item(fileMenu_, "Sauver l'écran (.SVG)", &MainWindow::ExportSvg);
  item(fileMenu_, "Mspaint (.Bmp) (Pour imprimer)", &MainWindow::PrintWithPaintProgram);
  item(fileMenu_, "Quitter", &MainWindow::Quit);
  gated_.push_back(fileMenu_->menuAction());

  // The spacers are items of two blanks that do nothing.
  void (MainWindow::*const none)() = nullptr;
  gated_.push_back(item(bar, "Nouveau Composant", &MainWindow::AddComponent));
  gated_.push_back(item(bar, "Texte", &MainWindow::AddText));
  gated_.push_back(item(bar, "Effacer", &MainWindow::EraseItems));
  gated_.push_back(item(bar, "Déplacer", &MainWindow::MoveItems));
  item(bar, "  ", none);
  gated_.push_back(item(bar, "Circuit de Puissance", &MainWindow::AddPowerLines));
  gated_.push_back(item(bar, "Circuit de Commande", &MainWindow::AddControlLines));
  item(bar, "  ", none);
  gated_.push_back(item(bar, "Exécuter", &MainWindow::StartRun));
  item(bar, "  ", none);
  loupePlus_ = item(bar, "Loupe + ", &MainWindow::ZoomIn);
  loupeMinus_ = item(bar, "Loupe -", &MainWindow::ZoomOut);
  gated_.push_back(loupePlus_);
  gated_.push_back(loupeMinus_);
  gated_.push_back(item(bar, "Gauche", &MainWindow::PanLeft));
  gated_.push_back(item(bar, "Droite", &MainWindow::PanRight));
  gated_.push_back(item(bar, "Dessus", &MainWindow::PanUp));
  gated_.push_back(item(bar, "Dessous", &MainWindow::PanDown));
  retour_ = item(bar, "Retour", &MainWindow::EndTool);
  gated_.push_back(item(bar, "A propos", &MainWindow::ShowAbout));
}

void MainWindow::ShowStatus(const QColor& colour, const QString& text) {
  statusTimer_.stop();
  QPalette pal = panel_->palette();
  pal.setColor(QPalette::Window, colour);
  pal.setColor(QPalette::WindowText, Qt::black);
  panel_->setPalette(pal);
  panel_->setText(text);
}

void MainWindow::ShowStatusForAMoment(const QColor& colour, const QString& text, int milliseconds,
                                      const QString& after) {
  ShowStatus(colour, text);
  statusAfter_ = after;
  statusTimer_.start(milliseconds);
}

void MainWindow::GateMenus(bool toolActive) {
  for (QAction* a : gated_) a->setEnabled(!toolActive);
  retour_->setEnabled(toolActive);
  // A tool started from the menu bar with the keyboard (Alt, arrows, Return)
  // would leave the bar navigating and swallowing the first Escape: the
  // window takes the keyboard back, which ends the bar's navigation.
  if (toolActive && menuBar()->hasFocus()) setFocus(Qt::OtherFocusReason);
}

void MainWindow::RunCommand(const std::function<void()>& command) {
  // The gating of the menu already keeps a second command out while a tool
  // runs; this also covers a command reached some other way.
  if (ws_.app.ToolActive) return;
  try {
    command();
  } catch (const std::exception& e) {
    host_->MessageBox(std::string("Erreur : ") + e.what(), "Vorn", MessageIcon::Error);
    // A tool interrupted by the error must not leave the menus greyed.
    if (ws_.app.ToolActive) {
      try {
        LeaveToolMode(ws_);
      } catch (const std::exception&) {
        ws_.app.ToolActive = false;
        GateMenus(false);
      }
    }
  }
  // The title names the file open now: a command may have opened or saved one.
  setWindowTitle(QString::fromUtf8(WindowCaption(ws_.app)));
  image_->RefreshIfChanged();
}

void MainWindow::OnTimerTick() {
  OnTimer(ws_.input, QGuiApplication::mouseButtons().testFlag(Qt::LeftButton));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  bool mayClose = false;
  try {
    mayClose = ConfirmClose(ws_);
  } catch (const std::exception& e) {
    host_->MessageBox(std::string("Erreur : ") + e.what(), "Vorn", MessageIcon::Error);
  }
  if (mayClose) {
    timer_.stop();
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  const bool ctrlKeypad = mods.testFlag(Qt::ControlModifier) && mods.testFlag(Qt::KeypadModifier);
  if (event->key() == Qt::Key_Escape) {
    OnEscape(ws_.input);
  } else if (ctrlKeypad && event->key() == Qt::Key_Plus) {
    if (loupePlus_->isEnabled()) ZoomIn();
  } else if (ctrlKeypad && event->key() == Qt::Key_Minus) {
    if (loupeMinus_->isEnabled()) ZoomOut();
  } else if (event->key() == Qt::Key_D && mods == Qt::ControlModifier) {
    ToggleDiagram();
  } else if (event->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
    ToggleHelp();
  } else if (IsUndoKey(*event)) {
    // RunCommand keeps the keys out of a running tool.
    RunChangingCommand(&vorn::UndoChange);
  } else if (IsRedoKey(*event)) {
    RunChangingCommand(&vorn::RedoChange);
  } else {
    QMainWindow::keyPressEvent(event);
  }
}

// --- "Fichier" ---

void MainWindow::NewCircuit() {
  RunChangingCommand(&vorn::NewCircuit);
}

void MainWindow::OpenCircuit() {
  RunChangingCommand(&vorn::OpenCircuit);
}

void MainWindow::SaveCircuitAs() {
  RunCommand([this] { vorn::SaveCircuitAs(ws_); });
}

void MainWindow::DrawInBlack() {
  RunCommand([this] { vorn::DrawInBlack(ws_); });
}

void MainWindow::DrawInColour() {
  RunCommand([this] { vorn::DrawInColour(ws_); });
}

void MainWindow::CopyDrawingToClipboard() {
  RunCommand([this] { vorn::CopyDrawingToClipboard(*pictures_); });
}

void MainWindow::ExportJpeg() {
  RunCommand([this] { vorn::ExportJpeg(ws_, *pictures_); });
}

void MainWindow::ExportEmf() {
  // The metafile takes the size of the image control, not of its bitmap.
  RunCommand([this] { vorn::ExportEmf(ws_, *pictures_, image_->width(), image_->height()); });
}

void MainWindow::ExportSvg() {
  RunCommand([this] { vorn::ExportSvg(ws_); });
}

void MainWindow::PrintWithPaintProgram() {
  RunCommand([this] {
    vorn::PrintWithPaintProgram(ws_, *pictures_, QFile::encodeName(QDir::tempPath()).toStdString());
  });
}

void MainWindow::Quit() {
  RunCommand([this] { close(); });
}

// --- The tools ---

void MainWindow::AddComponent() {
  RunChangingCommand(&vorn::AddComponent);
}

void MainWindow::AddText() {
  RunChangingCommand(&vorn::AddText);
}

void MainWindow::EraseItems() {
  RunChangingCommand(&vorn::EraseItems);
}

void MainWindow::MoveItems() {
  RunChangingCommand(&vorn::MoveItems);
}

void MainWindow::AddPowerLines() {
  RunChangingCommand(&vorn::AddPowerLines);
}

void MainWindow::AddControlLines() {
  RunChangingCommand(&vorn::AddControlLines);
}

void MainWindow::StartRun() {
  RunCommand([this] {
    StartRecording();
    vorn::StartRun(ws_, *recorder_);
  });
}

// --- The view ---

void MainWindow::ZoomIn() {
  RunCommand([this] { vorn::ZoomIn(ws_); });
}

void MainWindow::ZoomOut() {
  RunCommand([this] { vorn::ZoomOut(ws_); });
}

void MainWindow::PanLeft() {
  RunCommand([this] { vorn::PanLeft(ws_); });
}

void MainWindow::PanRight() {
  RunCommand([this] { vorn::PanRight(ws_); });
}

void MainWindow::PanUp() {
  RunCommand([this] { vorn::PanUp(ws_); });
}

void MainWindow::PanDown() {
  RunCommand([this] { vorn::PanDown(ws_); });
}

void MainWindow::EndTool() {
  // Runs inside the tool it ends.
  vorn::EndTool(ws_);
}

void MainWindow::ShowAbout() {
  RunCommand([this] {
    aboutBox_->SetText(QString::fromUtf8(AboutText()));
    aboutBox_->exec();
  });
}

// --- The diagram of the last run ---

void MainWindow::RunChangingCommand(void (*command)(Workspace&)) {
  RunCommand([this, command] {
    ForgetRun();
    command(ws_);
  });
}

void MainWindow::StartRecording() {
  recorder_ = std::make_unique<StepRecorder>(ws_.circuit);
  recorder_->OnStep([this] {
    if (diagram_ && diagram_->isVisible()) diagram_->StepAdded();
  });
  if (diagram_) diagram_->SetRecord(&recorder_->Record(), ws_.circuit);
}

void MainWindow::ForgetRun() {
  if (diagram_) {
    diagram_->close();
    diagram_->SetRecord(nullptr, ws_.circuit);
  }
  recorder_.reset();
}

void MainWindow::ToggleDiagram() {
  if (diagram_ && diagram_->isVisible()) {
    diagram_->close();
    return;
  }
  if (!recorder_) return;
  if (!diagram_) {
    diagram_ = new DiagramWindow(*host_, this);
    diagram_->SetRecord(&recorder_->Record(), ws_.circuit);
    diagram_->PlaceBeside(*this, DrawingTopRight());
  }
  diagram_->StepAdded();
  diagram_->show();
}

void MainWindow::ToggleHelp() {
  if (help_ && help_->isVisible()) {
    help_->close();
    return;
  }
  if (!help_) {
    help_ = new HelpWindow(this);
    // Where the screen has no room beside the drawing, the window manager
    // places it.
    PlaceRightOfDrawing(*help_, screen()->availableGeometry(), DrawingTopRight(), help_->size(),
                        QSize(320, 200));
  }
  help_->show();
}

QPoint MainWindow::DrawingTopRight() const {
  return image_->mapToGlobal(QPoint(bitmap_->Width(), 0));
}

}  // namespace vorn
