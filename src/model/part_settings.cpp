#include "model/part_settings.h"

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
  if (table == table::Valve && InUse(c.valve, index)) return ValveSettingOf(c.valve[index].valveType);
  if (table == table::Memory && InUse(c.memory, index))
    return MemorySettingOf(c.memory.Extra(index).kind);
  return nullptr;
}

std::string SettingRangeMessage(const SettingInfo& s) {
  return "Valeur refusée : " + std::string(s.what) + " va de " + std::to_string(s.least) + " à " +
         std::to_string(s.most) + ".";
}

ElementSettings* SettingsOfPart(Circuit& c, int table, int index) {
  if (!SettingOfPart(c, table, index)) return nullptr;
  if (table == table::ControlElement) return &c.controlElement.Extra(index).settings;
  if (table == table::Valve) return &c.valve.Extra(index).settings;
  return &c.memory.Extra(index).settings;
}

}  // namespace vorn
