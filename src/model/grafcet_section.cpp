#include "model/grafcet_section.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/circuit_check.h"

namespace vorn {

namespace {

void PutText(std::vector<std::uint8_t>& out, const GrafcetText& t) {
  out.push_back(t.length);
  out.insert(out.end(), t.chars.begin(), t.chars.begin() + t.length);
}

void PutU16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// "1re étape", "3e transition": a place in the chart's lists, which is what
// the file knows of a step or a transition before its number is read.
std::string Nth(int n, std::string_view what) {
  return std::to_string(n) + (n == 1 ? "re " : "e ") + std::string(what);
}

// Reads the data front to back; every read past its end is a truncated
// section, named by the place being read.
class SectionReader {
 public:
  explicit SectionReader(std::span<const std::uint8_t> data) : data_(data) {}

  bool U8(int& v) {
    if (at_ >= data_.size()) return false;
    v = data_[at_++];
    return true;
  }
  bool U16(int& v) {
    if (data_.size() - at_ < 2) return false;
    v = data_[at_] | (data_[at_ + 1] << 8);
    at_ += 2;
    return true;
  }
  bool Bytes(std::size_t n, std::span<const std::uint8_t>& out) {
    if (data_.size() - at_ < n) return false;
    out = data_.subspan(at_, n);
    at_ += n;
    return true;
  }
  std::size_t Left() const { return data_.size() - at_; }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

std::string Refused(const std::string& what) {
  return InvalidFileText("bloc d'extension : section GRAF : " + what);
}

// A text of length `least` to TextLength bytes; the text of its fault otherwise.
std::optional<std::string> ReadText(SectionReader& in, int least, GrafcetText& into) {
  int length = 0;
  std::span<const std::uint8_t> bytes;
  if (!in.U8(length) || !in.Bytes(static_cast<std::size_t>(length), bytes))
    return std::string("tronquée");
  if (length < least) return std::string("vide");
  if (length > grafcetlimit::TextLength)
    return std::to_string(length) + " octets (" + std::to_string(grafcetlimit::TextLength) +
           " au plus)";
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!IsGrafcetText(text))
    return std::string(
        "texte qui n'est pas de l'UTF-8 sur une ligne (octet nul, saut de ligne ou "
        "séquence invalide)");
  into = GrafcetText{};
  std::copy(bytes.begin(), bytes.end(), into.chars.begin());
  into.length = static_cast<std::uint8_t>(length);
  return std::nullopt;
}

std::optional<std::string> ReadNumber(SectionReader& in, std::int16_t& into) {
  int number = 0;
  if (!in.U16(number)) return std::string("tronquée");
  if (number > grafcetlimit::Number)
    return "numéro " + std::to_string(number) + " (de 0 à " + std::to_string(grafcetlimit::Number) +
           ")";
  into = static_cast<std::int16_t>(number);
  return std::nullopt;
}

std::optional<std::string> ReadStep(SectionReader& in, GrafcetStep& s) {
  if (auto bad = ReadNumber(in, s.number)) return bad;
  int initial = 0, actions = 0;
  if (!in.U8(initial) || !in.U8(actions)) return std::string("tronquée");
  if (initial > 1) return "initiale " + std::to_string(initial) + " (0 ou 1)";
  s.initial = static_cast<std::uint8_t>(initial);
  if (actions > grafcetlimit::ActionsPerStep)
    return std::to_string(actions) + " actions (" + std::to_string(grafcetlimit::ActionsPerStep) +
           " au plus)";
  s.actionCount = static_cast<std::uint8_t>(actions);
  for (int k = 0; k < actions; ++k)
    if (auto bad = ReadText(in, 1, s.actions[static_cast<std::size_t>(k)]))
      return Nth(k + 1, "action : ") + *bad;
  return std::nullopt;
}

// The steps a transition leaves or enters: 1 to LinksPerTransition places
// in the list of `steps`, each once.
std::optional<std::string> ReadLinks(
    SectionReader& in, int steps, std::string_view side, std::uint8_t& count,
    std::array<std::int16_t, grafcetlimit::LinksPerTransition>& to) {
  int n = 0;
  if (!in.U8(n)) return std::string("tronquée");
  if (n == 0) return "aucune étape " + std::string(side);
  if (n > grafcetlimit::LinksPerTransition)
    return std::to_string(n) + " étapes " + std::string(side) + " (" +
           std::to_string(grafcetlimit::LinksPerTransition) + " au plus)";
  count = static_cast<std::uint8_t>(n);
  for (int k = 0; k < n; ++k) {
    int index = 0;
    if (!in.U8(index)) return std::string("tronquée");
    const std::string link = "étape " + std::string(side) + " : " + Nth(index, "étape");
    if (index < 1 || index > steps)
      return link + " introuvable (" + std::to_string(steps) + " en tout)";
    if (std::find(to.begin(), to.begin() + k, index) != to.begin() + k)
      return link + " citée deux fois";
    to[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(index);
  }
  return std::nullopt;
}

std::optional<std::string> ReadTransition(SectionReader& in, int steps, GrafcetTransition& t) {
  if (auto bad = ReadNumber(in, t.number)) return bad;
  if (auto bad = ReadLinks(in, steps, "avant", t.beforeCount, t.before)) return bad;
  if (auto bad = ReadLinks(in, steps, "après", t.afterCount, t.after)) return bad;
  if (auto bad = ReadText(in, 0, t.receptivity)) return "réceptivité : " + *bad;
  return std::nullopt;
}

}  // namespace

std::optional<ExtensionSection> GrafcetSection(const Circuit& c) {
  const Grafcet& g = c.grafcet;
  if (g.stepCount <= 0) return std::nullopt;
  ExtensionSection s{GrafcetTag, true, GrafcetFormat, {}};
  std::vector<std::uint8_t>& out = s.data;
  out.push_back(static_cast<std::uint8_t>(g.stepCount));
  out.push_back(static_cast<std::uint8_t>(g.transitionCount));
  for (int i = 1; i <= g.stepCount; ++i) {
    const GrafcetStep& step = g.step[static_cast<std::size_t>(i)];
    PutU16(out, step.number);
    out.push_back(step.initial);
    out.push_back(step.actionCount);
    for (int k = 0; k < step.actionCount; ++k)
      PutText(out, step.actions[static_cast<std::size_t>(k)]);
  }
  for (int i = 1; i <= g.transitionCount; ++i) {
    const GrafcetTransition& t = g.transition[static_cast<std::size_t>(i)];
    PutU16(out, t.number);
    out.push_back(t.beforeCount);
    for (int k = 0; k < t.beforeCount; ++k)
      out.push_back(static_cast<std::uint8_t>(t.before[static_cast<std::size_t>(k)]));
    out.push_back(t.afterCount);
    for (int k = 0; k < t.afterCount; ++k)
      out.push_back(static_cast<std::uint8_t>(t.after[static_cast<std::size_t>(k)]));
    PutText(out, t.receptivity);
  }
  return s;
}

std::optional<std::string> ReadGrafcet(std::span<const std::uint8_t> data, Grafcet& into) {
  into = Grafcet{};
  SectionReader in(data);
  int steps = 0, transitions = 0;
  if (!in.U8(steps) || !in.U8(transitions)) return Refused("tronquée");
  if (steps == 0) return Refused("aucune étape");
  if (steps > grafcetlimit::Steps)
    return Refused(std::to_string(steps) + " étapes (" + std::to_string(grafcetlimit::Steps) +
                   " au plus)");
  if (transitions > grafcetlimit::Transitions)
    return Refused(std::to_string(transitions) + " transitions (" +
                   std::to_string(grafcetlimit::Transitions) + " au plus)");
  into.stepCount = static_cast<std::int16_t>(steps);
  into.transitionCount = static_cast<std::int16_t>(transitions);

  // Two steps, or two transitions, with one number could not be told apart
  // in the chart nor in a receptivity ("X3").
  const auto taken = [](const auto& items, int n) {
    for (int k = 1; k < n; ++k)
      if (items[static_cast<std::size_t>(k)].number == items[static_cast<std::size_t>(n)].number)
        return k;
    return 0;
  };
  for (int i = 1; i <= steps; ++i) {
    const std::string where = Nth(i, "étape : ");
    if (auto bad = ReadStep(in, into.step[static_cast<std::size_t>(i)]))
      return Refused(where + *bad);
    if (const int other = taken(into.step, i))
      return Refused(where + "numéro " +
                     std::to_string(into.step[static_cast<std::size_t>(i)].number) +
                     ", déjà celui de la " + Nth(other, "étape"));
  }
  for (int i = 1; i <= transitions; ++i) {
    const std::string where = Nth(i, "transition : ");
    if (auto bad = ReadTransition(in, steps, into.transition[static_cast<std::size_t>(i)]))
      return Refused(where + *bad);
    if (const int other = taken(into.transition, i))
      return Refused(where + "numéro " +
                     std::to_string(into.transition[static_cast<std::size_t>(i)].number) +
                     ", déjà celui de la " + Nth(other, "transition"));
  }
  if (in.Left() > 0)
    return Refused(std::to_string(in.Left()) + " octets après la dernière transition");
  return std::nullopt;
}

}  // namespace vorn
