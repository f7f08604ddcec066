// A host for code that runs without a window (the command-line tool, the
// benchmarks, the fuzzer). Nothing may wait for input there: a call to
// ProcessEvents means a tool loop started where none should, so it aborts.
// Dialogs answer as if cancelled; statuses and pauses cost nothing.
#pragma once

#include <cstdlib>

#include "workspace/host.h"

namespace vorn {

class HeadlessHost : public Host {
 public:
  void ProcessEvents() override { std::abort(); }
  void SetCursor(CursorShape) override {}
  void ShowStatus(Rgb, std::string_view) override {}
  void UpdateMenus(bool) override {}
  void MessageBox(std::string_view, std::string_view, MessageIcon) override {}
  Answer AskYesNoCancel(std::string_view) override { return Answer::Cancel; }
  std::optional<std::string> AskText(std::string_view, std::string_view,
                                     std::string_view) override {
    return std::nullopt;
  }
  std::optional<std::vector<std::string>> AskProperties(std::string_view,
                                                        std::span<const PropertyField>) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFileDialog(const FileDialogSpec&) override { return std::nullopt; }
  std::optional<std::string> SaveFileDialog(const FileDialogSpec&) override { return std::nullopt; }
  Pixel PointerScreenPos() override { return {0, 0}; }
  void SetPointerScreenPos(Pixel) override {}
  bool IsLeftButtonDown() override { return false; }
  double TimeOfDay() override { return 0.5; }
  void Pause(int) override {}
};

}  // namespace vorn
