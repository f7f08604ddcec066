#include "grafcet/evolution.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "grafcet/action_parser.h"
#include "grafcet/chart_text.h"
#include "grafcet/name_binding.h"
#include "grafcet/receptivity_parser.h"
#include "grafcet/term_value.h"

namespace vorn {

namespace {

using Situation = std::array<std::uint8_t, grafcetlimit::Steps + 1>;

int Steps(const Grafcet& g) {
  return std::clamp<int>(g.stepCount, 0, grafcetlimit::Steps);
}

int Transitions(const Grafcet& g) {
  return std::clamp<int>(g.transitionCount, 0, grafcetlimit::Transitions);
}

std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

// The step indexes a transition leaves or enters, those that name no step left out.
template <class F>
void EachLinked(const Grafcet& g,
                const std::array<std::int16_t, grafcetlimit::LinksPerTransition>& links, int count,
                F&& f) {
  const int n = std::clamp(count, 0, grafcetlimit::LinksPerTransition);
  for (int k = 0; k < n; ++k)
    if (const int s = links[At(k)]; s >= 1 && s <= Steps(g)) f(s);
}

bool Enabled(const Grafcet& g, const GrafcetTransition& t) {
  const int n = std::clamp<int>(t.beforeCount, 0, grafcetlimit::LinksPerTransition);
  for (int k = 0; k < n; ++k) {
    const int s = t.before[At(k)];
    if (s < 1 || s > Steps(g) || !g.run.active[At(s)]) return false;
  }
  return true;
}

// The memories whose state a stored action changed, bit m - 1 for memory m.
using MemoryBits = std::uint32_t;
static_assert(decltype(Circuit::memory)::capacity <= 32);

// The stored actions of a step that has just become active.
void DoStoredActions(Circuit& c, int step, MemoryBits& changed) {
  const GrafcetStep& s = c.grafcet.step[At(step)];
  const int actions = std::clamp<int>(s.actionCount, 0, grafcetlimit::ActionsPerStep);
  for (int a = 0; a < actions; ++a) {
    const ActionReading read = ParseAction(TextOf(s.actions[At(a)]));
    if (read.error) continue;
    const bool set = read.action.kind == ActionKind::StoredSet;
    if (!set && read.action.kind != ActionKind::StoredReset) continue;
    if (const auto drive = FindDrive(c, read.action.name, true)) {
      std::uint8_t& position = c.memory[drive->index].position;
      const std::uint8_t now = set ? 2 : 1;
      if (position != now) changed |= MemoryBits{1} << (drive->index - 1);
      position = now;
    }
  }
}

void Activate(Circuit& c, int step, MemoryBits& changed) {
  c.grafcet.run.active[At(step)] = 1;
  c.grafcet.run.activeFor[At(step)] = 0;
  DoStoredActions(c, step, changed);
}

// The receptivities of one time step, each read once, when first needed.
class Receptivities {
 public:
  explicit Receptivities(const Grafcet& g) : g_(g), read_(At(Transitions(g) + 1)) {}

  // Nothing for a text that does not read.
  const Expression* Of(int t) {
    std::optional<std::optional<Expression>>& slot = read_[At(t)];
    if (!slot) {
      ReceptivityReading r = ParseReceptivity(TextOf(g_.transition[At(t)].receptivity));
      slot.emplace(r.error ? std::nullopt : std::optional<Expression>(std::move(r.expression)));
    }
    return *slot ? &**slot : nullptr;
  }

 private:
  const Grafcet& g_;
  std::vector<std::optional<std::optional<Expression>>> read_;
};

// One round: every transition that can be cleared from the situation is,
// all at once. Returns whether any could be; clears them only when `clear`.
bool ClearingRound(Circuit& c, Receptivities& receptivities, const ValueContext& context,
                   bool clear, MemoryBits& changed) {
  Grafcet& g = c.grafcet;
  std::array<bool, grafcetlimit::Transitions + 1> cleared{};
  bool any = false;
  for (int t = 1; t <= Transitions(g); ++t) {
    if (!Enabled(g, g.transition[At(t)])) continue;
    const Expression* e = receptivities.Of(t);
    cleared[At(t)] = e && ValueOf(*e, context);
    any = any || cleared[At(t)];
  }
  if (!any || !clear) return any;
  Situation leaving{};
  Situation entering{};
  for (int t = 1; t <= Transitions(g); ++t) {
    if (!cleared[At(t)]) continue;
    const GrafcetTransition& tr = g.transition[At(t)];
    EachLinked(g, tr.before, tr.beforeCount, [&](int s) { leaving[At(s)] = 1; });
    EachLinked(g, tr.after, tr.afterCount, [&](int s) { entering[At(s)] = 1; });
  }
  for (int s = 1; s <= Steps(g); ++s)
    if (leaving[At(s)] && !entering[At(s)]) g.run.active[At(s)] = 0;
  // A step already active that is entered stays as it is.
  for (int s = 1; s <= Steps(g); ++s)
    if (entering[At(s)] && !g.run.active[At(s)]) Activate(c, s, changed);
  return true;
}

void SetFeed(GrafcetRunState& run, int actuator) {
  if (actuator < 0 || actuator >= grafcetlimit::FeedBits) return;
  run.fed[At(actuator / 8)] |= static_cast<std::uint8_t>(1u << (actuator % 8));
}

// The pilots the stable situation's continuous and conditional actions feed.
void NoteFeeds(Circuit& c, const ValueContext& context) {
  GrafcetRunState& run = c.grafcet.run;
  run.fed.fill(0);
  for (int s = 1; s <= Steps(c.grafcet); ++s) {
    if (!run.active[At(s)]) continue;
    const GrafcetStep& step = c.grafcet.step[At(s)];
    const int actions = std::clamp<int>(step.actionCount, 0, grafcetlimit::ActionsPerStep);
    for (int a = 0; a < actions; ++a) {
      const ActionReading read = ParseAction(TextOf(step.actions[At(a)]));
      if (read.error) continue;
      const ActionKind kind = read.action.kind;
      if (kind != ActionKind::Continuous && kind != ActionKind::Conditional) continue;
      if (kind == ActionKind::Conditional && !ValueOf(read.action.condition, context)) continue;
      if (const auto drive = FindDrive(c, read.action.name, false)) SetFeed(run, drive->index);
    }
  }
}

}  // namespace

std::uint32_t StartGrafcet(Circuit& c) {
  Grafcet& g = c.grafcet;
  g.run = GrafcetRunState{};
  MemoryBits changed = 0;
  for (int s = 1; s <= Steps(g); ++s)
    if (g.step[At(s)].initial) Activate(c, s, changed);
  return changed;
}

void NoteGrafcetReadings(Circuit& c) {
  ReadAllParts(c, c.grafcet.run.readBefore);
}

GrafcetEvolution EvolveGrafcet(Circuit& c) {
  Grafcet& g = c.grafcet;
  for (int s = 1; s <= Steps(g); ++s)
    if (g.run.active[At(s)] && g.run.activeFor[At(s)] < std::numeric_limits<std::uint16_t>::max())
      ++g.run.activeFor[At(s)];
  PartBits now;
  ReadAllParts(c, now);
  ValueContext context{c, g.run.readBefore, now, true};
  Receptivities receptivities(g);
  GrafcetEvolution result;
  for (;;) {
    context.edges = result.clearings == 0;
    const bool last = result.clearings == MaxGrafcetClearings;
    if (!ClearingRound(c, receptivities, context, !last, result.memoriesChanged)) break;
    if (last) {
      result.stable = false;
      break;
    }
    ++result.clearings;
  }
  // An action's condition belongs to this time step: its edges are this step's.
  context.edges = true;
  NoteFeeds(c, context);
  g.run.readBefore = now;
  return result;
}

bool GrafcetFeeds(const Circuit& c, int actuator) {
  if (actuator < 0 || actuator >= grafcetlimit::FeedBits) return false;
  return (c.grafcet.run.fed[At(actuator / 8)] >> (actuator % 8)) & 1;
}

}  // namespace vorn
