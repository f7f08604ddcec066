// Temporary stand-ins for the tools whose own files have not landed yet, so
// that the program links meanwhile. Each one is replaced when the tool lands.

#include "app/tool_mode.h"
#include "edit/line_tool.h"

namespace vorn {

// Replaced when the tool lands.
void DrawLines(Workspace&, bool) {}

}  // namespace vorn
