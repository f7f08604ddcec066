// The properties dialog of a part: one labelled line of text for each field
// in a form, "OK" and "Annuler" under it.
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
// in UTF-8 after "OK", nothing after "Annuler" or Escape.
std::optional<std::vector<std::string>> RunPropertiesDialog(QWidget* parent,
                                                            std::string_view caption,
                                                            std::span<const PropertyField> fields);

}  // namespace vorn
