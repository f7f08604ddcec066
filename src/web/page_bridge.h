// What the page does for the program: the calls into the page's script
// (page/page.js), each a thin typed wrapper. Only this file's source speaks
// JavaScript; the waits among these calls yield to the browser, which keeps
// the page alive while the program waits, and resume where they were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace vorn::page {

// What the page reports, in the order it happened.
enum class EventKind : std::int32_t {
  // a: button (0 left, 1 middle, 2 right); b, c: pixel of the drawing; d: 1
  // for a finger or a pen, 0 for a mouse
  PointerDown = 1,
  PointerMove = 2,  // b, c, d: as PointerDown
  PointerUp = 3,    // a: button
  TimerTick = 4,    // a: whether the left button is down now, wherever it was pressed
  Key = 5,          // a: the row of the table of keys (key_table.h) the key is
  MenuItem = 6,     // a: the row of the table of commands
  OpenFile = 7,     // a file handed to the page (the app opened with it): LaunchedFile() names it
  DiagramScrolled = 8,  // a, b: the diagram panel's scroll position, in pixels
  DiagramResized = 9,   // a, b: the size of the diagram panel's picture
  DiagramMenu = 10,     // a: one of DiagramCommand
  Wheel = 11,           // a: the wheel's turn over the drawing, 120 a notch, positive away
  // a double click or a long press of a finger; a, b: the pixel of the drawing
  PartProperties = 12,
  LibraryEntry = 13,  // a: the entry of the "Bibliothèque" chosen, its index in its table
  // A press on an entry of the "Bibliothèque" that moved off it: the part is
  // dragged; a: the entry's index, d: as PointerDown
  LibraryDrag = 14,
  // The dragging pointer moved, or came up (or was cancelled); a: 1 over the
  // drawing, 0 off it; b, c: the pixel of the drawing when over it; d: as PointerDown
  LibraryDragMove = 15,
  LibraryDragEnd = 16,
  // A click or a tap on the "GRAFCET" panel's chart; a, b: the pixel of the chart
  ChartClick = 17,
  ChartDoubleClick = 18,  // a, b: as ChartClick
  ChartButton = 19,       // a: the ChartCommand of the editor's button
};
// The kinds run from 1 to this one, each with its name (NameOf).
inline constexpr EventKind LastEventKind = EventKind::ChartButton;

enum class DiagramCommand : std::int32_t { SaveSvg = 1, SavePng = 2, Close = 3 };
inline constexpr DiagramCommand LastDiagramCommand = DiagramCommand::Close;

// The names by which the page's script posts the events and the diagram's
// commands: the page learns their numbers from the program (SetProtocol), so
// that it never holds a copy of them.
const char* NameOf(EventKind kind);
const char* NameOf(DiagramCommand command);
// {"events": {name: number}, "diagramCommands": {name: number}}, as the page takes it.
std::string ProtocolJson();
// Tells the page the numbers; the first call of the program, before any event is taken.
void SetProtocol();

// Which of the page's toolbar buttons act now, each exactly when its key
// does: the program tells the page whenever one of them changes.
struct CommandStates {
  bool undo = false;     // Ctrl+Z: no tool runs and a change can be undone
  bool redo = false;     // Ctrl+Y: no tool runs and a change can be redone
  bool diagram = false;  // Ctrl+D: a run's record is kept for the diagram
  bool endTool = false;  // Escape, the right button: a tool runs
  bool print = false;    // Ctrl+P: no tool runs
  bool operator==(const CommandStates&) const = default;
};

struct Event {
  EventKind kind;
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int32_t c = 0;
  std::int32_t d = 0;
};

// Returns once the page holds at least one event; the page lives meanwhile.
void WaitForEvents();
// The oldest event the page holds, taken from it; nothing when none is left.
std::optional<Event> NextEvent();
// The page's own pause: the page lives, its events wait.
void Sleep(int milliseconds);

// How many of the program's calls failed on the page's side since this was
// last asked; each such call gave its failure value (no answer, no picture,
// no download) and the page went on.
int TakeFailures();

// The longest file the program reads as a circuit: of a file handed to it,
// the page copies no more than one byte beyond, which tells a longer file.
void SetCircuitFileLimit(std::size_t bytes);

// The menu bar from the table of commands, as a JSON list of rows.
void BuildMenu(const std::string& rowsJson);
// The help F1 shows, as a JSON list of sections {title, note, lines: [[what, meaning]]}.
void SetHelp(const std::string& sectionsJson);
// Opens or closes the help.
void ToggleHelp();
// One entry of the "Bibliothèque" panel, after those added before: the
// panel starts a family's header where `family` changes. `symbol` is
// width*height pixels, 0xFFRRGGBB; a choice of the entry is reported as a
// LibraryEntry event of `index`.
void AddLibraryEntry(int index, std::string_view family, std::string_view name,
                     std::string_view description, const std::uint32_t* symbol, int width,
                     int height);
// Opens or closes the "Bibliothèque" panel.
void ToggleLibrary();
// One button of the "GRAFCET" panel's editor, after those added before; a
// press is reported as a ChartButton event of `command`.
void AddChartButton(int command, std::string_view caption, std::string_view meaning);
// The "GRAFCET" panel, opened when hidden, showing the chart's picture at
// its size (the panel scrolls it); closed.
void ShowChart(const std::uint32_t* pixels, int width, int height);
void HideChart();
// The keys the program takes from the browser now, as a JSON list of
// {row, key, keypad, ctrl, shift, alt, command, acts}: `key` the browser's
// name of the key (KeyboardEvent.key, letters in capitals), `keypad` true,
// false or null for either, each modifier true, false or null for either,
// `command` the name of what it runs, `acts` whether it acts now. The page
// reports each as a Key event of its row and keeps the browser from acting
// on it; sent again whenever a tool starts or ends and run mode waits.
void SetKeys(const std::string& keysJson);
// `text` as a JSON string.
std::string Json(std::string_view text);
// Whether a tool runs, and which rows of the menu are enabled now, as a JSON
// list of booleans, one a row of the table of commands.
void GateMenus(bool toolActive, const std::string& enabledJson);
void ShowCommandStates(const CommandStates& states);
void SetTitle(std::string_view caption);
// Whether leaving the page would lose changes, so that the browser asks first.
void SetModified(bool modified);

// The drawing bitmap, 0xFFRRGGBB pixels row after row.
void ShowBitmap(const std::uint32_t* pixels, int width, int height);
void ShowStatus(Rgb colour, std::string_view text);
// `text` now, `after` once `milliseconds` have gone by unless another status
// came meanwhile; the program does not wait.
void ShowStatusForAMoment(Rgb colour, std::string_view text, int milliseconds,
                          std::string_view after);
// A CSS cursor name for the drawing.
void SetCursor(std::string_view css);

// A picture of pixels as the page's canvas encodes it: `type` "image/png" or
// "image/jpeg" (with `quality` from 0 to 1); nothing when the browser fails.
std::optional<std::vector<std::uint8_t>> EncodePicture(const std::uint32_t* pixels, int width,
                                                       int height, std::string_view type,
                                                       double quality);
// A PNG file written by the page from rows of pixels the program hands over a
// band at a time, top to bottom, so that no picture of its whole size is ever
// held: a long run's diagram is wider than a browser's canvas allows. Begin,
// then every row, then Finish for the file's bytes; false or nothing when the
// browser cannot (which Finish then also gives).
bool BeginPng(int width, int height);
bool AddPngRows(const std::uint32_t* pixels, int width, int rows);
std::optional<std::vector<std::uint8_t>> FinishPng();
// Puts the picture on the clipboard as an image; false when the browser refuses.
bool CopyPictureToClipboard(const std::uint32_t* pixels, int width, int height);
// Opens the browser's print dialog on the picture alone, one page, scaled to fit.
void PrintPicture(const std::uint32_t* pixels, int width, int height);
// Opens the browser's print dialog on the lesson sheet alone: its pages, each
// an "<svg>" element, one to a sheet of A4 paper in landscape.
void PrintSheet(const std::vector<std::string>& pages);

// The diagram panel beside the drawing: its picture, and the size of the
// whole diagram its scroll bars cover, scrolled to (scrollX, scrollY).
void ShowDiagram(const std::uint32_t* pixels, int width, int height, int contentWidth,
                 int contentHeight, int scrollX, int scrollY);
void HideDiagram();

// The modal dialogs of the page. Icons: "error", "warning", "information".
void MessageBox(std::string_view text, std::string_view caption, std::string_view icon);
// 0 yes, 1 no, 2 cancel.
int AskYesNoCancel(std::string_view text, std::string_view caption);
std::optional<std::string> AskText(std::string_view caption, std::string_view prompt,
                                   std::string_view initial);
// One field of a part's properties dialog.
struct PropertyLine {
  std::string prompt;
  std::string value;
  bool wholeNumber = false;  // the page offers a keypad of digits
};
// A part's properties dialog: one line of text for each field, under its
// prompt; the values in the fields' order, nothing when cancelled. A `held`
// dialog stays open after "OK" until the program closes it
// (CloseHeldProperties) or refuses its values (RefuseHeldProperties).
std::optional<std::vector<std::string>> AskProperties(std::string_view caption,
                                                      const std::vector<PropertyLine>& fields,
                                                      bool held = false);
// Shows `text` under `caption` over the held dialog, which keeps what was
// typed, and returns its next values once the message is answered; nothing
// when the dialog is cancelled then.
std::optional<std::vector<std::string>> RefuseHeldProperties(std::string_view text,
                                                             std::string_view caption);
// Closes the held dialog, its values taken.
void CloseHeldProperties();
// Asks for a name to download a file under; the answer is a bare file name.
std::optional<std::string> AskFileName(std::string_view caption, std::string_view initial,
                                       std::string_view extension);
// Lets the user pick a file of their computer, which the page copies into
// `folder` of the program's files (no more of it than SetCircuitFileLimit
// allows); returns its path there.
std::optional<std::string> PickFile(std::string_view caption, std::string_view accept,
                                    std::string_view folder);
// Hands the file at `path` to the browser as a download named `name`; false
// when the page could not.
bool Download(const std::string& path, std::string_view name);
void ShowAbout(std::string_view text);
// The program has closed: the page says so.
void ShowClosed();

// The path, among the program's files, of the oldest file handed to the page
// that the program has not opened yet.
std::optional<std::string> LaunchedFile();

bool IsLeftButtonDown();
// Local time as a fraction of the day.
double TimeOfDay();

// A text in the drawing's font: its metrics and covered pixels, as the
// page's canvas lays it out.
struct TextPixels {
  int advance = 0;
  int ascent = 0;
  int descent = 0;
  int left = 0;  // the covered box, relative to the text's top-left corner
  int top = 0;
  int width = 0;
  int height = 0;
  std::string covered;  // width * height bytes, nonzero where covered
};
TextPixels LayoutText(std::string_view utf8, int pixelSize);

// A line of text in the page's font, bold or not, as the page's canvas
// measures it: the sheet's texts and the drawing's on the printed sheet.
struct TextSize {
  double advance = 0;
  double ascent = 0;
  double descent = 0;
};
TextSize MeasureText(std::string_view utf8, int pixelSize, bool bold);

}  // namespace vorn::page
