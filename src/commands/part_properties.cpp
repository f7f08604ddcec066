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

// Asks until the values are taken or the dialog is cancelled; the circuit
// changes only once they are all taken.
void EditProperties(Workspace& ws, int table, int index) {
  std::vector<PropertyField> fields{
      {std::string(NamePrompt), PartNameUtf8(ws.circuit, table, index)}};
  for (;;) {
    const std::optional<std::vector<std::string>> values =
        ws.host->AskProperties(PropertiesCaption, fields);
    if (!values || values->size() != fields.size()) return;
    const std::string& name = values->front();
    if (name == PartNameUtf8(ws.circuit, table, index)) return;
    const std::optional<std::string> refused = SetPartName(ws.circuit, table, index, name);
    if (!refused) {
      ws.app.CircuitModified = true;
      return;
    }
    ws.host->MessageBox(*refused, PropertiesRefusedCaption, MessageIcon::Exclamation);
    fields.front().value = name;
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
