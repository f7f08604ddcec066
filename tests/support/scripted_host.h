// A host for tests: each ProcessEvents call delivers the next scripted event
// to the input handlers, dialogs are answered from a queue, and everything
// the program shows is recorded. A tool that waits after the script has run
// out fails the test instead of hanging.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "workspace/host.h"
#include "workspace/input_state.h"

namespace vorn::test {

struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ShownStatus {
  Rgb colour;
  std::string text;
};

struct ShownMessage {
  std::string text;
  std::string caption;
  MessageIcon icon;
};

struct AskedProperties {
  std::string caption;
  std::vector<PropertyField> fields;
};

struct AskedFileDialog {
  bool save;
  FileDialogSpec spec;
};

class ScriptedHost : public Host {
 public:
  explicit ScriptedHost(InputState& input) : input_(input) {}

  // --- the script: one event per ProcessEvents call ---
  ScriptedHost& Move(int x, int y, PointerKind from = PointerKind::Mouse);
  ScriptedHost& Down(int x, int y, MouseButton b = MouseButton::Left,
                     PointerKind from = PointerKind::Mouse);
  ScriptedHost& Up(MouseButton b = MouseButton::Left);
  // A press and a release, delivered as two batches.
  ScriptedHost& Click(int x, int y, MouseButton b = MouseButton::Left);
  ScriptedHost& RightClick(int x = 0, int y = 0) { return Click(x, y, MouseButton::Right); }
  // A quick click: its press and its release delivered in one batch.
  ScriptedHost& Tap(int x, int y, MouseButton b = MouseButton::Left);
  // A finger put down on (x, y) and lifted, as two batches.
  ScriptedHost& Touch(int x, int y);
  ScriptedHost& Escape();
  // Tab, Shift+Tab, Space or Enter, as the window hands them to run mode.
  ScriptedHost& Key(RunKey key);
  // A timer tick; leftHeld is the physical left button at that moment.
  ScriptedHost& Tick(bool leftHeld = false);
  // Any other event, for example a menu command.
  ScriptedHost& Do(std::function<void()> action);
  std::size_t PendingEvents() const { return events_.size(); }

  // --- dialog answers, consumed in order ---
  ScriptedHost& AnswerQuestion(Answer a);
  ScriptedHost& AnswerText(std::optional<std::string> text);
  ScriptedHost& AnswerFile(std::optional<std::string> path);
  // The values the properties dialog returns; nullopt for "Annuler".
  ScriptedHost& AnswerProperties(std::optional<std::vector<std::string>> values);

  // --- what the program showed ---
  std::vector<ShownStatus> statuses;
  std::vector<ShownMessage> messages;
  std::vector<std::string> questions;
  std::vector<std::string> textPrompts;
  std::vector<AskedFileDialog> fileDialogs;
  std::vector<AskedProperties> propertyDialogs;
  std::vector<CursorShape> cursors;
  std::vector<bool> menuStates;  // the toolActive argument of each UpdateMenus
  std::vector<int> pauses;
  int processEventsCalls = 0;

  double timeOfDay = 0.5;
  Pixel pointer{0, 0};
  bool leftButtonDown = false;

  // --- Host ---
  void ProcessEvents() override;
  void SetCursor(CursorShape shape) override { cursors.push_back(shape); }
  void ShowStatus(Rgb colour, std::string_view text) override {
    statuses.push_back({colour, std::string(text)});
  }
  void UpdateMenus(bool toolActive) override { menuStates.push_back(toolActive); }
  void MessageBox(std::string_view text, std::string_view caption, MessageIcon icon) override {
    messages.push_back({std::string(text), std::string(caption), icon});
  }
  Answer AskYesNoCancel(std::string_view text) override;
  std::optional<std::string> AskText(std::string_view caption, std::string_view prompt,
                                     std::string_view initial) override;
  std::optional<std::vector<std::string>> AskProperties(
      std::string_view caption, std::span<const PropertyField> fields) override;
  // One dialog, which stays open: each scripted answer the check refuses is
  // recorded as a message, and the next answer is what the user typed then.
  std::optional<std::vector<std::string>> AskCheckedProperties(
      std::string_view caption, std::span<const PropertyField> fields,
      const PropertiesCheck& check) override;
  std::optional<std::string> OpenFileDialog(const FileDialogSpec& spec) override;
  std::optional<std::string> SaveFileDialog(const FileDialogSpec& spec) override;
  Pixel PointerScreenPos() override { return pointer; }
  void SetPointerScreenPos(Pixel pos) override { pointer = pos; }
  bool IsLeftButtonDown() override { return leftButtonDown; }
  double TimeOfDay() override { return timeOfDay; }
  void Pause(int milliseconds) override { pauses.push_back(milliseconds); }

 private:
  using DialogAnswer =
      std::variant<Answer, std::optional<std::string>, std::optional<std::vector<std::string>>>;
  enum class DialogKind { Question, Text, File, Properties };
  DialogAnswer NextAnswer(DialogKind kind, const std::string& what);

  InputState& input_;
  std::deque<std::function<void()>> events_;
  std::deque<std::pair<DialogKind, DialogAnswer>> answers_;
};

}  // namespace vorn::test
