/*
 * Asks for a position, then the text, then the height, and appends a label to the circuit as soon
 * as the first two answers are usable. A cancelled position or an empty text leaves the label
 * table as it was.
 */
#include "edit/place_text.h"

#include <algorithm>
#include <string>

#include "edit/outline_drag.h"
#include "model/cp1252.h"
#include "render/redraw.h"

namespace vorn {

namespace {

constexpr Rgb TextStatusColour = 0xC0C0C0;
constexpr const char* TextPrompt = "<Texte>  Position du texte ? , bouton droit = retour";

}  // namespace

void PlaceText(Workspace& ws) {
  Host& host = *ws.host;
  host.ShowStatus(TextStatusColour, TextPrompt);
  const DragResult at = DragOutline(ws, outline::Text);
  if (at.kind == outline::Cancelled) {
    Redraw(ws.circuit, ws.draw, false);
    host.ShowStatus(White, "Vorn");
    return;
  }

  // A cancelled query gives an empty text, which adds nothing.
  std::string text = Utf8ToCp1252(host.AskText("Vorn", "Entrez le texte : ", "").value_or(""));
  // Cut after the conversion, when each character is one byte, so the cut cannot split a
  // character.
  if (text.size() > MaxTextLength) text.resize(MaxTextLength);
  if (text.empty()) return;
  auto& labels = ws.circuit.textLabel;
  if (labels.count >= limit::TextLabels) return;

  TextLabel& label = labels.Append();
  label = TextLabel{};  // the slot may hold a removed label's bytes
  label.x = at.x;
  label.y = at.y;
  label.size = 1;
  label.length = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), label.chars);
  // The label is already in the table here, so No and Cancel both keep it at size 1.
  if (host.AskYesNoCancel("Hauteur double ?") == Answer::Yes) label.size = 2;
}

}  // namespace vorn
