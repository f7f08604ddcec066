#include "support/random_grafcet.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "grafcet/chart_text.h"

namespace vorn::test {

namespace {

int Uniform(std::mt19937& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Pieces of one to three bytes, so that a text can reach its full length.
std::string RandomText(std::mt19937& rng, int least) {
  static const char* const Pieces[] = {"a", "1", ".", "+", "/", "(", ")", " ", "X",  "t",
                                       "=", ":", "é", "·", "¬", "↑", "↓", "M", "si", "%"};
  const int target = Uniform(rng, 0, 3) == 0 ? grafcetlimit::TextLength : Uniform(rng, least, 12);
  std::string text;
  while (static_cast<int>(text.size()) < std::max(target, least)) {
    const std::string piece = Pieces[Uniform(rng, 0, static_cast<int>(std::size(Pieces)) - 1)];
    if (text.size() + piece.size() > static_cast<std::size_t>(grafcetlimit::TextLength)) break;
    text += piece;
  }
  return text;
}

// `count` distinct values from 0 to `most`, in random order.
std::vector<int> Distinct(std::mt19937& rng, int count, int most) {
  std::vector<int> all(static_cast<std::size_t>(most) + 1);
  std::iota(all.begin(), all.end(), 0);
  std::shuffle(all.begin(), all.end(), rng);
  all.resize(static_cast<std::size_t>(count));
  return all;
}

}  // namespace

void AddRandomGrafcet(std::mt19937& rng, Circuit& c) {
  Grafcet& g = c.grafcet;
  g = Grafcet{};
  const int steps = Uniform(rng, 0, 9) == 0 ? grafcetlimit::Steps : Uniform(rng, 1, 8);
  const int transitions =
      Uniform(rng, 0, 9) == 0 ? grafcetlimit::Transitions : Uniform(rng, 0, steps + 2);
  g.stepCount = static_cast<std::int16_t>(steps);
  g.transitionCount = static_cast<std::int16_t>(transitions);
  const std::vector<int> stepNumbers = Distinct(rng, steps, grafcetlimit::Number);
  for (int i = 1; i <= steps; ++i) {
    GrafcetStep& s = g.step[static_cast<std::size_t>(i)];
    s.number = static_cast<std::int16_t>(stepNumbers[static_cast<std::size_t>(i - 1)]);
    s.initial = Uniform(rng, 0, 2) == 0 ? 1 : 0;
    s.actionCount = static_cast<std::uint8_t>(Uniform(rng, 0, grafcetlimit::ActionsPerStep));
    for (int k = 0; k < s.actionCount; ++k)
      SetGrafcetText(s.actions[static_cast<std::size_t>(k)], RandomText(rng, 1));
  }
  const std::vector<int> transitionNumbers = Distinct(rng, transitions, grafcetlimit::Number);
  const auto links = [&](std::uint8_t& count, auto& to) {
    const int most = std::min(steps, grafcetlimit::LinksPerTransition);
    const std::vector<int> places = Distinct(rng, Uniform(rng, 1, most), steps - 1);
    count = static_cast<std::uint8_t>(places.size());
    for (std::size_t k = 0; k < places.size(); ++k)
      to[k] = static_cast<std::int16_t>(places[k] + 1);
  };
  for (int i = 1; i <= transitions; ++i) {
    GrafcetTransition& t = g.transition[static_cast<std::size_t>(i)];
    t.number = static_cast<std::int16_t>(transitionNumbers[static_cast<std::size_t>(i - 1)]);
    links(t.beforeCount, t.before);
    links(t.afterCount, t.after);
    SetGrafcetText(t.receptivity, Uniform(rng, 0, 5) == 0 ? std::string() : RandomText(rng, 0));
  }
}

}  // namespace vorn::test
