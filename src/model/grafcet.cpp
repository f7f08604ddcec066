#include "model/grafcet.h"

#include <algorithm>
#include <optional>

#include "model/cp1252.h"

namespace vorn {

namespace {

bool SameText(const GrafcetText& a, const GrafcetText& b) {
  return a.length == b.length && a.chars == b.chars;
}

bool SameStep(const GrafcetStep& a, const GrafcetStep& b) {
  if (a.number != b.number || a.initial != b.initial || a.actionCount != b.actionCount)
    return false;
  return std::equal(a.actions.begin(), a.actions.end(), b.actions.begin(), SameText);
}

bool SameTransition(const GrafcetTransition& a, const GrafcetTransition& b) {
  return a.number == b.number && a.beforeCount == b.beforeCount && a.afterCount == b.afterCount &&
         a.before == b.before && a.after == b.after && SameText(a.receptivity, b.receptivity);
}

}  // namespace

bool IsGrafcetText(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(grafcetlimit::TextLength)) return false;
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char32_t> cp = NextUtf8CodePoint(text, i);
    if (!cp || *cp == 0 || *cp == U'\n' || *cp == U'\r') return false;
  }
  return true;
}

bool SameChart(const Grafcet& a, const Grafcet& b) {
  if (a.stepCount != b.stepCount || a.transitionCount != b.transitionCount) return false;
  const int steps = std::clamp<int>(a.stepCount, 0, grafcetlimit::Steps);
  const int transitions = std::clamp<int>(a.transitionCount, 0, grafcetlimit::Transitions);
  for (int i = 1; i <= steps; ++i)
    if (!SameStep(a.step[static_cast<std::size_t>(i)], b.step[static_cast<std::size_t>(i)]))
      return false;
  for (int i = 1; i <= transitions; ++i)
    if (!SameTransition(a.transition[static_cast<std::size_t>(i)],
                        b.transition[static_cast<std::size_t>(i)]))
      return false;
  return true;
}

}  // namespace vorn
