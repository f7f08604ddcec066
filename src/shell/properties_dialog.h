// The properties dialog of a part: one labelled line of text for each field
// in a form, "OK" and "Annuler" under it. A checked dialog stays open over a
// refusal of what it holds.
#pragma once

#include <QWidget>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/host.h"

namespace vorn {

// Shows the dialog over `parent` until it is closed; the values of the fields
// in UTF-8 after "OK", nothing after "Annuler" or Escape. With `check`, "OK"
// closes it only once the check takes the values: a refusal is said in a
// message box over it, and the fields keep what was typed.
std::optional<std::vector<std::string>> RunPropertiesDialog(QWidget* parent,
                                                            std::string_view caption,
                                                            std::span<const PropertyField> fields,
                                                            const PropertiesCheck* check = nullptr);

}  // namespace vorn
