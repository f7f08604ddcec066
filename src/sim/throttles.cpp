#include "sim/throttles.h"

#include <algorithm>

#include "sim/propagation_detail.h"

namespace vorn::sim {

namespace {

// A slowdown below its range, which only a damaged file brings, is none.
int SlowdownOf(const Circuit& c, int valve) {
  return std::max<int>(c.valve.Extra(valve).settings.value, 1);
}

}  // namespace

void FindThrottles(const Circuit& c, Throttles& t) {
  t = Throttles{};
  bool flowControls = false;
  for (int v = 1; v <= InUse(c.valve); ++v) flowControls |= IsFlowControl(c.valve[v].valveType);
  if (!flowControls) return;
  for (int i = 1; i <= InUse(c.powerLine); ++i) {
    const PowerLine& line = c.powerLine[i];
    for (int e = 1; e <= 2; ++e) {
      const LineEnd& valveEnd = line.ends[e];
      const LineEnd& cylinderEnd = line.ends[3 - e];
      if (valveEnd.kind != pick::Valve || cylinderEnd.kind != pick::Cylinder) continue;
      if (valveEnd.point != 1 && valveEnd.point != 4) continue;
      if (cylinderEnd.point != 1 && cylinderEnd.point != 2) continue;
      if (valveEnd.index < 1 || valveEnd.index > InUse(c.valve)) continue;
      if (cylinderEnd.index < 1 || cylinderEnd.index > InUse(c.cylinder)) continue;
      if (!IsFlowControl(c.valve[valveEnd.index].valveType)) continue;
      Throttle& th = t.of[static_cast<std::size_t>(valveEnd.index)];
      if (th.cylinder != 0) continue;
      th = {cylinderEnd.index, static_cast<std::int8_t>(cylinderEnd.point)};
      t.any = true;
    }
  }
}

int ThrottledStep(Circuit& c, const Throttles& t, int cylinder, const CylinderKindInfo& kind,
                  int delta) {
  const int exhausted = delta != 0 ? ExhaustedPort(kind, delta) : 0;
  bool waits = false;
  for (int v = 1; v <= InUse(c.valve); ++v) {
    const Throttle& th = t.of[static_cast<std::size_t>(v)];
    if (th.cylinder != cylinder) continue;
    ElementRunState& run = c.valve.Extra(v).run;
    if (th.port != exhausted) {
      run.count = 0;
      continue;
    }
    ++run.count;
    if (run.count < SlowdownOf(c, v)) waits = true;
  }
  if (waits) return 0;
  for (int v = 1; v <= InUse(c.valve); ++v)
    if (t.of[static_cast<std::size_t>(v)].cylinder == cylinder) c.valve.Extra(v).run.count = 0;
  return delta;
}

StrokeWait WaitOf(const Circuit& c, const Throttles& t, int cylinder) {
  StrokeWait wait;
  const Cylinder* cyl =
      cylinder >= 1 && cylinder <= InUse(c.cylinder) ? &c.cylinder[cylinder] : nullptr;
  if (!cyl) return wait;
  const CylinderKindInfo& kind = CylinderKindOf(cyl->kind);
  for (int v = 1; v <= InUse(c.valve); ++v) {
    const Throttle& th = t.of[static_cast<std::size_t>(v)];
    const int waited = c.valve.Extra(v).run.count;
    if (th.cylinder != cylinder || waited == 0) continue;
    wait.waited = std::max(wait.waited, waited);
    wait.slowdown = std::max(wait.slowdown, SlowdownOf(c, v));
    wait.direction = th.port == ExhaustedPort(kind, +1) ? +1 : -1;
  }
  return wait;
}

}  // namespace vorn::sim
