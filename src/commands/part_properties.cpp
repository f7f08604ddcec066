#include "commands/part_properties.h"

#include <optional>
#include <string>
#include <vector>

#include "edit/pick.h"
#include "model/part_names.h"
#include "model/table_info.h"
#include "workspace/tool_mode.h"

namespace vorn {

namespace {

// A record that a field of the dialog names.
struct NamedRecord {
  int table;
  int index;
};

// The records the dialog of record `index` of `table` names, with their
// prompts: the part, and a valve's actuators after it.
std::vector<std::pair<std::string_view, NamedRecord>> NamedByDialog(const Circuit& c, int table,
                                                                    int index) {
  std::vector<std::pair<std::string_view, NamedRecord>> named{{NamePrompt, {table, index}}};
  if (table == table::Valve) {
    const Valve& v = c.valve[index];
    for (const auto& [prompt, actuator] :
         {std::pair{LeftActuatorPrompt, v.leftActuator}, {RightActuatorPrompt, v.rightActuator}})
      if (actuator >= 1 && actuator <= c.valveActuator.count)
        named.push_back({prompt, {table::ValveActuator, actuator}});
  }
  return named;
}

// Asks until the values are taken or the dialog is cancelled; the circuit
// changes only once they are all taken.
void EditProperties(Workspace& ws, int table, int index) {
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
    std::optional<std::string> refused;
    for (const std::string& name : *values)
      if (!refused) refused = CheckPartName(name);
    if (refused) {
      ws.host->MessageBox(*refused, PropertiesRefusedCaption, MessageIcon::Exclamation);
      for (std::size_t i = 0; i < fields.size(); ++i) fields[i].value = (*values)[i];
      continue;
    }
    for (std::size_t i = 0; i < named.size(); ++i) {
      const NamedRecord& record = named[i].second;
      if ((*values)[i] == PartNameUtf8(ws.circuit, record.table, record.index)) continue;
      SetPartName(ws.circuit, record.table, record.index, (*values)[i]);
      ws.app.CircuitModified = true;
    }
    return;
  }
}

}  // namespace

void OpenPropertiesAt(Workspace& ws, int x, int y) {
  if (ws.app.ToolActive) return;
  const std::optional<PickResult> part = PartAt(ws, x, y);
  if (!part) return;
  const std::optional<int> table = TableOfKind(part->kind);
  if (!table || !TakesName(*table)) return;
  RunTool(ws, ChangeKind::Name, [&ws, &table, &part] { EditProperties(ws, *table, part->index); });
}

}  // namespace vorn
