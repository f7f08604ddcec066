#include "diagram/diagram_labels.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/cylinder_geometry.h"
#include "model/part_names.h"

namespace vorn {

namespace {

// A contact element's symbol around its origin: 12 units either side, from its
// head 22.5 units above to the end of its spring 84 units below.
constexpr float ButtonHalfWidth = 12;
constexpr float ButtonMiddle = (84 - 22.5f) / 2;
constexpr float ButtonHalfHeight = (84 + 22.5f) / 2;

// The nearest text to (x, y) among those `fits` accepts, if any.
template <class Fits>
std::optional<std::string> NearestText(const Circuit& c, float x, float y, Fits fits) {
  std::optional<std::string> best;
  float bestDistance = 0;
  const int texts = std::clamp<int>(c.textLabel.count, 0, decltype(c.textLabel)::capacity);
  for (int i = 1; i <= texts; ++i) {
    const TextLabel& t = c.textLabel[i];
    if (t.length == 0 || !fits(t)) continue;
    const float distance = std::hypot(t.x - x, t.y - y);
    if (!best || distance < bestDistance) {
      best = std::string(LabelText(t));
      bestDistance = distance;
    }
  }
  return best;
}

// The part's own name, when it has one, names its track.
std::optional<std::string> NameOf(const Circuit& c, int table, int index) {
  const std::string_view name = PartNameOf(c, table, index);
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

}  // namespace

DiagramLabels LabelTracks(const Circuit& c, const StepRecord& record) {
  DiagramLabels labels;
  for (int k = 1; k <= record.Cylinders(); ++k) {
    if (auto name = NameOf(c, table::Cylinder, k)) {
      labels.cylinders.push_back(std::move(*name));
      continue;
    }
    const Cylinder& cyl = c.cylinder[k];
    // A text over the body, its top less than 45 units above the origin.
    const auto above = NearestText(c, cyl.x, cyl.y - 30, [&](const TextLabel& t) {
      return t.x >= cyl.x - 20 && t.x < cyl.x + CylinderBodyLength && t.y < cyl.y &&
             t.y >= cyl.y - 45;
    });
    labels.cylinders.push_back(above ? *above : "V\xE9rin " + std::to_string(k));
  }
  for (int v : record.ValveRecords())
    labels.valves.push_back(
        NameOf(c, table::Valve, v).value_or("Distributeur " + std::to_string(v)));
  for (int e : record.ButtonElements()) {
    if (auto name = NameOf(c, table::ControlElement, e)) {
      labels.buttons.push_back(std::move(*name));
      continue;
    }
    const ControlElement& el = c.controlElement[e];
    // A text less than 45 units from the symbol, head to spring: beside it,
    // just over its head or under its base.
    const auto around = NearestText(c, el.x, el.y + ButtonMiddle, [&](const TextLabel& t) {
      const float dx = std::max(std::fabs(t.x - el.x) - ButtonHalfWidth, 0.0f);
      const float dy = std::max(std::fabs(t.y - el.y - ButtonMiddle) - ButtonHalfHeight, 0.0f);
      return std::hypot(dx, dy) < 45;
    });
    labels.buttons.push_back(around ? *around : "Bouton " + std::to_string(e));
  }
  for (int e : record.SwitchElements()) {
    if (auto name = NameOf(c, table::ControlElement, e)) {
      labels.switches.push_back(std::move(*name));
      continue;
    }
    const ControlElement& el = c.controlElement[e];
    const auto beside = NearestText(
        c, el.x, el.y, [&](const TextLabel& t) { return std::hypot(t.x - el.x, t.y - el.y) < 30; });
    labels.switches.push_back(beside ? *beside : "Capteur " + std::to_string(e));
  }
  for (int m : record.MemoryRecords())
    labels.memories.push_back(
        NameOf(c, table::Memory, m).value_or("M\xE9moire " + std::to_string(m)));
  for (int k = 1; k <= record.Sequencers(); ++k)
    labels.sequencers.push_back(
        NameOf(c, table::Sequencer, k).value_or("S\xE9quenceur " + std::to_string(k)));
  for (int e : record.TimerElements())
    labels.timers.push_back(
        NameOf(c, table::ControlElement, e).value_or("Tempo " + std::to_string(e)));
  for (int m : record.CounterRecords())
    labels.counters.push_back(
        NameOf(c, table::Memory, m).value_or("Compteur " + std::to_string(m)));
  return labels;
}

}  // namespace vorn
