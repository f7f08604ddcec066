// The program in a web page, as the main window is on the desktop: it builds
// the page's menu from the table of commands, runs each command the page
// reports, answers the keys and the clock's timer, and shows the drawing
// bitmap on the page's canvas.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bitmap/bitmap_surface.h"
#include "commands/shell_core.h"
#include "web/canvas_text.h"
#include "web/chart_panel.h"
#include "web/diagram_panel.h"
#include "web/page_bridge.h"
#include "web/web_host.h"
#include "web/web_picture_desk.h"
#include "workspace/workspace.h"

namespace vorn {

class WebShell : private ShellPlatform {
 public:
  // Runs the start-up with `args`, the program's arguments: a circuit file
  // among them, put there by the page, is opened at once.
  explicit WebShell(const std::vector<std::string>& args);
  ~WebShell();

  // Waits for the page's events and handles them, for as long as the page lives.
  [[noreturn]] void Run();

 private:
  void Dispatch(const page::Event& e);
  // Shows the bitmap when it changed since it was last shown, and tells the
  // page which of its toolbar's commands act now and which keys it takes.
  void Present();
  page::CommandStates CommandStates() const;

  // What the shared core asks of the page: the commands only it runs, the
  // downloads, the caption and the drawing after a command, the diagram panel,
  // the chart of the "GRAFCET" panel.
  void RunPlatformCommand(CommandId id) override;
  void AfterCommand() override;
  bool DiagramVisible() const override;
  void ShowDiagram(const StepRecord& record, const Circuit& c) override;
  void CloseDiagram() override;
  void SetDiagramRecord(const StepRecord* record, const Circuit& c) override;
  void DiagramStepAdded() override;
  void ChartChanged() override;

  void OnDiagramMenu(page::DiagramCommand command);
  void Quit();
  // Opens the oldest file handed to the page, if any.
  void OpenLaunchedFile();

  Workspace ws_;
  CanvasText text_;
  BitmapSurface bitmap_;
  WebHost host_;
  WebPictureDesk pictures_;
  DiagramPanel diagram_;
  std::uint64_t shownGeneration_ = 0;
  bool shownOnce_ = false;
  std::optional<page::CommandStates> shownStates_;
  // Whether a tool ran and whether run mode waited when the page last heard
  // which keys are the program's; -1 before it first did.
  int keysShown_ = -1;
  bool closed_ = false;
  ShellCore core_;
  ChartPanel chart_;
};

}  // namespace vorn
