// The names of the diagram's tracks, in Windows-1252: a part with a name of
// its own is named by it; otherwise a cylinder, a manual
// device or a limit switch takes the free text of the circuit that clearly
// names it (the text just above a cylinder's body, the text around a button's
// symbol, the text beside a roller), anything else a name of its kind and
// number ("Vérin 1", "Distributeur 2", "Bouton 4", "Capteur 5", "Mémoire 1",
// "Tempo 6", "Compteur 2"; a control element by its element number, a valve,
// a memory or a counter by its record number).
#pragma once

#include <string>
#include <vector>

#include "model/circuit.h"
#include "sim/step_record.h"

namespace vorn {

struct DiagramLabels {
  std::vector<std::string> cylinders;
  std::vector<std::string> valves;
  std::vector<std::string> buttons;
  std::vector<std::string> switches;
  std::vector<std::string> memories;
  std::vector<std::string> sequencers;
  std::vector<std::string> timers;
  std::vector<std::string> counters;
  std::string grafcet = "GRAFCET";  // the track of its active steps
};

DiagramLabels LabelTracks(const Circuit& c, const StepRecord& record);

}  // namespace vorn
