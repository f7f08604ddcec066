// The rule of each type of directional valve in the power pass: what its
// position makes of ports 3 and 4 given the state of its supply. The last
// writer of a port wins, so a position that connects nothing leaves it alone.
#include "sim/kind_rules.h"
#include "sim/propagation_detail.h"

namespace vorn::sim {

namespace {

using namespace signal;

// 3/2, 4/2, 5/2.
void TwoPositionPorts(Valve& v) {
  auto& p = v.pointState;
  const std::uint8_t s = p[1];
  if (v.position == 1) p[3] = s;
  if (v.position == 2) p[4] = s;
}

void TwoTwoClosedPorts(Valve& v) {
  auto& p = v.pointState;
  const std::uint8_t s = p[1];
  if (v.position == 1) p[3] = s, p[4] = Blocked;
  if (v.position == 2) p[4] = s;
}

void TwoTwoOpenPorts(Valve& v) {
  auto& p = v.pointState;
  const std::uint8_t s = p[1];
  if (v.position == 1) p[3] = s, p[4] = s;
  if (v.position == 2) p[4] = Blocked;
}

// 4/3, 5/3: the centre position closes both outputs.
void ThreePositionPorts(Valve& v) {
  auto& p = v.pointState;
  const std::uint8_t s = p[1];
  if (v.position == 1) p[3] = Blocked, p[4] = Blocked;
  if (v.position == 2) p[4] = s;
  if (v.position == 3) p[3] = s;
}

// A flow control passes pressure like a line, from whichever of its ports
// (1 and 4) has it to the other. Its throttling is a matter of the cylinder's
// motion (sim/throttles.h).
void FlowControlPorts(Valve& v) {
  auto& p = v.pointState;
  if (Pressurised(p[1]) && !Pressurised(p[4])) p[4] = p[1];
  if (Pressurised(p[4]) && !Pressurised(p[1])) p[1] = p[4];
}

using ValveRule = void (*)(Valve&);

struct ValveRuleRow {
  std::uint8_t type;
  ValveRule apply;
};

// A valve of a type not in this table leaves its ports as they are.
constexpr ValveRuleRow ValveRules[] = {
    {valvetype::ThreeTwo, TwoPositionPorts},    {valvetype::FourTwo, TwoPositionPorts},
    {valvetype::FiveTwo, TwoPositionPorts},     {valvetype::TwoTwoClosed, TwoTwoClosedPorts},
    {valvetype::TwoTwoOpen, TwoTwoOpenPorts},   {valvetype::FourThree, ThreePositionPorts},
    {valvetype::FiveThree, ThreePositionPorts}, {valvetype::FlowControl, FlowControlPorts},
};

}  // namespace

bool HasValveRule(std::uint8_t valveType) {
  for (const ValveRuleRow& row : ValveRules)
    if (row.type == valveType) return true;
  return false;
}

void ApplyValvePorts(Valve& v) {
  for (const ValveRuleRow& row : ValveRules)
    if (row.type == v.valveType) return row.apply(v);
}

}  // namespace vorn::sim
