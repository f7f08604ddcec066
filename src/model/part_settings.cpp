#include "model/part_settings.h"

#include <type_traits>

namespace vorn {

namespace {

template <class TableT>
bool InUse(const TableT& t, int index) {
  return index >= 1 && index <= t.count && index <= TableT::capacity;
}

}  // namespace

const SettingInfo* SettingOfPart(const Circuit& c, int table, int index) {
  if (table == table::ControlElement && InUse(c.controlElement, index))
    return ElementSettingOf(c.controlElement[index].kind);
  if (table == table::Valve && InUse(c.valve, index))
    return ValveSettingOf(c.valve[index].valveType);
  if (table == table::Memory && InUse(c.memory, index))
    return MemorySettingOf(c.memory.Extra(index).kind);
  return nullptr;
}

std::string SettingRangeText(const SettingInfo& s) {
  return std::string(s.what) + " va de " + std::to_string(s.least) + " à " + std::to_string(s.most);
}

std::string SettingRangeMessage(const SettingInfo& s) {
  return "Valeur refusée : " + SettingRangeText(s) + ".";
}

namespace {

template <class C>
auto* SettingsOf(C& c, int table, int index) {
  using Settings = std::conditional_t<std::is_const_v<C>, const ElementSettings, ElementSettings>;
  Settings* none = nullptr;
  if (!SettingOfPart(c, table, index)) return none;
  if (table == table::ControlElement) return &c.controlElement.Extra(index).settings;
  if (table == table::Valve) return &c.valve.Extra(index).settings;
  return &c.memory.Extra(index).settings;
}

}  // namespace

ElementSettings* SettingsOfPart(Circuit& c, int table, int index) {
  return SettingsOf(c, table, index);
}
const ElementSettings* SettingsOfPart(const Circuit& c, int table, int index) {
  return SettingsOf(c, table, index);
}

}  // namespace vorn
