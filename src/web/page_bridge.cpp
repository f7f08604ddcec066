#include "web/page_bridge.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <memory>

// Every call goes to the object the page's script sets up, `VornPage`; the
// strings cross as UTF-8, those coming back in memory the page allocates and
// the program frees. Whatever a call throws on the page's side (a file the
// page's store refuses, a browser that refuses a picture) stops there: the
// call gives its failure value, the page counts the failure, and the program
// goes on and reports it (TakeFailures).

// clang-format off
EM_ASYNC_JS(void, vorn_wait_for_events, (), {
  await VornPage.guardAsync(() => VornPage.waitForEvents());
});
EM_JS(int, vorn_next_event, (std::int32_t* out), {
  return VornPage.guard(() => {
    const e = VornPage.nextEvent();
    if (!e) return 0;
    HEAP32[out >> 2] = e.kind;
    HEAP32[(out >> 2) + 1] = e.a | 0;
    HEAP32[(out >> 2) + 2] = e.b | 0;
    HEAP32[(out >> 2) + 3] = e.c | 0;
    HEAP32[(out >> 2) + 4] = e.d | 0;
    return 1;
  }, 0);
});
EM_ASYNC_JS(void, vorn_sleep, (int ms), {
  await new Promise(resolve => setTimeout(resolve, ms));
});
EM_JS(int, vorn_take_failures, (), {
  return VornPage.takeFailures();
});
EM_JS(void, vorn_set_circuit_file_limit, (double bytes), {
  VornPage.guard(() => VornPage.setCircuitFileLimit(bytes));
});
EM_JS(void, vorn_build_menu, (const char* rows), {
  VornPage.guard(() => VornPage.buildMenu(JSON.parse(UTF8ToString(rows))));
});
EM_JS(void, vorn_set_help, (const char* sections), {
  VornPage.guard(() => VornPage.setHelp(JSON.parse(UTF8ToString(sections))));
});
EM_JS(void, vorn_add_library_entry,
      (int index, const char* family, const char* name, const char* description,
       const std::uint32_t* symbol, int width, int height),
      {
        VornPage.guard(() => VornPage.addLibraryEntry(
            index, UTF8ToString(family), UTF8ToString(name), UTF8ToString(description),
            HEAPU32.subarray(symbol >> 2, (symbol >> 2) + width * height), width, height));
      });
EM_JS(void, vorn_toggle_library, (), {
  VornPage.guard(() => VornPage.toggleLibrary());
});
EM_JS(void, vorn_add_chart_button, (int command, const char* caption, const char* meaning), {
  VornPage.guard(() => VornPage.addChartButton(command, UTF8ToString(caption),
                                               UTF8ToString(meaning)));
});
EM_JS(void, vorn_show_chart, (const std::uint32_t* pixels, int width, int height), {
  VornPage.guard(() => VornPage.showChart(
      HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width, height));
});
EM_JS(void, vorn_hide_chart, (), {
  VornPage.guard(() => VornPage.hideChart());
});
EM_JS(void, vorn_toggle_help, (), {
  VornPage.toggleHelp();
});
EM_JS(void, vorn_set_keys, (const char* keys), {
  VornPage.setKeys(JSON.parse(UTF8ToString(keys)));
});
EM_JS(void, vorn_set_protocol, (const char* protocol), {
  VornPage.guard(() => VornPage.setProtocol(JSON.parse(UTF8ToString(protocol))));
});
EM_JS(void, vorn_gate_menus, (int toolActive, const char* enabled), {
  VornPage.guard(() => VornPage.gateMenus(toolActive !== 0, JSON.parse(UTF8ToString(enabled))));
});
EM_JS(void, vorn_show_command_states, (int undo, int redo, int diagram, int endTool, int print), {
  VornPage.showCommandStates({undo: undo !== 0, redo: redo !== 0, diagram: diagram !== 0,
                              endTool: endTool !== 0, print: print !== 0});
});
EM_JS(void, vorn_set_title, (const char* caption), {
  VornPage.guard(() => VornPage.setTitle(UTF8ToString(caption)));
});
EM_JS(void, vorn_set_modified, (int modified), {
  VornPage.guard(() => VornPage.setModified(modified !== 0));
});
EM_JS(void, vorn_show_bitmap, (const std::uint32_t* pixels, int width, int height), {
  VornPage.guard(() => VornPage.showBitmap(
      HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width, height));
});
EM_JS(void, vorn_show_status, (int rgb, const char* text, int ms, const char* after), {
  VornPage.guard(() => VornPage.showStatus(rgb, UTF8ToString(text), ms,
                                           after ? UTF8ToString(after) : null));
});
EM_JS(void, vorn_set_cursor, (const char* css), {
  VornPage.guard(() => VornPage.setCursor(UTF8ToString(css)));
});
EM_ASYNC_JS(int, vorn_dialog, (const char* request), {
  return await VornPage.guardAsync(async () => {
    const answer = await VornPage.dialog(JSON.parse(UTF8ToString(request)));
    if (answer === null || answer === undefined) return 0;
    const text = String(answer);
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    if (!at) throw new Error('no memory for the answer');
    stringToUTF8(text, at, size);
    return at;
  }, 0);
});
EM_ASYNC_JS(int, vorn_encode_picture, (const std::uint32_t* pixels, int width, int height,
                                        const char* type, double quality, int* size), {
  return await VornPage.guardAsync(async () => {
    const bytes = await VornPage.encodePicture(
        HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width, height,
        UTF8ToString(type), quality);
    if (!bytes) return 0;
    const at = _malloc(Math.max(1, bytes.length));
    if (!at) throw new Error('no memory for the picture');
    HEAPU8.set(bytes, at);
    HEAP32[size >> 2] = bytes.length;
    return at;
  }, 0);
});
EM_JS(int, vorn_begin_png, (int width, int height), {
  return VornPage.guard(() => VornPage.beginPng(width, height) ? 1 : 0, 0);
});
EM_ASYNC_JS(int, vorn_add_png_rows, (const std::uint32_t* pixels, int width, int rows), {
  return await VornPage.guardAsync(async () => {
    await VornPage.addPngRows(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * rows),
                              width, rows);
    return 1;
  }, 0);
});
EM_ASYNC_JS(int, vorn_finish_png, (int* size), {
  return await VornPage.guardAsync(async () => {
    const bytes = await VornPage.finishPng();
    if (!bytes) return 0;
    const at = _malloc(bytes.length);
    if (!at) throw new Error('no memory for the picture');
    HEAPU8.set(bytes, at);
    HEAP32[size >> 2] = bytes.length;
    return at;
  }, 0);
});
EM_ASYNC_JS(int, vorn_copy_picture, (const std::uint32_t* pixels, int width, int height), {
  return await VornPage.guardAsync(async () => {
    const done = await VornPage.copyPicture(
        HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width, height);
    return done ? 1 : 0;
  }, 0);
});
EM_JS(void, vorn_print_picture, (const std::uint32_t* pixels, int width, int height), {
  VornPage.guard(() => VornPage.printPicture(
      HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width, height));
});
EM_JS(void, vorn_print_sheet, (const char* pages), {
  VornPage.printSheet(JSON.parse(UTF8ToString(pages)));
});
EM_JS(void, vorn_measure_text, (const char* text, int pixelSize, int bold, double* out), {
  const m = VornText.measure(UTF8ToString(text), pixelSize, bold !== 0);
  HEAPF64.set([m.advance, m.ascent, m.descent], out >> 3);
});
EM_JS(void, vorn_show_diagram, (const std::uint32_t* pixels, int width, int height,
                                int contentWidth, int contentHeight, int scrollX, int scrollY), {
  VornPage.guard(() => VornPage.showDiagram(
      HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width, height,
      contentWidth, contentHeight, scrollX, scrollY));
});
EM_JS(void, vorn_hide_diagram, (), {
  VornPage.guard(() => VornPage.hideDiagram());
});
EM_JS(int, vorn_download, (const char* path, const char* name), {
  return VornPage.guard(() => {
    VornPage.download(UTF8ToString(path), UTF8ToString(name));
    return 1;
  }, 0);
});
EM_JS(void, vorn_show_closed, (), {
  VornPage.guard(() => VornPage.showClosed());
});
EM_JS(int, vorn_launched_file, (), {
  return VornPage.guard(() => {
    const path = VornPage.takeLaunchedFile();
    if (path === null) return 0;
    const size = lengthBytesUTF8(path) + 1;
    const at = _malloc(size);
    if (!at) throw new Error('no memory for the path');
    stringToUTF8(path, at, size);
    return at;
  }, 0);
});
EM_JS(int, vorn_left_button_down, (), {
  return VornPage.guard(() => VornPage.leftButtonDown() ? 1 : 0, 0);
});
EM_JS(double, vorn_time_of_day, (), {
  const now = new Date();
  const ms = ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
             now.getMilliseconds();
  return ms / 86400000;
});
EM_JS(int, vorn_layout_text, (const char* text, int pixelSize), {
  return VornPage.guard(() => {
    const t = VornPage.layoutText(UTF8ToString(text), pixelSize);
    const at = _malloc(28 + t.covered.length);
    if (!at) throw new Error('no memory for the text');
    HEAP32.set([t.advance, t.ascent, t.descent, t.left, t.top, t.width, t.height], at >> 2);
    HEAPU8.set(t.covered, at + 28);
    return at;
  }, 0);
});
// clang-format on

namespace vorn::page {

namespace {

// The page allocates with _malloc, so its blocks have to go back through free, not through delete.
struct FreeWithC {
  void operator()(void* p) const { std::free(p); }
};

// Runs a page dialog described by `fields` (pairs of a JSON name and a JSON
// value) and returns its answer; nothing when it was cancelled.
std::optional<std::string> Dialog(
    std::initializer_list<std::pair<const char*, std::string>> fields) {
  std::string request = "{";
  for (const auto& [name, value] : fields) {
    // The request holds just the opening brace before the first field, so the comma goes before
    // each later one. Names are quoted here but values go in as they are, so a caller passes text
    // through Json first.
    if (request.size() > 1) request += ',';
    request += Json(name) + ':' + value;
  }
  request += '}';
  const std::unique_ptr<char, FreeWithC> answer(
      reinterpret_cast<char*>(vorn_dialog(request.c_str())));
  if (!answer) return std::nullopt;
  return std::string(answer.get());
}

// Packs the colour as 0xRRGGBB whatever the byte order of Rgb itself: red 255, green 128 and blue
// 0 give 0xFF8000.
int CssRgb(Rgb colour) {
  const RgbParts p = PartsOf(colour);
  return p.red << 16 | p.green << 8 | p.blue;
}

}  // namespace

// Returns the text as a quoted JSON string. Quotes and backslashes get a backslash, and control
// characters become four-digit escapes: a line feed, 0x0A, ends in 000a. Other bytes pass
// unchanged, which keeps UTF-8 sequences whole.
std::string Json(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    // Where char is signed, the bytes of an accented letter are negative and would pass for
    // control characters below 0x20.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      static constexpr char hex[] = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += ch;
    }
  }
  return out + '"';
}

void WaitForEvents() {
  vorn_wait_for_events();
}

int TakeFailures() {
  return vorn_take_failures();
}

void SetCircuitFileLimit(std::size_t bytes) {
  vorn_set_circuit_file_limit(static_cast<double>(bytes));
}

std::optional<Event> NextEvent() {
  std::int32_t fields[5] = {};
  if (vorn_next_event(fields) == 0) return std::nullopt;
  return Event{static_cast<EventKind>(fields[0]), fields[1], fields[2], fields[3], fields[4]};
}

void Sleep(int milliseconds) {
  // A negative time counts as no wait, though the call still yields to the browser once.
  vorn_sleep(milliseconds < 0 ? 0 : milliseconds);
}

void BuildMenu(const std::string& rowsJson) {
  vorn_build_menu(rowsJson.c_str());
}

void SetHelp(const std::string& sectionsJson) {
  vorn_set_help(sectionsJson.c_str());
}

void ToggleHelp() {
  vorn_toggle_help();
}

void AddLibraryEntry(int index, std::string_view family, std::string_view name,
                     std::string_view description, const std::uint32_t* symbol, int width,
                     int height) {
  vorn_add_library_entry(index, std::string(family).c_str(), std::string(name).c_str(),
                         std::string(description).c_str(), symbol, width, height);
}

void ToggleLibrary() {
  vorn_toggle_library();
}

void AddChartButton(int command, std::string_view caption, std::string_view meaning) {
  vorn_add_chart_button(command, std::string(caption).c_str(), std::string(meaning).c_str());
}

void ShowChart(const std::uint32_t* pixels, int width, int height) {
  vorn_show_chart(pixels, width, height);
}

void HideChart() {
  vorn_hide_chart();
}

void SetKeys(const std::string& keysJson) {
  vorn_set_keys(keysJson.c_str());
}

void GateMenus(bool toolActive, const std::string& enabledJson) {
  vorn_gate_menus(toolActive ? 1 : 0, enabledJson.c_str());
}

const char* NameOf(EventKind kind) {
  switch (kind) {
    case EventKind::PointerDown:
      return "PointerDown";
    case EventKind::PointerMove:
      return "PointerMove";
    case EventKind::PointerUp:
      return "PointerUp";
    case EventKind::TimerTick:
      return "TimerTick";
    case EventKind::Key:
      return "Key";
    case EventKind::MenuItem:
      return "MenuItem";
    case EventKind::OpenFile:
      return "OpenFile";
    case EventKind::DiagramScrolled:
      return "DiagramScrolled";
    case EventKind::DiagramResized:
      return "DiagramResized";
    case EventKind::DiagramMenu:
      return "DiagramMenu";
    case EventKind::Wheel:
      return "Wheel";
    case EventKind::PartProperties:
      return "PartProperties";
    case EventKind::LibraryEntry:
      return "LibraryEntry";
    case EventKind::LibraryDrag:
      return "LibraryDrag";
    case EventKind::LibraryDragMove:
      return "LibraryDragMove";
    case EventKind::LibraryDragEnd:
      return "LibraryDragEnd";
    case EventKind::ChartClick:
      return "ChartClick";
    case EventKind::ChartDoubleClick:
      return "ChartDoubleClick";
    case EventKind::ChartButton:
      return "ChartButton";
  }
  return "";
}

const char* NameOf(DiagramCommand command) {
  switch (command) {
    case DiagramCommand::SaveSvg:
      return "SaveSvg";
    case DiagramCommand::SavePng:
      return "SavePng";
    case DiagramCommand::Close:
      return "Close";
  }
  return "";
}

namespace {

// {name: number} for the values 1 to `last` of an enumeration.
template <typename Enum>
std::string NumbersJson(Enum last) {
  std::string numbers = "{";
  for (std::int32_t value = 1; value <= static_cast<std::int32_t>(last); ++value) {
    if (numbers.size() > 1) numbers += ',';
    numbers += Json(NameOf(static_cast<Enum>(value))) + ":" + std::to_string(value);
  }
  return numbers + '}';
}

}  // namespace

std::string ProtocolJson() {
  return "{\"events\":" + NumbersJson(LastEventKind) +
         ",\"diagramCommands\":" + NumbersJson(LastDiagramCommand) + "}";
}

void SetProtocol() {
  vorn_set_protocol(ProtocolJson().c_str());
}

void ShowCommandStates(const CommandStates& states) {
  vorn_show_command_states(states.undo, states.redo, states.diagram, states.endTool, states.print);
}

void SetTitle(std::string_view caption) {
  // A string_view need not end with a null, so it is copied into a string first, here and in the
  // calls below; the temporary lives until the call returns.
  vorn_set_title(std::string(caption).c_str());
}

void SetModified(bool modified) {
  vorn_set_modified(modified ? 1 : 0);
}

void ShowBitmap(const std::uint32_t* pixels, int width, int height) {
  vorn_show_bitmap(pixels, width, height);
}

void ShowStatus(Rgb colour, std::string_view text) {
  vorn_show_status(CssRgb(colour), std::string(text).c_str(), 0, nullptr);
}

void ShowStatusForAMoment(Rgb colour, std::string_view text, int milliseconds,
                          std::string_view after) {
  vorn_show_status(CssRgb(colour), std::string(text).c_str(), milliseconds,
                   std::string(after).c_str());
}

void SetCursor(std::string_view css) {
  vorn_set_cursor(std::string(css).c_str());
}

void MessageBox(std::string_view text, std::string_view caption, std::string_view icon) {
  // The answer is dropped, but the call still returns only once the page has closed the message.
  Dialog({{"kind", Json("message")},
          {"text", Json(text)},
          {"caption", Json(caption)},
          {"icon", Json(icon)}});
}

// Returns 0 for yes, 1 for no and 2 for anything else. A cancelled dialog has no answer, which
// equals neither word and so ends up as 2.
int AskYesNoCancel(std::string_view text, std::string_view caption) {
  const std::optional<std::string> answer =
      Dialog({{"kind", Json("question")}, {"text", Json(text)}, {"caption", Json(caption)}});
  if (answer == "yes") return 0;
  if (answer == "no") return 1;
  return 2;
}

std::optional<std::string> AskText(std::string_view caption, std::string_view prompt,
                                   std::string_view initial) {
  return Dialog({{"kind", Json("text")},
                 {"caption", Json(caption)},
                 {"text", Json(prompt)},
                 {"initial", Json(initial)}});
}

namespace {

// The values of a properties dialog, as the page gives them: one a line, a
// line of text holding no line break.
std::optional<std::vector<std::string>> PropertyValues(const std::optional<std::string>& answer) {
  if (!answer) return std::nullopt;
  std::vector<std::string> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = answer->find('\n', start);
    values.push_back(answer->substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return values;
}

}  // namespace

std::optional<std::vector<std::string>> AskProperties(std::string_view caption,
                                                      const std::vector<PropertyLine>& fields,
                                                      bool held) {
  std::string list = "[";
  for (const PropertyLine& field : fields) {
    if (list.size() > 1) list += ',';
    list += "{\"prompt\":" + Json(field.prompt) + ",\"value\":" + Json(field.value);
    list += field.wholeNumber ? ",\"wholeNumber\":true}" : "}";
  }
  list += ']';
  return PropertyValues(Dialog({{"kind", Json("properties")},
                                {"caption", Json(caption)},
                                {"fields", list},
                                {"held", held ? "true" : "false"}}));
}

std::optional<std::vector<std::string>> RefuseHeldProperties(std::string_view text,
                                                             std::string_view caption) {
  return PropertyValues(Dialog(
      {{"kind", Json("properties-refused")}, {"text", Json(text)}, {"caption", Json(caption)}}));
}

void CloseHeldProperties() {
  Dialog({{"kind", Json("properties-close")}});
}

std::optional<std::string> AskFileName(std::string_view caption, std::string_view initial,
                                       std::string_view extension) {
  return Dialog({{"kind", Json("save")},
                 {"caption", Json(caption)},
                 {"initial", Json(initial)},
                 {"extension", Json(extension)}});
}

std::optional<std::string> PickFile(std::string_view caption, std::string_view accept,
                                    std::string_view folder) {
  return Dialog({{"kind", Json("open")},
                 {"caption", Json(caption)},
                 {"accept", Json(accept)},
                 {"folder", Json(folder)}});
}

bool Download(const std::string& path, std::string_view name) {
  return vorn_download(path.c_str(), std::string(name).c_str()) != 0;
}

std::optional<std::vector<std::uint8_t>> EncodePicture(const std::uint32_t* pixels, int width,
                                                       int height, std::string_view type,
                                                       double quality) {
  int size = 0;
  const std::unique_ptr<char, FreeWithC> bytes(reinterpret_cast<char*>(
      vorn_encode_picture(pixels, width, height, std::string(type).c_str(), quality, &size)));
  // Tests the address rather than the size, so an empty encoding is still a result. The bytes are
  // copied, and the page's block is freed on return.
  if (!bytes) return std::nullopt;
  return std::vector<std::uint8_t>(bytes.get(), bytes.get() + size);
}

bool BeginPng(int width, int height) {
  return vorn_begin_png(width, height) != 0;
}

bool AddPngRows(const std::uint32_t* pixels, int width, int rows) {
  return vorn_add_png_rows(pixels, width, rows) != 0;
}

std::optional<std::vector<std::uint8_t>> FinishPng() {
  int size = 0;
  const std::unique_ptr<char, FreeWithC> bytes(reinterpret_cast<char*>(vorn_finish_png(&size)));
  if (!bytes) return std::nullopt;
  return std::vector<std::uint8_t>(bytes.get(), bytes.get() + size);
}

bool CopyPictureToClipboard(const std::uint32_t* pixels, int width, int height) {
  return vorn_copy_picture(pixels, width, height) != 0;
}

void PrintPicture(const std::uint32_t* pixels, int width, int height) {
  vorn_print_picture(pixels, width, height);
}

void ShowDiagram(const std::uint32_t* pixels, int width, int height, int contentWidth,
                 int contentHeight, int scrollX, int scrollY) {
  vorn_show_diagram(pixels, width, height, contentWidth, contentHeight, scrollX, scrollY);
}

void HideDiagram() {
  vorn_hide_diagram();
}

void ShowAbout(std::string_view text) {
  Dialog({{"kind", Json("about")}, {"caption", Json("A propos")}, {"text", Json(text)}});
}

void ShowClosed() {
  vorn_show_closed();
}

std::optional<std::string> LaunchedFile() {
  const std::unique_ptr<char, FreeWithC> path(reinterpret_cast<char*>(vorn_launched_file()));
  if (!path) return std::nullopt;
  return std::string(path.get());
}

bool IsLeftButtonDown() {
  return vorn_left_button_down() != 0;
}

double TimeOfDay() {
  return vorn_time_of_day();
}

void PrintSheet(const std::vector<std::string>& pages) {
  std::string list = "[";
  for (const std::string& svg : pages) {
    if (list.size() > 1) list += ',';
    list += Json(svg);
  }
  vorn_print_sheet((list + ']').c_str());
}

TextSize MeasureText(std::string_view utf8, int pixelSize, bool bold) {
  double figures[3] = {0, 0, 0};
  vorn_measure_text(std::string(utf8).c_str(), pixelSize, bold ? 1 : 0, figures);
  return {figures[0], figures[1], figures[2]};
}

TextPixels LayoutText(std::string_view utf8, int pixelSize) {
  const std::unique_ptr<char, FreeWithC> block(
      reinterpret_cast<char*>(vorn_layout_text(std::string(utf8).c_str(), pixelSize)));
  // A text the page could not lay out has no letters.
  if (!block) return TextPixels{};
  std::int32_t head[7];
  std::memcpy(head, block.get(), sizeof head);
  TextPixels t{head[0], head[1], head[2], head[3], head[4], head[5], head[6], {}};
  const std::size_t n = static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height);
  t.covered.assign(block.get() + sizeof head, n);
  return t;
}

}  // namespace vorn::page
