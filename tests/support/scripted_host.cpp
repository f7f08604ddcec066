#include "support/scripted_host.h"

#include <gtest/gtest.h>

namespace vorn::test {

ScriptedHost& ScriptedHost::Move(int x, int y, PointerKind from) {
  events_.push_back([this, x, y, from] {
    pointer = {x, y};
    OnMouseMove(input_, x, y, from);
  });
  return *this;
}

ScriptedHost& ScriptedHost::Down(int x, int y, MouseButton b, PointerKind from) {
  events_.push_back([this, x, y, b, from] {
    pointer = {x, y};
    if (b == MouseButton::Left) leftButtonDown = true;
    OnMouseDown(input_, b, x, y, from);
  });
  return *this;
}

ScriptedHost& ScriptedHost::Up(MouseButton b) {
  events_.push_back([this, b] {
    if (b == MouseButton::Left) leftButtonDown = false;
    OnMouseUp(input_, b);
  });
  return *this;
}

ScriptedHost& ScriptedHost::Click(int x, int y, MouseButton b) {
  return Down(x, y, b).Up(b);
}

ScriptedHost& ScriptedHost::Tap(int x, int y, MouseButton b) {
  // Both handlers run in one event, so a waiting loop next looks only after the release.
  // leftButtonDown is left as it was.
  events_.push_back([this, x, y, b] {
    pointer = {x, y};
    OnMouseDown(input_, b, x, y);
    OnMouseUp(input_, b);
  });
  return *this;
}

ScriptedHost& ScriptedHost::Touch(int x, int y) {
  return Down(x, y, MouseButton::Left, PointerKind::Finger).Up();
}

ScriptedHost& ScriptedHost::Key(RunKey key) {
  events_.push_back([this, key] { OnRunKey(input_, key); });
  return *this;
}

ScriptedHost& ScriptedHost::Escape() {
  events_.push_back([this] { OnEscape(input_); });
  return *this;
}

ScriptedHost& ScriptedHost::Tick(bool leftHeld) {
  // leftHeld goes to OnTimer alone; IsLeftButtonDown keeps reporting leftButtonDown.
  events_.push_back([this, leftHeld] { OnTimer(input_, leftHeld); });
  return *this;
}

ScriptedHost& ScriptedHost::Do(std::function<void()> action) {
  events_.push_back(std::move(action));
  return *this;
}

ScriptedHost& ScriptedHost::AnswerQuestion(Answer a) {
  answers_.emplace_back(DialogKind::Question, a);
  return *this;
}

ScriptedHost& ScriptedHost::AnswerText(std::optional<std::string> text) {
  answers_.emplace_back(DialogKind::Text, std::move(text));
  return *this;
}

ScriptedHost& ScriptedHost::AnswerFile(std::optional<std::string> path) {
  answers_.emplace_back(DialogKind::File, std::move(path));
  return *this;
}

ScriptedHost& ScriptedHost::AnswerProperties(std::optional<std::vector<std::string>> values) {
  answers_.emplace_back(DialogKind::Properties, std::move(values));
  return *this;
}

void ScriptedHost::ProcessEvents() {
  ++processEventsCalls;
  if (events_.empty()) {
    // ADD_FAILURE records the failure but does not leave the function; the throw is what breaks
    // the caller's waiting loop.
    ADD_FAILURE() << "a tool waits for input but the script has run out";
    throw ScriptExhausted("script exhausted");
  }
  // Taken off the queue before it runs, because an event may start a tool that calls ProcessEvents
  // again, which must get the next event and not this one.
  auto event = std::move(events_.front());
  events_.pop_front();
  event();
}

ScriptedHost::DialogAnswer ScriptedHost::NextAnswer(DialogKind kind, const std::string& what) {
  // An answer of the wrong kind stays queued: with only AnswerText scripted, AskYesNoCancel fails
  // here and not in std::get.
  if (answers_.empty() || answers_.front().first != kind) {
    ADD_FAILURE() << "unexpected dialog: " << what;
    throw ScriptExhausted("no scripted answer for " + what);
  }
  DialogAnswer a = std::move(answers_.front().second);
  answers_.pop_front();
  return a;
}

Answer ScriptedHost::AskYesNoCancel(std::string_view text) {
  questions.emplace_back(text);
  return std::get<Answer>(NextAnswer(DialogKind::Question, std::string(text)));
}

std::optional<std::string> ScriptedHost::AskText(std::string_view, std::string_view prompt,
                                                 std::string_view) {
  textPrompts.emplace_back(prompt);
  return std::get<std::optional<std::string>>(NextAnswer(DialogKind::Text, std::string(prompt)));
}

std::optional<std::vector<std::string>> ScriptedHost::AskProperties(
    std::string_view caption, std::span<const PropertyField> fields) {
  propertyDialogs.push_back({std::string(caption), {fields.begin(), fields.end()}});
  return std::get<std::optional<std::vector<std::string>>>(
      NextAnswer(DialogKind::Properties, "properties of " + std::string(caption)));
}

std::optional<std::vector<std::string>> ScriptedHost::AskCheckedProperties(
    std::string_view caption, std::span<const PropertyField> fields, const PropertiesCheck& check) {
  propertyDialogs.push_back({std::string(caption), {fields.begin(), fields.end()}});
  for (;;) {
    std::optional<std::vector<std::string>> values =
        std::get<std::optional<std::vector<std::string>>>(
            NextAnswer(DialogKind::Properties, "properties of " + std::string(caption)));
    if (!values) return values;
    const std::optional<std::string> refused = check.refusal(*values);
    if (!refused) return values;
    messages.push_back({*refused, std::string(check.caption), MessageIcon::Exclamation});
  }
}

std::optional<std::string> ScriptedHost::OpenFileDialog(const FileDialogSpec& spec) {
  fileDialogs.push_back({false, spec});
  return std::get<std::optional<std::string>>(NextAnswer(DialogKind::File, "open dialog"));
}

std::optional<std::string> ScriptedHost::SaveFileDialog(const FileDialogSpec& spec) {
  fileDialogs.push_back({true, spec});
  return std::get<std::optional<std::string>>(NextAnswer(DialogKind::File, "save dialog"));
}

}  // namespace vorn::test
