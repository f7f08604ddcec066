// The rule of each kind of control element in the propagation: its output
// from its two inputs and its position. An input still undetermined leaves
// the output as it was unless the other input decides it.
#include "sim/kind_rules.h"
#include "sim/propagation_detail.h"

namespace vorn::sim {

namespace {

using namespace signal;

std::uint8_t AndOutput(const ControlElement& e) {
  const std::uint8_t a = e.pointState[1];
  const std::uint8_t b = e.pointState[2];
  if (a != Undetermined && b != Undetermined) return (a == On && b == On) ? On : Off;
  return e.pointState[3];
}

std::uint8_t OrOutput(const ControlElement& e) {
  const std::uint8_t a = e.pointState[1];
  const std::uint8_t b = e.pointState[2];
  if (a == On || b == On) return On;
  if (a != Undetermined && b != Undetermined) return Off;
  return e.pointState[3];
}

// a unless b.
std::uint8_t InhibitOutput(const ControlElement& e) {
  const std::uint8_t a = e.pointState[1];
  const std::uint8_t b = e.pointState[2];
  if (a == On && b == Off) return On;
  if (a != Undetermined && b != Undetermined) return Off;
  return e.pointState[3];
}

// A 3/2 signal valve supplied through input 2: at rest it vents the output,
// actuated it passes the supply on.
std::uint8_t ContactOutput(const ControlElement& e) {
  const std::uint8_t b = e.pointState[2];
  if (e.position == 1) return (b == Off || b == On) ? Off : e.pointState[3];
  if (e.position == 2) return b;
  return e.pointState[3];
}

using ElementRule = std::uint8_t (*)(const ControlElement&);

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

std::uint8_t ElementOutput(const ControlElement& e) {
  const ElementRuleRow* row = RuleRow(e.kind);
  return row ? row->output(e) : ContactOutput(e);
}

}  // namespace vorn::sim
