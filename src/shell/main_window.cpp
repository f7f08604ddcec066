#include "shell/main_window.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>

#include "commands/about_text.h"
#include "commands/command_table.h"
#include "commands/export_commands.h"
#include "commands/file_commands.h"
#include "commands/key_table.h"
#include "commands/part_properties.h"
#include "commands/selection_commands.h"
#include "commands/view_commands.h"
#include "commands/view_gestures.h"
#include "edit/pick.h"
#include "picture/emf_surface.h"
#include "picture/lesson_sheet.h"
#include "picture/qt_picture_desk.h"
#include "picture/raster_surface.h"
#include "shell/about_box.h"
#include "shell/app_icon.h"
#include "shell/diagram_window.h"
#include "shell/grafcet_window.h"
#include "shell/help_window.h"
#include "shell/image_view.h"
#include "shell/library_drag.h"
#include "shell/library_window.h"
#include "shell/qt_host.h"
#include "shell/sheet_preview.h"
#include "shell/tool_window.h"
#include "sim/step_record.h"

namespace vorn {

namespace {

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// The key as the table of keys knows it; nothing for a key it has no row of.
std::optional<KeyStroke> StrokeOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers();
  KeyStroke stroke;
  stroke.keypad = mods.testFlag(Qt::KeypadModifier);
  if (mods.testFlag(Qt::ControlModifier)) stroke.modifiers |= keymod::Ctrl;
  if (mods.testFlag(Qt::ShiftModifier)) stroke.modifiers |= keymod::Shift;
  if (mods & (Qt::AltModifier | Qt::MetaModifier | Qt::GroupSwitchModifier))
    stroke.modifiers |= keymod::Alt;
  switch (event.key()) {
    case Qt::Key_Escape:
      stroke.code = KeyCode::Escape;
      return stroke;
    case Qt::Key_F1:
      stroke.code = KeyCode::F1;
      return stroke;
    case Qt::Key_Tab:
      stroke.code = KeyCode::Tab;
      return stroke;
    case Qt::Key_Backtab:  // Shift+Tab
      stroke.code = KeyCode::Tab;
      stroke.modifiers |= keymod::Shift;
      return stroke;
    case Qt::Key_Space:
      stroke.code = KeyCode::Space;
      return stroke;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      stroke.code = KeyCode::Enter;
      return stroke;
    default:
      break;
  }
  // Qt's codes of the printable ASCII characters are the characters, the
  // letters in capitals whatever the keyboard's layout puts them on.
  const int key = event.key();
  if (key <= 0x20 || key >= 0x7F) return std::nullopt;
  stroke.code = KeyCode::Character;
  stroke.character = static_cast<char>(key);
  return stroke;
}

}  // namespace

MainWindow::MainWindow(const std::vector<std::string>& args, QWidget* parent)
    : QMainWindow(parent), bitmap_(std::make_unique<RasterSurface>()), core_(ws_, *this) {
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
  ConnectGestures();

  host_ = std::make_unique<QtHost>(*this);
  ws_.host = host_.get();
  host_->ShowStatus(White, "Vorn");
  GateMenus(false);

  setWindowTitle(QString::fromUtf8(core_.StartUp(*bitmap_, args)));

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
  QMenu* fileMenu = nullptr;
  for (const MenuCommand& command : MenuCommandTable) {
    QAction* action = nullptr;
    if (command.id == CommandId::FileMenu) {
      fileMenu = bar->addMenu(Text(command.caption));
      action = fileMenu->menuAction();
    } else {
      const QString caption = Text(command.caption);
      action = command.place == MenuPlace::FileMenu ? fileMenu->addAction(caption)
                                                    : bar->addAction(caption);
      if (command.id != CommandId::Spacer)
        connect(action, &QAction::triggered, this, [this, &command] { core_.Run(command); });
    }
    items_.emplace_back(&command, action);
  }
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
  for (const auto& [command, action] : items_)
    action->setEnabled(CommandEnabled(*command, toolActive));
  // The library is greyed as "Nouveau Composant" is.
  if (library_) library_->setEnabled(!toolActive);
  // A tool started from the menu bar with the keyboard (Alt, arrows, Return)
  // would leave the bar navigating and swallowing the first Escape: the
  // window takes the keyboard back, which ends the bar's navigation.
  if (toolActive && menuBar()->hasFocus()) setFocus(Qt::OtherFocusReason);
}

void MainWindow::AfterCommand() {
  // The title names the file open now: a command may have opened or saved one.
  setWindowTitle(QString::fromUtf8(WindowCaption(ws_.app)));
  image_->RefreshIfChanged();
  ShowSelection();
}

void MainWindow::OnTimerTick() {
  OnTimer(ws_.input, QGuiApplication::mouseButtons().testFlag(Qt::LeftButton));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (core_.MayClose()) {
    timer_.stop();
    event->accept();
  } else {
    event->ignore();
  }
}

bool MainWindow::event(QEvent* event) {
  // Tab and Shift+Tab are run mode's while it waits, not the focus's.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      const std::optional<KeyStroke> stroke = StrokeOf(*key);
      if (const KeyRow* row = stroke ? FindKey(*stroke, Platform::Desktop) : nullptr;
          row && KeyActs(*row, ws_)) {
        core_.RunKey(*row);
        return true;
      }
    }
  }
  return QMainWindow::event(event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (SelectionKey(*event)) return;
  const std::optional<KeyStroke> stroke = StrokeOf(*event);
  if (const KeyRow* row = stroke ? FindKey(*stroke, Platform::Desktop) : nullptr) {
    core_.RunKey(*row);
  } else {
    QMainWindow::keyPressEvent(event);
  }
}

// --- The wheel and the middle button over the drawing ---

void MainWindow::ConnectGestures() {
  connect(image_, &ImageView::WheelTurned, this,
          [this](int delta) { core_.RunCommand([this, delta] { TurnWheel(ws_, delta); }); });
  connect(image_, &ImageView::MiddlePressed, this,
          [this](int x, int y) { core_.RunCommand([this, x, y] { StartPanDrag(ws_, x, y); }); });
  connect(image_, &ImageView::PointerMoved, this, [this](int x, int y) {
    if (ws_.input.PanDragging) core_.RunCommand([this, x, y] { DragPanTo(ws_, x, y); });
  });
  connect(image_, &ImageView::MiddleReleased, this, [this] { EndPanDrag(ws_); });
  connect(image_, &ImageView::LeftPressed, this, &MainWindow::SelectionPressed);
  connect(image_, &ImageView::PointerMoved, this, &MainWindow::SelectionDragged);
  connect(image_, &ImageView::LeftReleased, this, &MainWindow::SelectionReleased);
  connect(image_, &ImageView::PropertiesAsked, this, [this](int x, int y) {
    core_.RunCommand([this, x, y] { OpenPropertiesAt(ws_, x, y); });
  });
}

// --- The selection, while no tool runs ---

void MainWindow::SelectionPressed(int x, int y, bool shift) {
  selectionDrag_ = SelectionDrag::None;
  if (ws_.app.ToolActive || core_.LibraryDragging()) return;
  Selection& s = core_.Selected();
  const std::optional<PickResult> hit = PartAt(ws_, x, y);
  dragFrom_ = dragTo_ = QPoint(x, y);
  if (hit && !shift && s.Contains({hit->kind, hit->index})) {
    selectionDrag_ = SelectionDrag::Move;
  } else if (hit) {
    ClickSelect(ws_, s, {x, y}, shift);
  } else {
    if (!shift) s.Clear();
    selectionDrag_ = SelectionDrag::Band;
  }
  ShowSelection();
}

void MainWindow::SelectionDragged(int x, int y) {
  if (selectionDrag_ == SelectionDrag::None) return;
  if (ws_.app.ToolActive) {
    selectionDrag_ = SelectionDrag::None;
    ShowSelection();
    return;
  }
  dragTo_ = QPoint(x, y);
  ShowSelection();
}

void MainWindow::SelectionReleased(int x, int y) {
  const SelectionDrag drag = selectionDrag_;
  selectionDrag_ = SelectionDrag::None;
  if (drag == SelectionDrag::None || ws_.app.ToolActive) return;
  dragTo_ = QPoint(x, y);
  const QPoint by = dragTo_ - dragFrom_;
  // A press and release at nearly the same place is a click, not a drag.
  const bool moved = by.manhattanLength() > 2;
  if (drag == SelectionDrag::Band && moved) {
    SelectInBand(ws_, core_.Selected(), {dragFrom_.x(), dragFrom_.y()}, {x, y});
  } else if (drag == SelectionDrag::Move && moved) {
    const float zoom = ws_.draw.ZoomFactor > 0 ? ws_.draw.ZoomFactor : 1.0F;
    const Selection s = core_.Selected();
    core_.RunCommand([this, &s, by, zoom] {
      MoveSelected(ws_, s, static_cast<float>(by.x()) / zoom, static_cast<float>(by.y()) / zoom);
    });
  }
  ShowSelection();
}

bool MainWindow::SelectionKey(const QKeyEvent& event) {
  if (ws_.app.ToolActive) return false;
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  Selection& s = core_.Selected();
  if (event.key() == Qt::Key_A && mods == Qt::ControlModifier) {
    SelectAll(ws_, s);
    ShowSelection();
    return true;
  }
  if (s.Empty()) return false;
  if ((event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace) &&
      mods == Qt::NoModifier) {
    core_.RunCommand([this] { DeleteSelected(ws_, core_.Selected()); });
    return true;
  }
  if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) return false;
  const float step = mods == Qt::ShiftModifier ? BigNudgeStep : NudgeStep;
  float dx = 0;
  float dy = 0;
  switch (event.key()) {
    case Qt::Key_Left:
      dx = -step;
      break;
    case Qt::Key_Right:
      dx = step;
      break;
    case Qt::Key_Up:
      dy = -step;
      break;
    case Qt::Key_Down:
      dy = step;
      break;
    default:
      return false;
  }
  const Selection moved = s;
  core_.RunCommand([this, &moved, dx, dy] { MoveSelected(ws_, moved, dx, dy); });
  return true;
}

void MainWindow::ShowSelection() {
  QVector<QRect> boxes;
  for (const PixelBox& b : SelectionOutlines(ws_, core_.Selected()))
    boxes.push_back(QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom)));
  const QRect band = selectionDrag_ == SelectionDrag::Band && dragFrom_ != dragTo_
                         ? QRect(dragFrom_, dragTo_).normalized()
                         : QRect();
  image_->SetOverlay(boxes, band);
}

// --- The commands of the menu ---

void MainWindow::RunMenuCommand(CommandId id) {
  core_.Run(MenuCommandOf(id));
}

void MainWindow::RunPlatformCommand(CommandId id) {
  switch (id) {
    case CommandId::CopyDrawingToClipboard:
      vorn::CopyDrawingToClipboard(*pictures_);
      return;
    case CommandId::ExportJpeg:
      vorn::ExportJpeg(ws_, *pictures_);
      return;
    case CommandId::ExportEmf:
      // The metafile takes the size of the image control, not of its bitmap.
      vorn::ExportEmf(ws_, *pictures_, image_->width(), image_->height());
      return;
    case CommandId::PrintWithPaintProgram:
      vorn::PrintWithPaintProgram(ws_, *pictures_,
                                  QFile::encodeName(QDir::tempPath()).toStdString());
      return;
    case CommandId::Quit:
      close();
      return;
    case CommandId::ShowAbout:
      aboutBox_->SetText(QString::fromUtf8(AboutText()));
      aboutBox_->exec();
      return;
    case CommandId::ToggleHelp:
      ToggleHelp();
      return;
    case CommandId::ToggleLibrary:
      ToggleLibrary();
      return;
    case CommandId::ToggleGrafcet:
      ToggleGrafcet();
      return;
    case CommandId::PrintSheet:
      PrintSheet(DiagramPlace::BesideCircuit);
      return;
    case CommandId::PrintSheetOwnPage:
      PrintSheet(DiagramPlace::OwnPage);
      return;
    default:
      // A row without a function that this window does not bind.
      throw std::logic_error("commande sans action dans cette fenêtre");
  }
}

// --- The diagram of the last run ---

bool MainWindow::DiagramVisible() const {
  return diagram_ && diagram_->isVisible();
}

void MainWindow::ShowDiagram(const StepRecord& record, const Circuit& c) {
  if (!diagram_) {
    diagram_ = new DiagramWindow(*host_, this);
    diagram_->SetPrinting({[this] { return !ws_.app.ToolActive; },
                           [this] { PrintSheet(DiagramPlace::BesideCircuit); }});
    diagram_->SetRecord(&record, c);
    diagram_->PlaceBeside(*this, DrawingTopRight());
  }
  diagram_->StepAdded();
  diagram_->show();
}

void MainWindow::CloseDiagram() {
  if (diagram_) diagram_->close();
}

void MainWindow::SetDiagramRecord(const StepRecord* record, const Circuit& c) {
  // A window not made yet gets the record when it opens.
  if (diagram_) diagram_->SetRecord(record, c);
}

void MainWindow::DiagramStepAdded() {
  if (diagram_) diagram_->StepAdded();
}

void MainWindow::ToggleDiagram() {
  core_.ToggleDiagram();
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

void MainWindow::ToggleLibrary() {
  if (library_ && library_->isVisible()) {
    library_->close();
    return;
  }
  if (!library_) {
    library_ = new LibraryWindow(
        this, [this](int index) { core_.PlaceLibraryEntry(index); },
        [this](int index, PointerKind from) { DragLibraryEntry(index, from); });
    library_->setEnabled(!ws_.app.ToolActive);
    PlaceRightOfDrawing(*library_, screen()->availableGeometry(), DrawingTopRight(),
                        library_->size(), QSize(320, 200));
  }
  library_->show();
}

void MainWindow::ToggleGrafcet() {
  if (grafcet_ && grafcet_->isVisible()) {
    grafcet_->close();
    return;
  }
  if (!grafcet_) {
    grafcet_ = new GrafcetWindow(core_, ws_.circuit, this);
    PlaceOnScreen(*grafcet_, screen()->availableGeometry(), DrawingTopRight(), frameGeometry(),
                  grafcet_->size());
  }
  grafcet_->Refresh();
  grafcet_->show();
  // Opened from the keyboard, the chart takes the editor's keys at once.
  grafcet_->activateWindow();
  grafcet_->ChartWidget()->setFocus();
}

void MainWindow::ChartChanged() {
  if (grafcet_ && grafcet_->isVisible()) grafcet_->Refresh();
}

void MainWindow::DragLibraryEntry(int index, PointerKind from) {
  // The watch tells the core where the pointer goes until the drag is over.
  const LibraryDragWatch watch(
      *image_, QSize(bitmap_->Width(), bitmap_->Height()),
      [this](std::optional<Pixel> at, PointerKind kind) { core_.LibraryDragMoved(at, kind); },
      [this](std::optional<Pixel> at, PointerKind kind) { core_.LibraryDragEnded(at, kind); });
  core_.DragLibraryEntry(index, from);
}

void MainWindow::PrintSheet(DiagramPlace place) {
  // RunCommand keeps the key out of a running tool.
  core_.RunCommand([this, place] {
    LessonSheet sheet;
    sheet.circuit = &ws_.circuit;
    sheet.blackAndWhite = !ShowsColour(bitmap_->Image());
    sheet.filePath = ws_.app.CurrentFile;
    sheet.date = QDate::currentDate();
    sheet.record = core_.LastRun();
    sheet.diagramPlace = place;
    ShowSheetPreview(sheet, this);
  });
}

QPoint MainWindow::DrawingTopRight() const {
  return image_->mapToGlobal(QPoint(bitmap_->Width(), 0));
}

}  // namespace vorn
