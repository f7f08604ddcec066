// The rule of each kind of control element in the propagation: its output
// from its two inputs, its position and, for a timer, the run state the
// step's hook left (sim/part_steps.h). An input still undetermined leaves
// the output as it was unless the other input decides it.
#include "sim/kind_rules.h"
#include "sim/propagation_detail.h"

namespace vorn::sim {

namespace {

using namespace signal;

std::uint8_t AndOutput(const ControlElement& e, const ElementRunState&) {
  const std::uint8_t a = e.pointState[1];
  const std::uint8_t b = e.pointState[2];
  if (a != Undetermined && b != Undetermined) return (a == On && b == On) ? On : Off;
  return e.pointState[3];
}

std::uint8_t OrOutput(const ControlElement& e, const ElementRunState&) {
  const std::uint8_t a = e.pointState[1];
  const std::uint8_t b = e.pointState[2];
  if (a == On || b == On) return On;
  if (a != Undetermined && b != Undetermined) return Off;
  return e.pointState[3];
}

// a unless b.
std::uint8_t InhibitOutput(const ControlElement& e, const ElementRunState&) {
  const std::uint8_t a = e.pointState[1];
  const std::uint8_t b = e.pointState[2];
  if (a == On && b == Off) return On;
  if (a != Undetermined && b != Undetermined) return Off;
  return e.pointState[3];
}

// At rest a 3/2 signal valve vents its output once its supply is determined.
std::uint8_t RestOutput(const ControlElement& e) {
  const std::uint8_t b = e.pointState[2];
  return (b == Off || b == On) ? Off : e.pointState[3];
}

// A 3/2 signal valve supplied through input 2: at rest it vents the output,
// actuated it passes the supply on.
std::uint8_t ContactOutput(const ControlElement& e, const ElementRunState&) {
  if (e.position == 1) return RestOutput(e);
  if (e.position == 2) return e.pointState[2];
  return e.pointState[3];
}

// A timer is a 3/2 valve that its signal input (1) works through the delay,
// supplied through input 2. The on-delay passes the supply once the hook
// counted the delay and while the input is still on: off at once when the
// input drops, undetermined while it is, so that the line waits for it.
std::uint8_t OnDelayOutput(const ControlElement& e, const ElementRunState& run) {
  const std::uint8_t a = e.pointState[1];
  if (run.output && a == On) return e.pointState[2];
  if (run.output && a == Undetermined) return e.pointState[3];
  return RestOutput(e);
}

// The off-delay passes the supply at once while its input is on, and while
// the hook still holds it after the input went off.
std::uint8_t OffDelayOutput(const ControlElement& e, const ElementRunState& run) {
  const std::uint8_t a = e.pointState[1];
  if (a == On || run.output) return e.pointState[2];
  if (a == Undetermined) return e.pointState[3];
  return RestOutput(e);
}

using ElementRule = std::uint8_t (*)(const ControlElement&, const ElementRunState&);

struct ElementRuleRow {
  std::uint8_t kind;
  ElementRule output;
};

// The rule of each kind of control element; a code without a row, which
// only a file brings, follows the contact rule.
constexpr ElementRuleRow ElementRules[] = {
    {elementkind::PushButton, ContactOutput},
    {elementkind::LatchingSwitch, ContactOutput},
    {elementkind::RollerSwitch, ContactOutput},
    {elementkind::HandContact2, ContactOutput},
    {elementkind::HandContact5, ContactOutput},
    {elementkind::AndCell, AndOutput},
    {elementkind::OrCell, OrOutput},
    {elementkind::InhibitCell, InhibitOutput},
    {elementkind::OnDelayTimer, OnDelayOutput},
    {elementkind::OffDelayTimer, OffDelayOutput},
};

const ElementRuleRow* RuleRow(std::uint8_t kind) {
  for (const ElementRuleRow& row : ElementRules)
    if (row.kind == kind) return &row;
  return nullptr;
}

}  // namespace

bool HasElementRule(std::uint8_t elementKind) {
  return RuleRow(elementKind) != nullptr;
}

std::uint8_t ElementOutput(const ControlElement& e, const ElementRunState& run) {
  const ElementRuleRow* row = RuleRow(e.kind);
  return row ? row->output(e, run) : ContactOutput(e, run);
}

}  // namespace vorn::sim
