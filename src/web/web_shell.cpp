#include "web/web_shell.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "commands/about_text.h"
#include "commands/command_table.h"
#include "commands/export_commands.h"
#include "commands/file_commands.h"
#include "commands/help_text.h"
#include "commands/key_table.h"
#include "commands/menu_commands.h"
#include "commands/part_properties.h"
#include "commands/startup.h"
#include "commands/view_gestures.h"
#include "edit/component_library.h"
#include "model/circuit_file.h"
#include "web/page_bridge.h"
#include "web/sheet_printing.h"

namespace vorn {

namespace {

// The table of commands as the page builds its menu bar from it: each row's
// caption and place, in display order.
std::string MenuRowsJson() {
  std::string rows = "[";
  for (const MenuCommand& command : MenuCommandTable) {
    if (rows.size() > 1) rows += ',';
    rows += "{\"caption\":" + page::Json(command.caption) + ",\"menu\":";
    rows += command.id == CommandId::FileMenu ? "true" : "false";
    rows += ",\"inFileMenu\":";
    rows += command.place == MenuPlace::FileMenu ? "true" : "false";
    rows += ",\"spacer\":";
    rows += command.id == CommandId::Spacer ? "true" : "false";
    rows += '}';
  }
  return rows + ']';
}

// The help F1 shows, as the page takes it.
std::string HelpJson() {
  std::string sections = "[";
  for (const HelpSection& section : HelpSections(HelpProgram::Page)) {
    if (sections.size() > 1) sections += ',';
    sections += "{\"title\":" + page::Json(section.title) +
                ",\"note\":" + (section.note ? page::Json(section.note) : std::string("null")) +
                ",\"lines\":[";
    for (std::size_t i = 0; i < section.lines.size(); ++i) {
      if (i > 0) sections += ',';
      sections += "[" + page::Json(section.lines[i].what) + "," +
                  page::Json(section.lines[i].meaning) + "]";
    }
    sections += "]}";
  }
  return sections + "]";
}

// Buttons 0 and 2 are left and right; 1, like any other number, becomes Middle.
MouseButton ButtonOf(int pageButton) {
  if (pageButton == 0) return MouseButton::Left;
  if (pageButton == 2) return MouseButton::Right;
  return MouseButton::Middle;
}

PointerKind KindOf(int fromFinger) {
  return fromFinger != 0 ? PointerKind::Finger : PointerKind::Mouse;
}

// The name by which the page's own buttons find the key of a command.
const char* CommandName(CommandId id) {
  switch (id) {
    case CommandId::EscapeKey:
      return "escape";
    case CommandId::UndoChange:
      return "undo";
    case CommandId::RedoChange:
      return "redo";
    case CommandId::SaveCircuit:
      return "save";
    case CommandId::OpenCircuit:
      return "open";
    case CommandId::ToggleDiagram:
      return "diagram";
    case CommandId::PrintSheet:
      return "print";
    case CommandId::ToggleHelp:
      return "help";
    case CommandId::ToggleLibrary:
      return "library";
    case CommandId::ToggleGrafcet:
      return "grafcet";
    case CommandId::ZoomIn:
      return "zoomIn";
    case CommandId::ZoomOut:
      return "zoomOut";
    case CommandId::MarkNextDevice:
      return "nextDevice";
    case CommandId::MarkPreviousDevice:
      return "previousDevice";
    case CommandId::ClickMarkedDevice:
      return "clickDevice";
    default:
      return "";
  }
}

// The browser's name of the key of a row (KeyboardEvent.key).
std::string KeyName(const KeyRow& row) {
  switch (row.code) {
    case KeyCode::Escape:
      return "Escape";
    case KeyCode::F1:
      return "F1";
    case KeyCode::Tab:
      return "Tab";
    case KeyCode::Space:
      return " ";
    case KeyCode::Enter:
      return "Enter";
    case KeyCode::Character:
      break;
  }
  return std::string(1, row.character);
}

// A modifier as the page tests it: held, not held, or either.
std::string Modifier(const KeyRow& row, std::uint8_t bit) {
  if ((row.ignored & bit) != 0) return "null";
  return (row.modifiers & bit) != 0 ? "true" : "false";
}

// The page's keys that the program takes from the browser now: those that
// act now, and those of the idle window and of any time even while they do
// not (the browser's save, open and print of the page never run); run
// mode's keys only while it waits, the page's own use of them otherwise.
std::string KeysJson(const Workspace& ws) {
  std::string keys = "[";
  for (const KeyRow& row : KeyTable()) {
    if ((row.programs & platforms::Page) == 0) continue;
    if (row.when == KeyWhen::Running && !KeyActs(row, ws)) continue;
    if (keys.size() > 1) keys += ',';
    keys +=
        "{\"row\":" + std::to_string(IndexOfKeyRow(row)) + ",\"key\":" + page::Json(KeyName(row));
    keys += ",\"keypad\":";
    keys += row.pad == KeyPad::Either ? "null" : row.pad == KeyPad::Keypad ? "true" : "false";
    keys += ",\"ctrl\":" + Modifier(row, keymod::Ctrl) +
            ",\"shift\":" + Modifier(row, keymod::Shift) + ",\"alt\":" + Modifier(row, keymod::Alt);
    keys += ",\"command\":" + page::Json(CommandName(row.command)) + ",\"acts\":";
    keys += KeyActs(row, ws) ? "true}" : "false}";
  }
  return keys + ']';
}

// The size of an entry's symbol in the "Bibliothèque" panel, as the desktop's.
constexpr int LibrarySymbolWidth = 72;
constexpr int LibrarySymbolHeight = 52;

// Hands the page every entry of the "Bibliothèque", its symbol drawn by the
// program's own drawers into a bitmap of its own.
void BuildLibrary(TextPainter& text) {
  BitmapSurface symbol(LibrarySymbolWidth, LibrarySymbolHeight, &text);
  int index = 0;
  for (const LibraryEntry& entry : LibraryEntries()) {
    symbol.Clear();
    DrawLibrarySymbol(entry, symbol);
    page::AddLibraryEntry(index++, LibraryFamilyName(entry.family), entry.name, entry.description,
                          symbol.Pixels(), LibrarySymbolWidth, LibrarySymbolHeight);
  }
}

}  // namespace

WebShell::WebShell(const std::vector<std::string>& args)
    : bitmap_(DrawingWidth, DrawingHeight, &text_),
      host_(
          ws_.app, [this](const page::Event& e) { Dispatch(e); }, [this] { Present(); }),
      pictures_(bitmap_, host_),
      diagram_(host_, text_),
      core_(ws_, *this),
      chart_(core_, ws_.circuit, text_) {
  page::SetProtocol();
  page::SetCircuitFileLimit(MaxCircuitFileSize());
  page::BuildMenu(MenuRowsJson());
  page::SetHelp(HelpJson());
  BuildLibrary(text_);
  ChartPanel::BuildButtons();
  ws_.host = &host_;
  host_.ShowStatus(White, "Vorn");
  host_.UpdateMenus(false);
  const std::string caption = core_.StartUp(bitmap_, args);
  // The page's copy of the circuit its address named has been read: it is not kept.
  if (!args.empty()) {
    std::error_code ec;
    std::filesystem::remove(CommandLineCircuitPath(args.front()), ec);
  }
  page::SetTitle(caption);
  Present();
}

WebShell::~WebShell() {
  // The workspace must not keep a pointer to host_, which is destroyed with this shell.
  ws_.host = nullptr;
  ws_.draw.DrawSurface = nullptr;
}

void WebShell::Run() {
  // Never leaves by itself: after Quit, events are still taken from the page, and Dispatch drops
  // them.
  for (;;) host_.ProcessEvents();
}

void WebShell::Present() {
  page::SetModified(ws_.app.CircuitModified);
  if (const page::CommandStates states = CommandStates(); states != shownStates_) {
    shownStates_ = states;
    page::ShowCommandStates(states);
  }
  // Run mode's keys are the program's only while it waits for a click.
  if (const int keys = (ws_.app.ToolActive ? 1 : 0) | (ws_.input.RunPickActive ? 2 : 0);
      keys != keysShown_) {
    keysShown_ = keys;
    page::SetKeys(KeysJson(ws_));
  }
  if (shownOnce_ && bitmap_.Generation() == shownGeneration_) return;
  shownOnce_ = true;
  shownGeneration_ = bitmap_.Generation();
  page::ShowBitmap(bitmap_.Pixels(), bitmap_.Width(), bitmap_.Height());
}

page::CommandStates WebShell::CommandStates() const {
  const bool tool = ws_.app.ToolActive;
  return {.undo = !tool && ws_.history.UndoableSteps() > 0,
          .redo = !tool && ws_.history.RedoableSteps() > 0,
          .diagram = core_.LastRun() != nullptr,
          .endTool = tool,
          .print = !tool};
}

void WebShell::Dispatch(const page::Event& e) {
  if (closed_) return;
  switch (e.kind) {
    case page::EventKind::PointerDown:
      OnMouseDown(ws_.input, ButtonOf(e.a), e.b, e.c, KindOf(e.d));
      if (ButtonOf(e.a) == MouseButton::Middle)
        core_.RunCommand([this, &e] { StartPanDrag(ws_, e.b, e.c); });
      return;
    case page::EventKind::PointerMove:
      OnMouseMove(ws_.input, e.b, e.c, KindOf(e.d));
      if (ws_.input.PanDragging) core_.RunCommand([this, &e] { DragPanTo(ws_, e.b, e.c); });
      return;
    case page::EventKind::PointerUp:
      OnMouseUp(ws_.input, ButtonOf(e.a));
      if (ButtonOf(e.a) == MouseButton::Middle) EndPanDrag(ws_);
      return;
    case page::EventKind::Wheel:
      core_.RunCommand([this, &e] { TurnWheel(ws_, e.a); });
      return;
    case page::EventKind::PartProperties:
      core_.RunCommand([this, &e] { OpenPropertiesAt(ws_, e.a, e.b); });
      return;
    case page::EventKind::TimerTick:
      OnTimer(ws_.input, e.a != 0);
      // A file handed over while a tool ran is opened once it has ended.
      if (!ws_.app.ToolActive) OpenLaunchedFile();
      return;
    case page::EventKind::Key:
      if (const KeyRow* row = KeyRowAt(e.a); row && (row->programs & platforms::Page) != 0)
        core_.RunKey(*row);
      return;
    case page::EventKind::OpenFile:
      if (!ws_.app.ToolActive) OpenLaunchedFile();
      return;
    case page::EventKind::DiagramScrolled:
      diagram_.Scrolled(e.a, e.b);
      return;
    case page::EventKind::DiagramResized:
      diagram_.Resized(e.a, e.b);
      return;
    case page::EventKind::DiagramMenu:
      OnDiagramMenu(static_cast<page::DiagramCommand>(e.a));
      return;
    case page::EventKind::MenuItem:
      core_.RunMenuRow(e.a);
      return;
    case page::EventKind::LibraryEntry:
      core_.PlaceLibraryEntry(e.a);
      return;
    case page::EventKind::LibraryDrag:
      core_.DragLibraryEntry(e.a, KindOf(e.d));
      return;
    case page::EventKind::ChartClick:
      core_.ClickChart({e.a, e.b});
      return;
    case page::EventKind::ChartDoubleClick:
      // As on the desktop: the click selects, then what it selected opens.
      core_.ClickChart({e.a, e.b});
      if (core_.ChartEditor().Selection().kind != ChartHit::Kind::None)
        core_.RunChartCommand(ChartCommand::EditSelected);
      return;
    case page::EventKind::ChartButton:
      if (e.a >= 0 && e.a <= static_cast<int>(ChartCommand::SelectPrevious))
        core_.RunChartCommand(static_cast<ChartCommand>(e.a));
      return;
    case page::EventKind::LibraryDragMove:
    case page::EventKind::LibraryDragEnd: {
      const std::optional<Pixel> at =
          e.a != 0 ? std::optional<Pixel>(Pixel{e.b, e.c}) : std::nullopt;
      if (e.kind == page::EventKind::LibraryDragMove) {
        core_.LibraryDragMoved(at, KindOf(e.d));
      } else {
        core_.LibraryDragEnded(at, KindOf(e.d));
      }
      return;
    }
  }
}

// --- What the core asks of the page ---

void WebShell::AfterCommand() {
  host_.DeliverDownloads();
  host_.ForgetOpenedFile();
  if (!closed_) page::SetTitle(WindowCaption(ws_.app));
  Present();
}

void WebShell::RunPlatformCommand(CommandId id) {
  switch (id) {
    case CommandId::Quit:
      Quit();
      return;
    case CommandId::ShowAbout:
      Present();
      page::ShowAbout(AboutText());
      return;
    case CommandId::CopyDrawingToClipboard:
      vorn::CopyDrawingToClipboard(pictures_);
      return;
    case CommandId::ExportJpeg:
      vorn::ExportJpeg(ws_, pictures_);
      return;
    case CommandId::ExportEmf:
      // Nothing else happens: no name is asked for a file the page cannot write.
      host_.MessageBox(WebPictureDesk::MetafileOnTheDesktop, "Vorn", MessageIcon::Information);
      return;
    case CommandId::PrintWithPaintProgram:
      // What the paint program was for: the drawing alone on paper.
      Present();
      page::PrintPicture(bitmap_.Pixels(), bitmap_.Width(), bitmap_.Height());
      return;
    case CommandId::PrintSheet:
    case CommandId::PrintSheetOwnPage:
      // The lesson sheet, with the diagram of the last run as on the
      // desktop: beside the circuit, or with Shift on a page of its own.
      Present();
      PrintLessonSheet(
          ws_, bitmap_, core_.LastRun(),
          id == CommandId::PrintSheet ? DiagramPlace::BesideCircuit : DiagramPlace::OwnPage);
      return;
    case CommandId::ToggleHelp:
      page::ToggleHelp();
      return;
    case CommandId::ToggleLibrary:
      page::ToggleLibrary();
      return;
    case CommandId::ToggleGrafcet:
      chart_.Toggle();
      return;
    default:
      // A row without a function that this page does not bind.
      throw std::logic_error("commande sans action dans cette page");
  }
}

void WebShell::OpenLaunchedFile() {
  // As "Ouvrir..." with that file chosen.
  if (const std::optional<std::string> path = page::LaunchedFile()) {
    host_.AnswerNextOpen(*path);
    core_.Run(MenuCommandOf(CommandId::OpenCircuit));
  }
}

void WebShell::Quit() {
  // A refusal leaves the program running as before.
  if (!ConfirmClose(ws_)) return;
  // A page cannot close its own tab: it says the program is over instead,
  // once what the question saved has been handed over.
  host_.DeliverDownloads();
  closed_ = true;
  page::SetModified(false);
  page::ShowClosed();
}

// --- The diagram panel ---

bool WebShell::DiagramVisible() const {
  return diagram_.Visible();
}

void WebShell::ShowDiagram(const StepRecord&, const Circuit&) {
  // The panel already has the record.
  diagram_.StepAdded();
  diagram_.Show();
}

void WebShell::CloseDiagram() {
  diagram_.Close();
}

void WebShell::SetDiagramRecord(const StepRecord* record, const Circuit& c) {
  diagram_.SetRecord(record, c);
}

void WebShell::DiagramStepAdded() {
  diagram_.StepAdded();
}

void WebShell::ChartChanged() {
  chart_.Refresh();
}

void WebShell::OnDiagramMenu(page::DiagramCommand command) {
  // The value is a cast of the page's number; one that matches no case does nothing.
  switch (command) {
    case page::DiagramCommand::SaveSvg:
      diagram_.SaveSvg();
      return;
    case page::DiagramCommand::SavePng:
      diagram_.SavePng();
      return;
    case page::DiagramCommand::Close:
      diagram_.Close();
      return;
  }
}

}  // namespace vorn
