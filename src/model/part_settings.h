// The one setting a part of some kinds has (model/part_extras.h): what it is
// called in the JSON form and in the "Propriétés" dialog, its range and the
// value a part is placed with. A part of any other kind has none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/circuit.h"

namespace vorn {

struct SettingInfo {
  std::string_view key;     // its field in the JSON form
  std::string_view prompt;  // its field in the "Propriétés" dialog
  std::string_view what;    // in messages: "la temporisation"
  std::uint16_t least;
  std::uint16_t most;
  std::uint16_t initial;  // when the part is placed
};

inline constexpr SettingInfo DelaySetting{"delay", "Temporisation (pas) :", "la temporisation", 1,
                                          99, 5};
inline constexpr SettingInfo PresetSetting{"preset", "Présélection :", "la présélection", 1, 99,
                                           3};
inline constexpr SettingInfo SlowdownSetting{"slowdown", "Ralentissement (pas) :",
                                             "le ralentissement", 1, 9, 3};

// The setting of a control element, a valve or a memory of the kind given,
// or nullptr for a kind without one.
constexpr const SettingInfo* ElementSettingOf(std::uint8_t elementKind) {
  if (elementKind == elementkind::OnDelayTimer || elementKind == elementkind::OffDelayTimer)
    return &DelaySetting;
  return nullptr;
}
constexpr const SettingInfo* ValveSettingOf(std::uint8_t valveType) {
  return IsFlowControl(valveType) ? &SlowdownSetting : nullptr;
}
constexpr const SettingInfo* MemorySettingOf(std::uint8_t memoryKind) {
  return memoryKind == memorykind::Counter ? &PresetSetting : nullptr;
}

// The setting of record `index` of the table with file index `table`, or
// nullptr when it has none (or names no record in use).
const SettingInfo* SettingOfPart(const Circuit& c, int table, int index);
// Its value's slot, under the same conditions.
ElementSettings* SettingsOfPart(Circuit& c, int table, int index);
const ElementSettings* SettingsOfPart(const Circuit& c, int table, int index);

constexpr bool InRange(const SettingInfo& s, long value) {
  return value >= s.least && value <= s.most;
}

// What the dialog, the file checks and the JSON form say of a value out of
// range (UTF-8): "Valeur refusée : la temporisation va de 1 à 99."
std::string SettingRangeMessage(const SettingInfo& s);
// Its range alone: "la temporisation va de 1 à 99".
std::string SettingRangeText(const SettingInfo& s);

}  // namespace vorn
