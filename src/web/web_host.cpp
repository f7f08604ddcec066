#include "web/web_host.h"

#include <filesystem>
#include <system_error>

#include "commands/command_table.h"
#include "commands/key_table.h"

namespace vorn {

namespace {

// The program's folders for the files the user hands it and those it hands
// back as downloads.
constexpr const char* OpenedFolder = "/fichiers";
constexpr const char* DownloadFolder = "/telechargements";

// The name part of a path.
std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "*.vrn" → ".vrn".
std::string ExtensionOf(const std::string& pattern) {
  const std::size_t dot = pattern.find('.');
  if (dot == std::string::npos) return std::string();
  return pattern.substr(dot, pattern.find_first_of(";|", dot) - dot);
}

// The extension a dialog gives a name typed without one: its default, else
// its filter's first pattern ("Bitmaps (*.jpg)|*.jpg" → ".jpg").
std::string DialogExtension(const FileDialogSpec& spec) {
  if (!spec.defaultExtension.empty()) return ExtensionOf(spec.defaultExtension);
  const std::size_t bar = spec.filter.find('|');
  return bar == std::string::npos ? std::string() : ExtensionOf(spec.filter.substr(bar + 1));
}

}  // namespace

void WebHost::ProcessEvents() {
  present_();
  if (moveToReport_) {
    // The program moved the pointer: it hears of it as of any move.
    moveToReport_ = false;
    dispatch_(page::Event{page::EventKind::PointerMove, 0, pointer_.x + offset_.x,
                          pointer_.y + offset_.y});
    return;
  }
  page::WaitForEvents();
  while (const std::optional<page::Event> e = page::NextEvent()) dispatch_(Translated(*e));
}

page::Event WebHost::Translated(page::Event e) {
  switch (e.kind) {
    case page::EventKind::PointerDown:
    case page::EventKind::PointerMove:
      pointer_ = {e.b, e.c};
      if (e.kind == page::EventKind::PointerDown && moved_) pressedSinceMove_ = true;
      e.b += offset_.x;
      e.c += offset_.y;
      break;
    case page::EventKind::PointerUp:
      if (moved_ && pressedSinceMove_) {
        moved_ = false;
        offset_ = {0, 0};
      }
      break;
    case page::EventKind::Key:
      if (const KeyRow* row = KeyRowAt(e.a); row && row->command == CommandId::EscapeKey) {
        moved_ = false;
        offset_ = {0, 0};
      }
      break;
    default:
      break;
  }
  return e;
}

void WebHost::SetCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::Arrow:
      page::SetCursor("default");
      return;
    case CursorShape::Hand:
      page::SetCursor("pointer");
      return;
    case CursorShape::Crosshair:
      page::SetCursor("crosshair");
      return;
    case CursorShape::Hidden:
      page::SetCursor("none");
      return;
  }
}

void WebHost::ShowStatus(Rgb colour, std::string_view text) {
  page::ShowStatus(colour, text);
}

void WebHost::ShowStatusForAMoment(Rgb colour, std::string_view text, int milliseconds,
                                   std::string_view after) {
  page::ShowStatusForAMoment(colour, text, milliseconds, after);
}

void WebHost::UpdateMenus(bool toolActive) {
  std::string enabled = "[";
  for (const MenuCommand& command : MenuCommandTable) {
    if (enabled.size() > 1) enabled += ',';
    enabled += CommandEnabled(command, toolActive) ? "true" : "false";
  }
  page::GateMenus(toolActive, enabled + ']');
}

void WebHost::MessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
  present_();
  const char* name = "warning";
  if (icon == MessageIcon::Error) name = "error";
  if (icon == MessageIcon::Information) name = "information";
  page::MessageBox(text, caption, name);
}

Answer WebHost::AskYesNoCancel(std::string_view text) {
  present_();
  switch (page::AskYesNoCancel(text, "Vorn")) {
    case 0:
      return Answer::Yes;
    case 1:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

std::optional<std::string> WebHost::AskText(std::string_view caption, std::string_view prompt,
                                            std::string_view initial) {
  present_();
  return page::AskText(caption, prompt, initial);
}

std::optional<std::string> WebHost::OpenFileDialog(const FileDialogSpec& spec) {
  present_();
  if (nextOpen_) {
    std::optional<std::string> path = std::move(nextOpen_);
    nextOpen_.reset();
    return path;
  }
  return page::PickFile("Ouvrir", ExtensionOf(spec.defaultExtension), OpenedFolder);
}

std::optional<std::string> WebHost::SaveFileDialog(const FileDialogSpec& spec) {
  present_();
  const std::string extension = DialogExtension(spec);
  // The name last chosen in this dialog, else the current file's under this
  // dialog's extension; a pattern ("*.vrn") is no name.
  std::string proposed = FileNameOf(spec.initialPath);
  if (proposed.find('*') != std::string::npos) proposed.clear();
  if (proposed.empty() && !app_.CurrentFile.empty()) {
    proposed = FileNameOf(app_.CurrentFile);
    const std::size_t dot = proposed.find_last_of('.');
    if (dot != std::string::npos && dot > 0) proposed.resize(dot);
    proposed += extension;
  }
  const std::optional<std::string> name =
      page::AskFileName("Enregistrer sous", proposed, extension);
  if (!name) return std::nullopt;
  // A bare name in the program's own folder, whatever was typed.
  const std::size_t separator = name->find_last_of("/\\");
  const std::string bare = separator == std::string::npos ? *name : name->substr(separator + 1);
  if (bare.empty() || bare == "." || bare == "..") return std::nullopt;
  return DownloadPath(bare);
}

std::string WebHost::FileToSaveOver(const std::string& currentFile) {
  return DownloadPath(FileNameOf(currentFile));
}

std::string WebHost::DownloadPath(const std::string& name) {
  // Whatever the command writes into the folder, under this name or the one
  // it makes of it (an extension it forces), is handed over once it is done;
  // files already handed over must not pass for new ones.
  std::error_code ec;
  std::filesystem::remove_all(DownloadFolder, ec);
  std::filesystem::create_directories(DownloadFolder, ec);
  downloadsAsked_ = true;
  return std::string(DownloadFolder) + "/" + name;
}

void WebHost::DeliverDownloads() {
  if (!downloadsAsked_) return;
  downloadsAsked_ = false;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(DownloadFolder, ec), end; !ec && it != end;
       it.increment(ec)) {
    // A temporary file of a write that failed is no download.
    if (it->is_regular_file(ec) && it->path().filename().string().find(".vorn-") != 0)
      page::Download(it->path().string(), it->path().filename().string());
  }
}

Pixel WebHost::PointerScreenPos() {
  return {pointer_.x + offset_.x, pointer_.y + offset_.y};
}

void WebHost::SetPointerScreenPos(Pixel pos) {
  offset_ = {pos.x - pointer_.x, pos.y - pointer_.y};
  moved_ = true;
  pressedSinceMove_ = false;
  moveToReport_ = true;
}

bool WebHost::IsLeftButtonDown() {
  return page::IsLeftButtonDown();
}

double WebHost::TimeOfDay() {
  return page::TimeOfDay();
}

void WebHost::Pause(int milliseconds) {
  present_();
  page::Sleep(milliseconds);
}

}  // namespace vorn
