// The Host of the real program: waits on Qt's event loop, shows Qt dialogs
// and works the main window's status panel, menu and image.
#pragma once

#include <QString>
#include <string_view>

#include "workspace/host.h"

namespace vorn {

class MainWindow;

// "description|*.ext|..." (the pattern list separated by ';') in the form
// QFileDialog takes: "description (*.ext);;...".
QString QtNameFilter(std::string_view filter);
// "*.vrn" → "vrn": the suffix QFileDialog appends to a name typed without one.
QString QtDefaultSuffix(std::string_view defaultExtension);

class QtHost : public Host {
 public:
  explicit QtHost(MainWindow& window) : window_(window) {}

  void ProcessEvents() override;
  void SetCursor(CursorShape shape) override;
  void ShowStatus(Rgb colour, std::string_view text) override;
  void ShowStatusForAMoment(Rgb colour, std::string_view text, int milliseconds,
                            std::string_view after) override;
  void UpdateMenus(bool toolActive) override;

  void MessageBox(std::string_view text, std::string_view caption, MessageIcon icon) override;
  Answer AskYesNoCancel(std::string_view text) override;
  std::optional<std::string> AskText(std::string_view caption, std::string_view prompt,
                                     std::string_view initial) override;
  std::optional<std::vector<std::string>> AskProperties(
      std::string_view caption, std::span<const PropertyField> fields) override;
  std::optional<std::vector<std::string>> AskCheckedProperties(
      std::string_view caption, std::span<const PropertyField> fields,
      const PropertiesCheck& check) override;
  std::optional<std::string> OpenFileDialog(const FileDialogSpec& settings) override;
  std::optional<std::string> SaveFileDialog(const FileDialogSpec& settings) override;

  Pixel PointerScreenPos() override;
  void SetPointerScreenPos(Pixel pos) override;
  bool IsLeftButtonDown() override;
  double TimeOfDay() override;
  void Pause(int milliseconds) override;

 private:
  std::optional<std::string> FileDialog(const FileDialogSpec& settings, bool save);
  // Only the event wait shows what the tools draw; a dialog or a pause holds
  // the program elsewhere, so whatever was drawn up to it is shown first.
  void ShowDrawing();

  MainWindow& window_;
};

}  // namespace vorn
