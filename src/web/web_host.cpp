#include "web/web_host.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "commands/command_table.h"
#include "commands/key_table.h"
#include "model/circuit_file.h"

namespace vorn {

namespace {

// The program's folders for the files the user hands it and those it hands
// back as downloads. They are the page's own: the user knows a file by its
// name alone, so no message shows them.
constexpr const char* OpenedFolder = "/fichiers";
constexpr const char* DownloadFolder = "/telechargements";

// A file's name holds 255 bytes, and a browser writes a download under its
// name followed by ".crdownload" until it is complete: a longer name is
// never downloaded, without a word.
constexpr std::size_t MaxDownloadNameBytes = 255 - std::string_view(".crdownload").size();
// The longest part behind a name's last dot that is kept as its extension
// when the name is shortened.
constexpr std::size_t MaxKeptExtensionBytes = 16;

constexpr const char* WildcardText =
    "Un nom de fichier ne peut pas contenir * ni ? : ces caractères choisissent des fichiers "
    "dans la liste d'un dossier, et la page n'a pas de liste de fichiers. Entrez un nom sans "
    "ces caractères.";
constexpr const char* ShortenedText =
    "Ce nom est trop long pour un nom de fichier. Le fichier est téléchargé sous le nom "
    "raccourci :\n";
constexpr const char* PageFailureText =
    "Le navigateur n'a pas pu faire ce que Vorn lui demandait. Vorn continue.";

// `name` cut to what a download's name holds, at a character's boundary,
// keeping its extension.
std::string ShortenedName(const std::string& name) {
  if (name.size() <= MaxDownloadNameBytes) return name;
  const std::size_t dot = name.find_last_of('.');
  const std::string extension =
      dot != std::string::npos && dot > 0 && name.size() - dot <= MaxKeptExtensionBytes
          ? name.substr(dot)
          : std::string();
  std::size_t keep = MaxDownloadNameBytes - extension.size();
  // Not inside a character: back over UTF-8 continuation bytes (10xxxxxx).
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return name.substr(0, keep) + extension;
}

// `text` with the page's own folders taken out of the paths it names.
std::string WithoutPageFolders(std::string text) {
  for (const char* folder : {DownloadFolder, OpenedFolder}) {
    const std::string prefix = std::string(folder) + "/";
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at))
      text.erase(at, prefix.size());
  }
  return text;
}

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
  if (page::TakeFailures() > 0) {
    MessageBox(PageFailureText, "Vorn", MessageIcon::Error);
    // The message itself failing is not reported again and again.
    page::TakeFailures();
  }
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
  page::MessageBox(WithoutPageFolders(std::string(text)), caption, name);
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

std::optional<std::vector<std::string>> WebHost::AskProperties(
    std::string_view caption, std::span<const PropertyField> fields) {
  present_();
  std::vector<page::PropertyLine> asked;
  for (const PropertyField& field : fields)
    asked.push_back({field.prompt, field.value, field.wholeNumber});
  return page::AskProperties(caption, asked);
}

std::optional<std::vector<std::string>> WebHost::AskCheckedProperties(
    std::string_view caption, std::span<const PropertyField> fields, const PropertiesCheck& check) {
  present_();
  std::vector<page::PropertyLine> asked;
  for (const PropertyField& field : fields)
    asked.push_back({field.prompt, field.value, field.wholeNumber});
  // The page's dialog stays open while its values are checked here.
  std::optional<std::vector<std::string>> values = page::AskProperties(caption, asked, true);
  while (values) {
    const std::optional<std::string> refused = check.refusal(*values);
    if (!refused) {
      page::CloseHeldProperties();
      return values;
    }
    values = page::RefuseHeldProperties(*refused, check.caption);
  }
  return std::nullopt;
}

std::optional<std::string> WebHost::OpenFileDialog(const FileDialogSpec& spec) {
  present_();
  ForgetOpenedFile();
  if (nextOpen_) {
    opened_ = std::move(nextOpen_);
    nextOpen_.reset();
  } else {
    opened_ = page::PickFile("Ouvrir", ExtensionOf(spec.defaultExtension), OpenedFolder);
  }
  if (!opened_) return std::nullopt;
  // The page copied one byte beyond the longest circuit file at most: a file
  // that fills it is longer than any circuit, and is refused as it is.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(*opened_, ec);
  if (!ec && size > MaxCircuitFileSize()) {
    ForgetOpenedFile();
    MessageBox(TooLargeCircuitFileText(), "Vorn", MessageIcon::Error);
    return std::nullopt;
  }
  return opened_;
}

void WebHost::ForgetOpenedFile() {
  if (!opened_) return;
  std::error_code ec;
  std::filesystem::remove(*opened_, ec);
  opened_.reset();
}

std::optional<std::string> WebHost::SaveFileDialog(const FileDialogSpec& spec) {
  present_();
  const std::string extension = DialogExtension(spec);
  // The name last chosen in this dialog, else the current file's under this
  // dialog's extension; a pattern ("*.vrn") is no name.
  std::string proposed = FileNameOf(spec.initialPath);
  if (proposed.find_first_of("*?") != std::string::npos) proposed.clear();
  if (proposed.empty() && !app_.CurrentFile.empty()) {
    proposed = FileNameOf(app_.CurrentFile);
    const std::size_t dot = proposed.find_last_of('.');
    if (dot != std::string::npos && dot > 0) proposed.resize(dot);
    proposed += extension;
  }
  const std::optional<std::string> bare = AskDownloadName(proposed, extension);
  if (!bare) return std::nullopt;
  return DownloadPath(*bare);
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

std::optional<std::string> WebHost::AskDownloadName(const std::string& proposed,
                                                    const std::string& extension) {
  std::string initial = proposed;
  for (;;) {
    const std::optional<std::string> name =
        page::AskFileName("Enregistrer sous", initial, extension);
    if (!name) return std::nullopt;
    // A bare name in the program's own folder, whatever was typed.
    const std::size_t separator = name->find_last_of("/\\");
    const std::string bare = separator == std::string::npos ? *name : name->substr(separator + 1);
    if (bare.empty() || bare == "." || bare == "..") return std::nullopt;
    // A name with wildcards asks a file dialog for the files it matches;
    // here there is no list to show them in.
    if (name->find_first_of("*?") != std::string::npos) {
      MessageBox(WildcardText, "Vorn", MessageIcon::Exclamation);
      initial = bare;
      continue;
    }
    const std::string shortened = ShortenedName(bare);
    if (shortened != bare) MessageBox(ShortenedText + shortened, "Vorn", MessageIcon::Information);
    return shortened;
  }
}

void WebHost::DeliverDownloads() {
  if (!downloadsAsked_) return;
  downloadsAsked_ = false;
  std::error_code ec;
  // A write leaves nothing behind but the file it wrote, whatever its name
  // (the command may have changed its extension): the folder, emptied when
  // the dialog was answered, holds only downloads.
  for (std::filesystem::directory_iterator it(DownloadFolder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_regular_file(ec) && !page::Download(it->path().string(), name)) {
      page::TakeFailures();  // reported here, by name
      MessageBox("Le navigateur n'a pas pu télécharger le fichier « " + name + " ».", "Vorn",
                 MessageIcon::Error);
    }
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
