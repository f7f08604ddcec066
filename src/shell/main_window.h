// The main window: the menu, the status panel across the top and the drawing
// image below it. Every menu command runs here, on the window's workspace;
// the tools among them re-enter the event loop while they wait for the user.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/shell_core.h"
#include "workspace/workspace.h"

class QAction;
class QLabel;

namespace vorn {

enum class DiagramPlace : std::uint8_t;

class AboutBox;
class DiagramWindow;
class EmfSurface;
class GrafcetWindow;
class HelpWindow;
class LibraryWindow;
class ImageView;
class QtHost;
class QtPictureDesk;
class RasterSurface;

class MainWindow : public QMainWindow, private ShellPlatform {
  Q_OBJECT

 public:
  // Runs the start-up with `args`, the command-line arguments without the
  // program's name; a circuit file among them is opened at once.
  explicit MainWindow(const std::vector<std::string>& args, QWidget* parent = nullptr);
  ~MainWindow() override;

  Workspace& workspace() { return ws_; }
  ImageView* Image() const { return image_; }
  QLabel* StatusPanel() const { return panel_; }
  RasterSurface& Bitmap() { return *bitmap_; }
  // The "Diagramme des phases" window, made on first use (null before).
  DiagramWindow* Diagram() const { return diagram_; }
  // The "Aide de Vorn" window, made on first use (null before).
  HelpWindow* Help() const { return help_; }
  // The "Bibliothèque" window, made on first use (null before).
  LibraryWindow* Library() const { return library_; }
  // The "GRAFCET" window, made on first use (null before).
  GrafcetWindow* Grafcet() const { return grafcet_; }

  void ShowStatus(const QColor& colour, const QString& text);
  // Shows `text`, then `after` once `milliseconds` have gone by, unless
  // another status was shown meanwhile; the window stays responsive.
  void ShowStatusForAMoment(const QColor& colour, const QString& text, int milliseconds,
                            const QString& after);
  // Greys the commands that may not start while a tool runs, and enables
  // "Retour" exactly then.
  void GateMenus(bool toolActive);

  // Runs the menu command `id` as its item does.
  void RunMenuCommand(CommandId id);
  // Ctrl+D: opens or closes the diagram of the last run, while run mode runs
  // or after it until the circuit changes.
  void ToggleDiagram();
  // F1: opens or closes the help, at any time.
  void ToggleHelp();
  // Ctrl+B: opens or closes the library, at any time.
  void ToggleLibrary();
  // Ctrl+G: opens or closes the GRAFCET, at any time.
  void ToggleGrafcet();
  // An entry of the library dragged by `from` onto the drawing: placed
  // where it is released over the drawing; returns once the drag is over.
  void DragLibraryEntry(int index, PointerKind from);
  // Ctrl+P, and "Imprimer..." of the diagram window: the print preview of
  // the lesson sheet, with the diagram of the last run when there is one,
  // while no tool runs. Ctrl+Shift+P gives the diagram a page of its own.
  void PrintSheet(DiagramPlace place);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The menu bar, from the table of commands.
  void BuildMenu();
  // The wheel and the middle button over the drawing zoom and pan.
  void ConnectGestures();
  void OnTimerTick();

  // The selection made while no tool runs: a press of the left button on
  // an empty place starts a rubber band, on a selected part a drag of the
  // whole selection, on another part selects it (Shift: adds or removes).
  void SelectionPressed(int x, int y, bool shift);
  void SelectionDragged(int x, int y);
  void SelectionReleased(int x, int y);
  // Delete, Backspace, the arrows (while something is selected) and Ctrl+A:
  // whether the key was the selection's.
  bool SelectionKey(const QKeyEvent& event);
  // The overlay shows the selection and the band as they are now.
  void ShowSelection();

  // What the shared core asks of the window: the commands only it runs,
  // the caption and the drawing after a command, the diagram window.
  void RunPlatformCommand(CommandId id) override;
  void AfterCommand() override;
  bool DiagramVisible() const override;
  void ShowDiagram(const StepRecord& record, const Circuit& c) override;
  void CloseDiagram() override;
  void SetDiagramRecord(const StepRecord* record, const Circuit& c) override;
  void DiagramStepAdded() override;
  void ChartChanged() override;
  // Where the small windows go: right of the drawing, on the screen.
  QPoint DrawingTopRight() const;

  Workspace ws_;
  std::unique_ptr<RasterSurface> bitmap_;
  std::unique_ptr<QtHost> host_;
  QLabel* panel_ = nullptr;
  ImageView* image_ = nullptr;
  // Each row of the table of commands with its item.
  std::vector<std::pair<const MenuCommand*, QAction*>> items_;
  AboutBox* aboutBox_ = nullptr;
  std::unique_ptr<EmfSurface> metafile_;
  std::unique_ptr<QtPictureDesk> pictures_;
  QTimer timer_;
  // Puts back the status that follows a brief one.
  QTimer statusTimer_;
  QString statusAfter_;
  ShellCore core_;
  DiagramWindow* diagram_ = nullptr;
  HelpWindow* help_ = nullptr;
  LibraryWindow* library_ = nullptr;
  GrafcetWindow* grafcet_ = nullptr;
  // What the left button held down over the drawing does, and where it went down.
  enum class SelectionDrag : std::uint8_t { None, Band, Move };
  SelectionDrag selectionDrag_ = SelectionDrag::None;
  QPoint dragFrom_;
  QPoint dragTo_;
};

}  // namespace vorn
