#include "sim/step_record.h"

#include <algorithm>
#include <limits>

#include "model/element_kinds.h"
#include "sim/propagation_detail.h"
#include "sim/throttles.h"

namespace vorn {

namespace {

// The active steps of a time step are the bits of one word.
static_assert(grafcetlimit::Steps <= 64);

bool IsTimer(std::uint8_t kind) {
  return kind == elementkind::OnDelayTimer || kind == elementkind::OffDelayTimer;
}

// A contact's or a memory's position as a column: 1 for position 2
// (actuated, set), 0 otherwise.
std::int16_t PositionBit(std::uint8_t position) {
  return position == 2 ? std::int16_t{1} : std::int16_t{0};
}

std::int16_t OnBit(std::uint8_t state) {
  return state == signal::On ? std::int16_t{1} : std::int16_t{0};
}

std::int16_t CountColumn(std::uint16_t count) {
  return static_cast<std::int16_t>(std::min<int>(count, std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

StepRecord::StepRecord(const Circuit& c)
    : cylinders_(sim::InUse(c.cylinder)), sequencers_(sim::InUse(c.sequencer)) {
  for (int i = 1; i <= sim::InUse(c.valve); ++i)
    if (!IsFlowControl(c.valve[i].valveType)) valveRecords_.push_back(i);
  for (int i = 1; i <= sim::InUse(c.controlElement); ++i) {
    const ElementKindInfo& kind = ElementKindOf(c.controlElement[i].kind);
    if (kind.handOperated) buttonElements_.push_back(i);
    if (kind.sensed) switchElements_.push_back(i);
    if (IsTimer(c.controlElement[i].kind)) timerElements_.push_back(i);
  }
  for (int i = 1; i <= sim::InUse(c.memory); ++i)
    (c.memory.Extra(i).kind == memorykind::Counter ? counterRecords_ : memoryRecords_).push_back(i);
  const int steps = std::clamp<int>(c.grafcet.stepCount, 0, grafcetlimit::Steps);
  for (int i = 1; i <= steps; ++i)
    stepNumbers_.push_back(c.grafcet.step[static_cast<std::size_t>(i)].number);
}

std::string StepRecord::ActiveStepsText(int step) const {
  std::vector<int> active;
  const std::uint64_t bits = ActiveSteps(step);
  for (std::size_t k = 0; k < stepNumbers_.size(); ++k)
    if ((bits >> k) & 1) active.push_back(stepNumbers_[k]);
  std::sort(active.begin(), active.end());
  std::string text;
  for (int n : active) {
    if (!text.empty()) text += '+';
    text += std::to_string(n);
  }
  return text;
}

void StepRecord::ReadHeld(const Circuit& c, Held& held) const {
  held.buttons.clear();
  for (int e : buttonElements_) held.buttons.push_back(PositionBit(c.controlElement[e].position));
  held.valves.clear();
  for (int v : valveRecords_) held.valves.push_back(c.valve[v].position);
}

void StepRecord::Append(const Circuit& c, const Held& held, std::vector<OperatedDevice> operated) {
  const auto column = [](const std::vector<std::int16_t>& v, int k) {
    return static_cast<std::size_t>(k) < v.size() ? v[static_cast<std::size_t>(k)]
                                                  : std::int16_t{0};
  };
  for (int k = 1; k <= cylinders_; ++k) values_.push_back(c.cylinder[k].position);
  for (int k = 0; k < Valves(); ++k) values_.push_back(column(held.valves, k));
  for (int k = 0; k < Buttons(); ++k) values_.push_back(column(held.buttons, k));
  for (int e : switchElements_) values_.push_back(PositionBit(c.controlElement[e].position));
  for (int m : memoryRecords_) values_.push_back(PositionBit(c.memory[m].position));
  for (int k = 1; k <= sequencers_; ++k) values_.push_back(c.sequencer[k].currentStep);
  for (int e : timerElements_) {
    values_.push_back(OnBit(c.controlElement[e].pointState[3]));
    values_.push_back(CountColumn(c.controlElement.Extra(e).run.count));
  }
  for (int m : counterRecords_) {
    values_.push_back(OnBit(c.memory[m].pointState[3]));
    values_.push_back(CountColumn(c.memory.Extra(m).run.count));
  }
  sim::Throttles throttles;
  sim::FindThrottles(c, throttles);
  for (int k = 1; k <= cylinders_; ++k) {
    const sim::StrokeWait wait = throttles.any ? sim::WaitOf(c, throttles, k) : sim::StrokeWait{};
    // A slowdown beyond its range, which only a damaged file brings, shows no part.
    const bool divides = wait.slowdown >= 1 && StrokeUnit % wait.slowdown == 0;
    const int part = divides ? wait.direction * wait.waited * (StrokeUnit / wait.slowdown) : 0;
    values_.push_back(static_cast<std::int16_t>(std::clamp(part, -StrokeUnit, StrokeUnit)));
  }
  if (HasGrafcet()) {
    std::uint64_t active = 0;
    for (std::size_t k = 0; k < stepNumbers_.size(); ++k)
      if (c.grafcet.run.active[k + 1]) active |= std::uint64_t{1} << k;
    activeSteps_.push_back(active);
  }
  operated_.push_back(std::move(operated));
}

void StepRecord::Append(const Circuit& c, std::vector<OperatedDevice> operated) {
  Held held;
  ReadHeld(c, held);
  Append(c, held, std::move(operated));
}

std::string StepRecordCsv(const StepRecord& r) {
  std::string out = "step";
  for (int k = 1; k <= r.Cylinders(); ++k) out += ",cyl" + std::to_string(k);
  for (int v : r.ValveRecords()) out += ",valve" + std::to_string(v);
  for (int e : r.ButtonElements()) out += ",button" + std::to_string(e);
  for (int e : r.SwitchElements()) out += ",switch" + std::to_string(e);
  for (int m : r.MemoryRecords()) out += ",mem" + std::to_string(m);
  for (int k = 1; k <= r.Sequencers(); ++k) out += ",seq" + std::to_string(k);
  for (int k = 1; k <= r.Timers(); ++k) out += ",timer" + std::to_string(k);
  for (int k = 1; k <= r.Counters(); ++k) out += ",counter" + std::to_string(k);
  if (r.HasGrafcet()) out += ",grafcet";
  out += '\n';
  for (int s = 0; s < r.Steps(); ++s) {
    out += std::to_string(s);
    for (int k = 0; k < r.Cylinders(); ++k) out += ',' + std::to_string(r.CylinderPosition(s, k));
    for (int k = 0; k < r.Valves(); ++k) out += ',' + std::to_string(r.ValvePosition(s, k));
    for (int k = 0; k < r.Buttons(); ++k) out += r.ButtonPressed(s, k) ? ",1" : ",0";
    for (int k = 0; k < r.Switches(); ++k) out += r.SwitchTouched(s, k) ? ",1" : ",0";
    for (int k = 0; k < r.Memories(); ++k) out += r.MemorySet(s, k) ? ",1" : ",0";
    for (int k = 0; k < r.Sequencers(); ++k) out += ',' + std::to_string(r.SequencerStep(s, k));
    for (int k = 0; k < r.Timers(); ++k) out += ',' + std::to_string(r.TimerCount(s, k));
    for (int k = 0; k < r.Counters(); ++k) out += ',' + std::to_string(r.CounterCount(s, k));
    if (r.HasGrafcet()) out += ',' + r.ActiveStepsText(s);
    out += '\n';
  }
  return out;
}

void StepRecorder::ValveSet(int valve) {
  if (!busy_) pending_.push_back({pick::Valve, static_cast<std::int16_t>(valve)});
}

void StepRecorder::ElementToggled(int element) {
  if (!busy_) pending_.push_back({pick::ControlElement, static_cast<std::int16_t>(element)});
}

void StepRecorder::CycleStarting() {
  busy_ = true;
  if (stepRan_) record_.ReadHeld(c_, held_);
}

void StepRecorder::CycleStarted() {
  busy_ = false;
  // The cycle run mode starts with follows no time step: the devices as they are.
  if (!stepRan_) record_.ReadHeld(c_, held_);
  stepRan_ = false;
  record_.Append(c_, held_, std::move(pending_));
  pending_.clear();
  // Comes last, so the listener finds the new step already in the record.
  if (onStep_) onStep_();
}

}  // namespace vorn
