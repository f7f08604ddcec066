// "Enregistrer le diagramme (.SVG)" and "(.PNG)" of the phase diagram, and the
// GRAFCET as SVG, in the window as in the page: a name asked, the file written
// without ever destroying the one in place, a failure reported.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "workspace/host.h"

namespace vorn {

class StepRecord;
struct Circuit;
struct DiagramLabels;

// The whole diagram as an SVG file. Returns whether a name was chosen.
bool SaveDiagramSvg(Host& host, const StepRecord& record, const DiagramLabels& labels);
// The whole diagram as a PNG file, from the platform's encoder; when it gives
// nothing, `failedText` says so, or, without one, that memory ran out.
// Returns whether a name was chosen.
bool SaveDiagramPng(Host& host,
                    const std::function<std::optional<std::vector<std::uint8_t>>()>& encode,
                    const char* failedText = nullptr);

// The circuit's GRAFCET as its window draws it outside a run (its problems
// in red), as an SVG file. Returns whether a name was chosen.
bool SaveChartSvg(Host& host, const Circuit& c);

}  // namespace vorn
