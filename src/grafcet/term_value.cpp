#include "grafcet/term_value.h"

#include "grafcet/name_binding.h"

namespace vorn {

namespace {

bool Bit(const PartBits& bits, int bit) {
  return (bits[static_cast<std::size_t>(bit / 8)] >> (bit % 8)) & 1;
}

class Valuer {
 public:
  Valuer(const Expression& e, const ValueContext& context) : e_(e), x_(context) {}

  bool Of(int term) const {
    if (term < 0 || term >= static_cast<int>(e_.terms.size())) return false;
    const Term& t = e_.terms[static_cast<std::size_t>(term)];
    const GrafcetRunState& run = x_.c.grafcet.run;
    switch (t.kind) {
      case TermKind::Always:
        return true;
      case TermKind::Name: {
        const std::optional<PartReading> part = FindReading(x_.c, t.name, t.rod);
        return part && ReadPart(x_.c, *part);
      }
      case TermKind::Rising:
      case TermKind::Falling: {
        if (!x_.edges) return false;
        const std::optional<PartReading> part = FindReading(x_.c, t.name, t.rod);
        if (!part) return false;
        const int bit = ReadingBit(*part);
        const bool was = Bit(x_.before, bit);
        const bool is = Bit(x_.now, bit);
        return t.kind == TermKind::Rising ? is && !was : was && !is;
      }
      case TermKind::StepActive:
      case TermKind::StepTime: {
        const auto i = static_cast<std::size_t>(StepIndexOf(x_.c.grafcet, t.step));
        if (i == 0 || !run.active[i]) return false;
        return t.kind == TermKind::StepActive || run.activeFor[i] >= t.steps;
      }
      case TermKind::Not:
        return !Of(t.left);
      case TermKind::And:
        return Of(t.left) && Of(t.right);
      case TermKind::Or:
        return Of(t.left) || Of(t.right);
    }
    return false;
  }

 private:
  const Expression& e_;
  const ValueContext& x_;
};

}  // namespace

bool ValueOf(const Expression& e, const ValueContext& context) {
  return Valuer(e, context).Of(e.root);
}

}  // namespace vorn
