// The program in a web page, as the main window is on the desktop: it builds
// the page's menu from the table of commands, runs each command the page
// reports, answers the keys and the clock's timer, and shows the drawing
// bitmap on the page's canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bitmap/bitmap_surface.h"
#include "web/canvas_text.h"
#include "web/diagram_panel.h"
#include "web/page_bridge.h"
#include "web/web_host.h"
#include "web/web_picture_desk.h"
#include "workspace/workspace.h"

namespace vorn {

enum class CommandId : std::uint8_t;
struct MenuCommand;
class StepRecorder;

class WebShell {
 public:
  // Runs the start-up with `args`, the program's arguments: a circuit file
  // among them, put there by the page, is opened at once.
  explicit WebShell(const std::vector<std::string>& args);
  ~WebShell();

  // Waits for the page's events and handles them, for as long as the page lives.
  [[noreturn]] void Run();

 private:
  void Dispatch(const page::Event& e);
  void OnKey(page::KeyKind key, int keypadCharacter);
  // Shows the bitmap when it changed since it was last shown, and tells the
  // page which of its toolbar's commands act now.
  void Present();
  page::CommandStates CommandStates() const;

  void Run(const MenuCommand& command);
  void RunPlatformCommand(CommandId id);
  // One command at a time, errors reported, then what it changed is shown.
  void RunCommand(const std::function<void()>& command);
  void RunChangingCommand(void (*command)(Workspace&));
  // A run starts recording its steps for the diagram; a command that may
  // change the circuit ends the record and closes the diagram.
  void StartRecording();
  void ForgetRun();
  // Ctrl+D: opens or closes the diagram of the last run, while run mode runs
  // or after it until the circuit changes.
  void ToggleDiagram();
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
  bool closed_ = false;
  std::unique_ptr<StepRecorder> recorder_;
};

}  // namespace vorn
