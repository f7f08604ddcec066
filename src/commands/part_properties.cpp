#include "commands/part_properties.h"

#include <optional>
#include <string>
#include <vector>

#include "edit/pick.h"
#include "model/part_names.h"
#include "model/table_info.h"
#include "model/valve_types.h"
#include "render/redraw.h"
#include "workspace/tool_mode.h"

namespace vorn {

namespace {

// A record that a field of the dialog names.
struct NamedRecord {
  int table;
  int index;
};

// The records the dialog of record `index` of `table` names, with their
// prompts: the part, and a valve's actuators after it. A flow control's
// actuators are drawn as nothing and never worked: nobody names them.
std::vector<std::pair<std::string_view, NamedRecord>> NamedByDialog(const Circuit& c, int table,
                                                                    int index) {
  std::vector<std::pair<std::string_view, NamedRecord>> named{{NamePrompt, {table, index}}};
  if (table == table::Valve && !IsFlowControl(c.valve[index].valveType)) {
    const Valve& v = c.valve[index];
    for (const auto& [prompt, actuator] :
         {std::pair{LeftActuatorPrompt, v.leftActuator}, {RightActuatorPrompt, v.rightActuator}})
      if (actuator >= 1 && actuator <= c.valveActuator.count)
        named.push_back({prompt, {table::ValveActuator, actuator}});
  }
  return named;
}

// Why the names typed, one for each named record, cannot all be given.
std::optional<std::string> RefusedName(const std::vector<std::string>& values, std::size_t names) {
  for (std::size_t i = 0; i < names && i < values.size(); ++i)
    if (std::optional<std::string> refused = CheckPartName(values[i])) return refused;
  return std::nullopt;
}

// Gives the records the names typed, those that changed.
void GiveNames(Workspace& ws, const std::vector<std::pair<std::string_view, NamedRecord>>& named,
               const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < named.size(); ++i) {
    const NamedRecord& record = named[i].second;
    if (values[i] == PartNameUtf8(ws.circuit, record.table, record.index)) continue;
    SetPartName(ws.circuit, record.table, record.index, values[i]);
    ws.app.CircuitModified = true;
  }
}

// A part without a setting: asks until the names are taken or the dialog is
// cancelled, each refusal said between two dialogs; the circuit changes only
// once they are all taken.
void EditNames(Workspace& ws, int table, int index) {
  const auto named = NamedByDialog(ws.circuit, table, index);
  std::vector<PropertyField> fields;
  for (const auto& [prompt, record] : named)
    fields.push_back({std::string(prompt), PartNameUtf8(ws.circuit, record.table, record.index)});
  for (;;) {
    const std::optional<std::vector<std::string>> values =
        ws.host->AskProperties(PropertiesCaption, fields);
    if (!values || values->size() != fields.size()) return;
    // Every value is checked before any is given, so that a refusal leaves
    // the circuit as it was.
    if (const std::optional<std::string> refused = RefusedName(*values, fields.size())) {
      ws.host->MessageBox(*refused, PropertiesRefusedCaption, MessageIcon::Exclamation);
      for (std::size_t i = 0; i < fields.size(); ++i) fields[i].value = (*values)[i];
      continue;
    }
    GiveNames(ws, named, *values);
    return;
  }
}

// A part with a setting: its name, then its setting; the dialog stays open
// until both are taken or it is cancelled, and they change together.
void EditNameAndSetting(Workspace& ws, int table, int index, const SettingInfo& setting) {
  const auto named = NamedByDialog(ws.circuit, table, index);
  std::vector<PropertyField> fields;
  for (const auto& [prompt, record] : named)
    fields.push_back({std::string(prompt), PartNameUtf8(ws.circuit, record.table, record.index)});
  const std::uint16_t before = SettingsOfPart(ws.circuit, table, index)->value;
  fields.push_back({std::string(setting.prompt), std::to_string(before), true});
  const std::size_t names = named.size();
  const PropertiesCheck check{
      [names, &setting](const std::vector<std::string>& values) -> std::optional<std::string> {
        if (values.size() != names + 1) return SettingRangeMessage(setting);
        if (std::optional<std::string> refused = RefusedName(values, names)) return refused;
        if (!TypedSetting(setting, values[names])) return SettingRangeMessage(setting);
        return std::nullopt;
      },
      PropertiesRefusedCaption};
  const std::optional<std::vector<std::string>> values =
      ws.host->AskCheckedProperties(PropertiesCaption, fields, check);
  if (!values || check.refusal(*values)) return;
  GiveNames(ws, named, *values);
  const std::uint16_t typed = *TypedSetting(setting, (*values)[names]);
  if (typed != before) {
    SettingsOfPart(ws.circuit, table, index)->value = typed;
    ws.app.CircuitModified = true;
  }
}

void EditProperties(Workspace& ws, int table, int index) {
  if (const SettingInfo* setting = SettingOfPart(ws.circuit, table, index)) {
    EditNameAndSetting(ws, table, index, *setting);
  } else {
    EditNames(ws, table, index);
  }
}

}  // namespace

std::optional<std::uint16_t> TypedSetting(const SettingInfo& s, std::string_view typed) {
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
  while (!typed.empty() && blank(typed.front())) typed.remove_prefix(1);
  while (!typed.empty() && blank(typed.back())) typed.remove_suffix(1);
  if (typed.empty()) return std::nullopt;
  long value = 0;
  for (const char ch : typed) {
    if (ch < '0' || ch > '9') return std::nullopt;
    // Past the range's end, more digits only add to the refusal.
    if (value <= s.most) value = value * 10 + (ch - '0');
  }
  if (!InRange(s, value)) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

void OpenPropertiesAt(Workspace& ws, int x, int y) {
  if (ws.app.ToolActive) return;
  const std::optional<PickResult> part = PartAt(ws, x, y);
  if (!part) return;
  const std::optional<int> table = TableOfKind(part->kind);
  if (!table || !TakesName(*table)) return;
  const ChangeKind kind =
      SettingOfPart(ws.circuit, *table, part->index) ? ChangeKind::Properties : ChangeKind::Name;
  RunTool(ws, kind, [&ws, &table, &part] { EditProperties(ws, *table, part->index); });
}

void AskPropertiesOfPlacedPart(Workspace& ws, const std::array<std::int16_t, TableCount>& before) {
  const std::array<std::int16_t, TableCount> now = CircuitCounts(ws.circuit);
  for (int t = 0; t < TableCount; ++t) {
    const auto i = static_cast<std::size_t>(t);
    if (now[i] != before[i] + 1 || !SettingOfPart(ws.circuit, t, now[i])) continue;
    // The part the user sets is seen behind the dialog.
    Redraw(ws.circuit, ws.draw, false);
    EditProperties(ws, t, now[i]);
    return;
  }
}

}  // namespace vorn
