// Everything the platform does for the program besides drawing: waiting for
// input, dialogs, cursors, the status panel, the pointer and the clock.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"
#include "render/surface.h"

namespace vorn {

enum class CursorShape { Arrow, Hand, Crosshair, Hidden };
enum class Answer { Yes, No, Cancel };
enum class MessageIcon { Exclamation, Error, Information };

// One line of a part's properties dialog: its prompt ("Nom :") and the text
// the field holds when the dialog opens.
struct PropertyField {
  std::string prompt;
  std::string value;
  // A whole number is typed there: a host may offer a keypad of digits.
  bool wholeNumber = false;
};

// What a properties dialog checks when "OK" is pressed, before it closes.
struct PropertiesCheck {
  // Nothing when the values, one for each field in their order, are taken;
  // else the message that refuses them (UTF-8).
  std::function<std::optional<std::string>(const std::vector<std::string>&)> refusal;
  std::string_view caption;  // the message's
};

struct FileDialogSpec {
  std::string defaultExtension;  // as shown to the user, e.g. "*.vrn"
  std::string filter;            // "description|*.ext"
  std::string initialPath;       // proposed name; empty for none
};

// Texts passed to and returned by the host are UTF-8.
class Host {
 public:
  virtual ~Host() = default;

  // Waits for the next batch of window events and dispatches it to the input
  // handlers. Blocks; never spins.
  virtual void ProcessEvents() = 0;
  virtual void SetCursor(CursorShape shape) = 0;
  virtual void ShowStatus(Rgb colour, std::string_view text) = 0;
  // Shows `text` for about `milliseconds`, then `after` in the same colour.
  // A host that can do it without holding up input should, and a status
  // shown meanwhile then replaces both for good. This one simply waits.
  virtual void ShowStatusForAMoment(Rgb colour, std::string_view text, int milliseconds,
                                    std::string_view after) {
    ShowStatus(colour, text);
    Pause(milliseconds);
    ShowStatus(colour, after);
  }
  // Enables the gated menu items when no tool runs, and "Retour" when one does.
  virtual void UpdateMenus(bool toolActive) = 0;

  // The dialogs are modal; whatever was drawn before one opens is shown
  // while it is up.
  virtual void MessageBox(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
  virtual Answer AskYesNoCancel(std::string_view text) = 0;
  // One-line input box; nullopt when cancelled.
  virtual std::optional<std::string> AskText(std::string_view caption, std::string_view prompt,
                                             std::string_view initial) = 0;
  // A part's properties: one line of text for each field, under `caption`,
  // with "OK" and "Annuler". The values as the user left them, one for each
  // field in their order; nullopt when cancelled.
  virtual std::optional<std::vector<std::string>> AskProperties(
      std::string_view caption, std::span<const PropertyField> fields) = 0;
  // The same dialog, which stays open until `check` takes what it holds or
  // the user cancels: each refusal is said in a message over the dialog,
  // whose fields keep what was typed. The values taken; nullopt when
  // cancelled. A host whose dialog cannot stay open asks again with them.
  virtual std::optional<std::vector<std::string>> AskCheckedProperties(
      std::string_view caption, std::span<const PropertyField> fields,
      const PropertiesCheck& check);
  virtual std::optional<std::string> OpenFileDialog(const FileDialogSpec& spec) = 0;
  virtual std::optional<std::string> SaveFileDialog(const FileDialogSpec& spec) = 0;
  // Where "Enregistrer" writes the circuit whose file is `currentFile`: that
  // file, where the user keeps the files; a platform that hands the files
  // it writes over as downloads gives a place of its own under that name.
  virtual std::string FileToSaveOver(const std::string& currentFile) { return currentFile; }

  virtual Pixel PointerScreenPos() = 0;
  virtual void SetPointerScreenPos(Pixel pos) = 0;
  virtual bool IsLeftButtonDown() = 0;
  // Fraction of the current day, 0 <= t < 1, local time.
  virtual double TimeOfDay() = 0;
  // Blocks without processing input; whatever was drawn is shown first.
  virtual void Pause(int milliseconds) = 0;
};

}  // namespace vorn
