#include "sim/part_steps.h"

#include "sim/propagation_detail.h"

namespace vorn::sim {

namespace {

const ElementStepRule* RuleOf(std::span<const ElementStepRule> rules, std::uint8_t kind) {
  for (const ElementStepRule& r : rules)
    if (r.kind == kind) return &r;
  return nullptr;
}

}  // namespace

std::span<const ElementStepRule> ElementStepRules() {
  return {};
}

void StartParts(Circuit& c, std::span<const ElementStepRule> rules) {
  auto& elements = c.controlElement;
  for (int i = 1; i <= InUse(elements); ++i) {
    ElementExtras& extras = elements.Extra(i);
    extras.run = ElementRunState{};
    if (const ElementStepRule* r = RuleOf(rules, elements[i].kind); r && r->start)
      r->start(extras.settings, extras.run);
  }
}

void StepParts(Circuit& c, std::span<const ElementStepRule> rules) {
  if (rules.empty()) return;
  auto& elements = c.controlElement;
  for (int i = 1; i <= InUse(elements); ++i)
    if (const ElementStepRule* r = RuleOf(rules, elements[i].kind); r && r->step)
      r->step(elements[i], elements.Extra(i).settings, elements.Extra(i).run);
}

}  // namespace vorn::sim
