// One running program's whole state: the circuit, the drawing state, the
// input state, the command state and the history of the circuit's changes,
// with the host that serves them.
#pragma once

#include <cstdint>
#include <string>

#include "model/circuit.h"
#include "model/extension_block.h"
#include "render/draw_state.h"
#include "workspace/history.h"
#include "workspace/host.h"
#include "workspace/input_state.h"

namespace vorn {

// Positions of the candidates a pick or the line tool has marked.
struct PickMarkers {
  static constexpr int capacity = 200;
  std::int16_t count = 0;
  float x[capacity + 1] = {};  // 1-based
  float y[capacity + 1] = {};
};

struct AppState {
  bool ToolActive = false;
  bool CircuitModified = false;
  std::string CircuitFileName;  // full path, UTF-8
  // The file the circuit was last opened from or saved to, which the window
  // title names; empty for a new circuit. The picture exports change
  // CircuitFileName but not this.
  std::string CurrentFile;
  // Each file dialog proposes the name last chosen in it since start-up.
  std::string OpenDialogName;
  std::string SaveDialogName;
  std::string PictureDialogName = "*.jpg";  // the JPEG export's dialog
  PickMarkers Markers;
  // The time of day whose hands the run-mode clock shows.
  std::uint16_t ClockHour = 0;
  std::uint16_t ClockMinute = 0;
};

struct Workspace {
  Circuit circuit;
  // The sections of the opened file that this version does not know, saved
  // back with the circuit; nothing the program does changes them, so they
  // are not part of the history's states.
  KeptSections keptSections;
  DrawState draw;
  InputState input;
  AppState app;
  History history;
  Host* host = nullptr;
};

}  // namespace vorn
