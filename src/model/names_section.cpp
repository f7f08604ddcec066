#include "model/names_section.h"

#include <tuple>

#include "model/part_names.h"
#include "model/table_info.h"

namespace vorn {

std::optional<ExtensionSection> NamesSection(const Circuit& c) {
  ExtensionSection s{NamesTag, false, NamesFormat, {}};
  const auto counts = CircuitCounts(c);
  for (int t = 0; t < TableCount; ++t) {
    if (!TakesName(t)) continue;
    const int count = counts[static_cast<std::size_t>(t)];
    for (int i = 1; i <= count; ++i) {
      const std::string_view name = PartNameOf(c, t, i);
      if (name.empty()) continue;
      s.data.push_back(static_cast<std::uint8_t>(t));
      s.data.push_back(static_cast<std::uint8_t>(i & 0xFF));
      s.data.push_back(static_cast<std::uint8_t>(i >> 8));
      s.data.push_back(static_cast<std::uint8_t>(name.size()));
      s.data.insert(s.data.end(), name.begin(), name.end());
    }
  }
  if (s.data.empty()) return std::nullopt;
  return s;
}

std::optional<std::string> ReadNames(std::span<const std::uint8_t> data, Circuit& into) {
  const auto counts = CircuitCounts(into);
  const auto bad = [](int n, const std::string& what) {
    return "nom " + std::to_string(n) + " : " + what;
  };
  if (data.empty()) return std::string("aucun nom");
  std::tuple<int, int> last{-1, 0};
  std::size_t at = 0;
  for (int n = 1; at < data.size(); ++n) {
    if (data.size() - at < 4) return bad(n, "tronqué");
    const int table = data[at];
    const int index = data[at + 1] | (data[at + 2] << 8);
    const std::size_t length = data[at + 3];
    if (data.size() - at - 4 < length) return bad(n, "tronqué");
    const std::span<const std::uint8_t> name = data.subspan(at + 4, length);
    if (!TakesName(table)) return bad(n, "table " + std::to_string(table) + " sans noms");
    const TableInfo& info = Tables[static_cast<std::size_t>(table)];
    const std::string record = std::string(info.singular) + " " + std::to_string(index);
    const int count = counts[static_cast<std::size_t>(table)];
    if (index < 1 || index > count)
      return bad(n, record + " introuvable (" + std::to_string(count) + " en tout)");
    if (!IsStoredName(name))
      return bad(n, record + " : vide, trop long ou avec un caractère de commande");
    const std::tuple<int, int> here{table, index};
    if (here == last) return bad(n, record + " : second nom");
    if (here < last) return bad(n, record + " : hors de l'ordre des tables et des numéros");
    last = here;
    StoreName(into, table, index, name);
    at += 4 + length;
  }
  return std::nullopt;
}

}  // namespace vorn
