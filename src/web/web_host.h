// The Host of the program in a web page: its waits yield to the browser until
// the page has something to report, its dialogs are the page's own, and its
// files live in the program's memory, from where the page downloads them.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "web/page_bridge.h"
#include "workspace/host.h"
#include "workspace/workspace.h"

namespace vorn {

class WebHost : public Host {
 public:
  // `dispatch` handles each event the page reports, its pointer positions
  // already in the program's pixels of the drawing; `present` shows what was
  // drawn since it last ran. `app` names the current file, which the save
  // dialogs propose.
  WebHost(const AppState& app, std::function<void(const page::Event&)> dispatch,
          std::function<void()> present)
      : app_(app), dispatch_(std::move(dispatch)), present_(std::move(present)) {}

  void ProcessEvents() override;
  void SetCursor(CursorShape shape) override;
  void ShowStatus(Rgb colour, std::string_view text) override;
  void ShowStatusForAMoment(Rgb colour, std::string_view text, int milliseconds,
                            std::string_view after) override;
  void UpdateMenus(bool toolActive) override;

  void MessageBox(std::string_view text, std::string_view caption, MessageIcon icon) override;
  Answer AskYesNoCancel(std::string_view text) override;
  std::optional<std::vector<std::string>> AskProperties(
      std::string_view caption, std::span<const PropertyField> fields) override;
  std::optional<std::vector<std::string>> AskCheckedProperties(
      std::string_view caption, std::span<const PropertyField> fields,
      const PropertiesCheck& check) override;
  std::optional<std::string> AskText(std::string_view caption, std::string_view prompt,
                                     std::string_view initial) override;
  std::optional<std::string> OpenFileDialog(const FileDialogSpec& spec) override;
  std::optional<std::string> SaveFileDialog(const FileDialogSpec& spec) override;
  // A download under the current file's name.
  std::string FileToSaveOver(const std::string& currentFile) override;

  Pixel PointerScreenPos() override;
  void SetPointerScreenPos(Pixel pos) override;
  bool IsLeftButtonDown() override;
  double TimeOfDay() override;
  void Pause(int milliseconds) override;

  // The next open dialog answers with `path` without asking: a file the app
  // was opened with.
  void AnswerNextOpen(std::string path) { nextOpen_ = std::move(path); }

  // Hands the files written where a save dialog pointed to the browser as
  // downloads; called once the command that asked for them is over.
  void DeliverDownloads();
  // Drops the page's copy of the file the last open dialog chose, which the
  // command that asked for it has read by now: a file opened is not kept.
  void ForgetOpenedFile();

 private:
  // The name typed in a save dialog, as it can be downloaded: a message and
  // the dialog again for a name that is none, a shorter name for one too long.
  std::optional<std::string> AskDownloadName(const std::string& proposed,
                                             const std::string& extension);
  // The page's event with its pointer position moved by the pointer's offset,
  // which it may also end.
  page::Event Translated(page::Event e);
  // A new download folder for a file to be handed over under `name`.
  std::string DownloadPath(const std::string& name);

  const AppState& app_;
  std::function<void(const page::Event&)> dispatch_;
  std::function<void()> present_;

  // The page cannot move the real pointer. When the program moves it, the
  // page keeps the offset between where the program put it and where the
  // real one is, and adds it to every position it reports, until the button
  // pressed after the move comes up (the click that ends a drag) or Escape.
  Pixel pointer_{0, 0};  // the real pointer, as last reported, in drawing pixels
  Pixel offset_{0, 0};
  bool moved_ = false;  // an offset is in force
  bool pressedSinceMove_ = false;
  bool moveToReport_ = false;  // the program has yet to see where it put the pointer

  std::optional<std::string> nextOpen_;
  std::optional<std::string> opened_;  // the page's copy of the file last chosen to open
  bool downloadsAsked_ = false;        // a save dialog was answered since the last delivery
};

}  // namespace vorn
