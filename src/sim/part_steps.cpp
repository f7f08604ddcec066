#include "sim/part_steps.h"

#include <algorithm>
#include <limits>

#include "sim/propagation_detail.h"

namespace vorn::sim {

namespace {

using namespace signal;

template <class Rule>
const Rule* RuleOf(std::span<const Rule> rules, std::uint8_t kind) {
  for (const Rule& r : rules)
    if (r.kind == kind) return &r;
  return nullptr;
}

// Steps to count, or the count to reach: a setting below the range, which
// only a damaged file brings, counts as its least value.
std::uint16_t Target(const ElementSettings& s) {
  return std::max<std::uint16_t>(s.value, 1);
}

// Counts the steps the input has been on, up to the delay; the output may
// carry the supply once they reach it.
void StepOnDelay(const ControlElement& e, const ElementSettings& s, ElementRunState& run) {
  const bool on = e.pointState[1] == On;
  run.count = on ? std::min<std::uint16_t>(run.count + 1, Target(s)) : 0;
  run.output = on && run.count >= Target(s) ? 1 : 0;
}

// Holds the output on while the input is on, then counts the steps it has
// been off, up to the delay, when the output lets go.
void StepOffDelay(const ControlElement& e, const ElementSettings& s, ElementRunState& run) {
  const bool on = e.pointState[1] == On;
  if (on) {
    run.count = 0;
    run.output = 1;
  } else if (run.output) {
    run.count = std::min<std::uint16_t>(run.count + 1, Target(s));
    if (run.count >= Target(s)) run.output = 0;
  }
}

// One more for each step whose count input came on, none while the reset is on.
void StepCounter(const Memory& m, const ElementSettings& s, ElementRunState& run) {
  const bool in = m.pointState[1] == On;
  const bool reset = m.pointState[2] == On;
  if (reset)
    run.count = 0;
  else if (in && !run.input && run.count < std::numeric_limits<std::uint16_t>::max())
    ++run.count;
  run.input = in ? 1 : 0;
  run.output = run.count >= Target(s) ? 1 : 0;
}

constexpr ElementStepRule ElementRules[] = {
    {elementkind::OnDelayTimer, nullptr, StepOnDelay},
    {elementkind::OffDelayTimer, nullptr, StepOffDelay},
};

constexpr MemoryStepRule MemoryRules[] = {
    {memorykind::Counter, nullptr, StepCounter},
};

}  // namespace

std::span<const ElementStepRule> ElementStepRules() {
  return ElementRules;
}

std::span<const MemoryStepRule> MemoryStepRules() {
  return MemoryRules;
}

void StartParts(Circuit& c, std::span<const ElementStepRule> rules,
                std::span<const MemoryStepRule> memoryRules) {
  auto& elements = c.controlElement;
  for (int i = 1; i <= InUse(elements); ++i) {
    ElementExtras& extras = elements.Extra(i);
    extras.run = ElementRunState{};
    const ElementStepRule* r = RuleOf(rules, elements[i].kind);
    if (!r) continue;
    for (int p = 1; p <= 3; ++p) elements[i].pointState[p] = Undetermined;
    if (r->start) r->start(extras.settings, extras.run);
  }
  for (int i = 1; i <= InUse(c.valve); ++i) c.valve.Extra(i).run = ElementRunState{};
  for (int i = 1; i <= InUse(c.memory); ++i) {
    MemoryExtras& extras = c.memory.Extra(i);
    extras.run = ElementRunState{};
    const MemoryStepRule* r = RuleOf(memoryRules, extras.kind);
    if (!r) continue;
    for (int p = 1; p <= 4; ++p) c.memory[i].pointState[p] = Off;
    if (r->start) r->start(extras.settings, extras.run);
  }
}

void StepParts(Circuit& c, std::span<const ElementStepRule> rules,
               std::span<const MemoryStepRule> memoryRules) {
  auto& elements = c.controlElement;
  if (!rules.empty())
    for (int i = 1; i <= InUse(elements); ++i)
      if (const ElementStepRule* r = RuleOf(rules, elements[i].kind); r && r->step)
        r->step(elements[i], elements.Extra(i).settings, elements.Extra(i).run);
  if (!memoryRules.empty())
    for (int i = 1; i <= InUse(c.memory); ++i)
      if (const MemoryStepRule* r = RuleOf(memoryRules, c.memory.Extra(i).kind); r && r->step)
        r->step(c.memory[i], c.memory.Extra(i).settings, c.memory.Extra(i).run);
}

}  // namespace vorn::sim
