// The copy of a selection (edit/clipboard_copy.h) as the clipboard's text: the
// circuit's JSON form, which another Vorn, the web page or a text editor takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/circuit.h"

namespace vorn {

std::string CopyAsText(const Circuit& copy);

// The copy the text holds; text that is not a circuit's JSON form is refused
// with the JSON reader's French message, leaving `copy` as it was.
std::optional<std::string> CopyFromText(std::string_view text, Circuit& copy);

}  // namespace vorn
