// One running program's whole state: the circuit, the drawing state, the
// input state and the command state, with the host that serves them.
#pragma once

#include <cstdint>
#include <string>

#include "app/host.h"
#include "app/input_state.h"
#include "model/circuit.h"
#include "render/draw_state.h"

namespace vorn {

struct AppState {
  bool ToolActive = false;
  bool CircuitModified = false;
  std::string CircuitFileName;  // full path, UTF-8
  // Each file dialog proposes the name last chosen in it since start-up.
  std::string openDialogName;
  std::string saveDialogName;
};

struct Workspace {
  Circuit circuit;
  DrawState draw;
  InputState input;
  AppState app;
  Host* host = nullptr;
};

}  // namespace vorn
