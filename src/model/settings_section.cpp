#include "model/settings_section.h"

#include <array>
#include <tuple>

#include "model/circuit_check.h"
#include "model/part_settings.h"
#include "model/table_info.h"

namespace vorn {

namespace {

constexpr std::size_t EntrySize = 5;

// The tables whose records may have a setting, in file order.
constexpr std::array<int, 3> SettingTables{table::Valve, table::ControlElement, table::Memory};

bool HoldsSettings(int table) {
  for (const int t : SettingTables)
    if (t == table) return true;
  return false;
}

void PutU16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

}  // namespace

std::optional<ExtensionSection> SettingsSection(const Circuit& c) {
  ExtensionSection s{SettingsTag, true, SettingsFormat, {}};
  const auto counts = CircuitCounts(c);
  for (const int t : SettingTables) {
    for (int i = 1; i <= counts[static_cast<std::size_t>(t)]; ++i) {
      if (!SettingOfPart(c, t, i)) continue;
      s.data.push_back(static_cast<std::uint8_t>(t));
      PutU16(s.data, i);
      PutU16(s.data, SettingsOfPart(c, t, i)->value);
    }
  }
  if (s.data.empty()) return std::nullopt;
  return s;
}

std::optional<std::string> ReadSettings(std::span<const std::uint8_t> data, Circuit& into) {
  const auto counts = CircuitCounts(into);
  const auto bad = [](int n, const std::string& what) {
    return InvalidFileText("bloc d'extension : section SETT : réglage " + std::to_string(n) +
                           " : " + what);
  };
  if (data.empty()) return InvalidFileText("bloc d'extension : section SETT : aucun réglage");
  std::tuple<int, int> last{-1, 0};
  std::size_t at = 0;
  for (int n = 1; at < data.size(); ++n, at += EntrySize) {
    if (data.size() - at < EntrySize) return bad(n, "tronqué");
    const int table = data[at];
    const int index = data[at + 1] | (data[at + 2] << 8);
    const int value = data[at + 3] | (data[at + 4] << 8);
    if (!HoldsSettings(table)) return bad(n, "table " + std::to_string(table) + " sans réglages");
    const std::string record = RecordText(table, index);
    const int count = counts[static_cast<std::size_t>(table)];
    if (index < 1 || index > count)
      return bad(n, record + " introuvable (" + std::to_string(count) + " en tout)");
    const std::tuple<int, int> here{table, index};
    if (here == last) return bad(n, record + " : second réglage");
    if (here < last) return bad(n, record + " : hors de l'ordre des tables et des numéros");
    last = here;
    // An entry is what makes a memory a counter; the other tables' records
    // have a setting by their own kind.
    if (table == table::Memory) into.memory.Extra(index).kind = memorykind::Counter;
    const SettingInfo* setting = SettingOfPart(into, table, index);
    if (!setting) return bad(n, record + " : ce composant n'a pas de réglage");
    if (!InRange(*setting, value))
      return InvalidFileText(SettingOutOfRangeText(table, index, *setting, value));
    SettingsOfPart(into, table, index)->value = static_cast<std::uint16_t>(value);
  }
  return std::nullopt;
}

}  // namespace vorn
