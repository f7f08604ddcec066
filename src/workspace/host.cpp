#include "workspace/host.h"

namespace vorn {

std::optional<std::vector<std::string>> Host::AskCheckedProperties(
    std::string_view caption, std::span<const PropertyField> fields, const PropertiesCheck& check) {
  std::vector<PropertyField> shown(fields.begin(), fields.end());
  for (;;) {
    std::optional<std::vector<std::string>> values = AskProperties(caption, shown);
    if (!values || values->size() != shown.size()) return std::nullopt;
    const std::optional<std::string> refused = check.refusal(*values);
    if (!refused) return values;
    MessageBox(*refused, check.caption, MessageIcon::Exclamation);
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i].value = (*values)[i];
  }
}

}  // namespace vorn
