#include "json/grafcet_form.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace vorn::json {

namespace {

std::string_view TextView(const GrafcetText& t) {
  return {reinterpret_cast<const char*>(t.chars.data()),
          std::min<std::size_t>(t.length, t.chars.size())};
}

const GrafcetStep& StepAt(const Grafcet& g, int i) {
  return g.step[static_cast<std::size_t>(i)];
}

void AppendNumbers(std::string& out, const Grafcet& g,
                   const std::array<std::int16_t, grafcetlimit::LinksPerTransition>& links,
                   int count) {
  out += '[';
  for (int k = 0; k < count; ++k) {
    if (k > 0) out += ", ";
    out += std::to_string(StepAt(g, links[static_cast<std::size_t>(k)]).number);
  }
  out += ']';
}

// --- reading ---

// The object's members are `keys`, each present; the text of the first fault.
FormError CheckMembers(const JsonObject& o, std::initializer_list<std::string_view> keys,
                       const std::string& path) {
  for (const JsonMember& m : o)
    if (std::find(keys.begin(), keys.end(), m.first) == keys.end())
      return At(path + "." + m.first, "champ inconnu");
  for (const std::string_view key : keys)
    if (!Member(o, key)) return At(path + "." + std::string(key), "champ manquant");
  return std::nullopt;
}

FormError ReadText(const JsonValue& v, bool mayBeEmpty, GrafcetText& into,
                   const std::string& path) {
  const std::string* s = v.String();
  if (!s) return At(path, "texte attendu");
  if (s->empty() && !mayBeEmpty) return At(path, "action vide");
  if (!IsGrafcetText(*s))
    return At(path, "une ligne de " + std::to_string(grafcetlimit::TextLength) +
                        " octets au plus attendue (en UTF-8, une flèche en compte 3)");
  into = GrafcetText{};
  std::copy(s->begin(), s->end(), into.chars.begin());
  into.length = static_cast<std::uint8_t>(s->size());
  return std::nullopt;
}

FormError ReadNumber(const JsonValue& v, std::int16_t& into, const std::string& path) {
  const auto n = Integer(v, 0, grafcetlimit::Number);
  if (!n) return At(path, "entier de 0 à " + std::to_string(grafcetlimit::Number) + " attendu");
  into = static_cast<std::int16_t>(*n);
  return std::nullopt;
}

// The list of `what` at `path`: an array of 1 (or 0) to `most` elements.
FormError ReadList(const JsonValue& v, int least, int most, const char* what,
                   const std::string& path, const JsonArray*& list) {
  list = v.Array();
  if (!list) return At(path, "tableau attendu");
  const int n = static_cast<int>(list->size());
  if (n < least) return At(path, std::string("au moins une ") + what);
  if (n > most)
    return At(path, std::to_string(n) + " " + what + "s (" + std::to_string(most) + " au plus)");
  return std::nullopt;
}

FormError ReadStep(const JsonValue& v, GrafcetStep& s, const std::string& path) {
  const JsonObject* o = v.Object();
  if (!o) return At(path, "objet attendu");
  if (FormError bad = CheckMembers(*o, {"number", "initial", "actions"}, path)) return bad;
  if (FormError bad = ReadNumber(*Member(*o, "number"), s.number, path + ".number")) return bad;
  const bool* initial = Member(*o, "initial")->Bool();
  if (!initial) return At(path + ".initial", "true ou false attendu");
  s.initial = *initial ? 1 : 0;
  const JsonArray* actions = nullptr;
  const std::string where = path + ".actions";
  if (FormError bad = ReadList(*Member(*o, "actions"), 0, grafcetlimit::ActionsPerStep, "action",
                               where, actions))
    return bad;
  s.actionCount = static_cast<std::uint8_t>(actions->size());
  for (std::size_t k = 0; k < actions->size(); ++k)
    if (FormError bad =
            ReadText((*actions)[k], false, s.actions[k], Indexed(where, static_cast<int>(k))))
      return bad;
  return std::nullopt;
}

// The steps a transition leaves or enters, by their numbers, turned into
// their places in the chart's list.
FormError ReadLinks(const JsonValue& v, const Grafcet& g, std::uint8_t& count,
                    std::array<std::int16_t, grafcetlimit::LinksPerTransition>& to,
                    const std::string& path) {
  const JsonArray* links = nullptr;
  if (FormError bad = ReadList(v, 1, grafcetlimit::LinksPerTransition, "étape", path, links))
    return bad;
  count = static_cast<std::uint8_t>(links->size());
  for (std::size_t k = 0; k < links->size(); ++k) {
    const std::string where = Indexed(path, static_cast<int>(k));
    std::int16_t number = 0;
    if (FormError bad = ReadNumber((*links)[k], number, where)) return bad;
    int index = 0;
    for (int i = 1; i <= g.stepCount; ++i)
      if (StepAt(g, i).number == number) index = i;
    if (index == 0) return At(where, "aucune étape ne porte le numéro " + std::to_string(number));
    if (std::find(to.begin(), to.begin() + static_cast<std::ptrdiff_t>(k), index) !=
        to.begin() + static_cast<std::ptrdiff_t>(k))
      return At(where, "l'étape " + std::to_string(number) + " est déjà citée");
    to[k] = static_cast<std::int16_t>(index);
  }
  return std::nullopt;
}

FormError ReadTransition(const JsonValue& v, const Grafcet& g, GrafcetTransition& t,
                         const std::string& path) {
  const JsonObject* o = v.Object();
  if (!o) return At(path, "objet attendu");
  if (FormError bad = CheckMembers(*o, {"number", "receptivity", "before", "after"}, path))
    return bad;
  if (FormError bad = ReadNumber(*Member(*o, "number"), t.number, path + ".number")) return bad;
  if (FormError bad =
          ReadText(*Member(*o, "receptivity"), true, t.receptivity, path + ".receptivity"))
    return bad;
  if (FormError bad =
          ReadLinks(*Member(*o, "before"), g, t.beforeCount, t.before, path + ".before"))
    return bad;
  return ReadLinks(*Member(*o, "after"), g, t.afterCount, t.after, path + ".after");
}

// Two steps, or two transitions, with one number: the place of the first.
template <class Items>
int EarlierWithNumber(const Items& items, int n) {
  for (int k = 1; k < n; ++k)
    if (items[static_cast<std::size_t>(k)].number == items[static_cast<std::size_t>(n)].number)
      return k;
  return 0;
}

}  // namespace

std::string GrafcetMember(const Grafcet& g) {
  std::string m = "\"grafcet\": {\n    \"steps\": [";
  for (int i = 1; i <= g.stepCount; ++i) {
    const GrafcetStep& s = StepAt(g, i);
    m += i == 1 ? "\n      " : ",\n      ";
    m += "{\"number\": " + std::to_string(s.number) +
         ", \"initial\": " + (s.initial ? "true" : "false") + ", \"actions\": [";
    for (int k = 0; k < s.actionCount; ++k) {
      if (k > 0) m += ", ";
      AppendJsonString(m, TextView(s.actions[static_cast<std::size_t>(k)]));
    }
    m += "]}";
  }
  m += "\n    ],\n    \"transitions\": [";
  for (int i = 1; i <= g.transitionCount; ++i) {
    const GrafcetTransition& t = g.transition[static_cast<std::size_t>(i)];
    m += i == 1 ? "\n      " : ",\n      ";
    m += "{\"number\": " + std::to_string(t.number) + ", \"receptivity\": ";
    AppendJsonString(m, TextView(t.receptivity));
    m += ", \"before\": ";
    AppendNumbers(m, g, t.before, t.beforeCount);
    m += ", \"after\": ";
    AppendNumbers(m, g, t.after, t.afterCount);
    m += '}';
  }
  m += g.transitionCount > 0 ? "\n    ]\n  }" : "]\n  }";
  return m;
}

FormError ReadGrafcetMember(const JsonValue& v, Grafcet& into) {
  into = Grafcet{};
  const JsonObject* o = v.Object();
  if (!o) return At("grafcet", "objet attendu");
  if (FormError bad = CheckMembers(*o, {"steps", "transitions"}, "grafcet")) return bad;
  const JsonValue& stepList = *Member(*o, "steps");
  if (stepList.Array() && stepList.Array()->empty())
    return At("grafcet.steps",
              "au moins une étape (un circuit sans GRAFCET n'a pas de champ grafcet)");
  const JsonArray* steps = nullptr;
  if (FormError bad = ReadList(stepList, 1, grafcetlimit::Steps, "étape", "grafcet.steps", steps))
    return bad;
  into.stepCount = static_cast<std::int16_t>(steps->size());
  for (int i = 1; i <= into.stepCount; ++i) {
    const std::string path = Indexed("grafcet.steps", i);
    if (FormError bad = ReadStep((*steps)[static_cast<std::size_t>(i - 1)],
                                 into.step[static_cast<std::size_t>(i)], path))
      return bad;
    if (const int other = EarlierWithNumber(into.step, i))
      return At(path + ".number", std::to_string(StepAt(into, i).number) + ", déjà le numéro de " +
                                      Indexed("grafcet.steps", other));
  }
  const JsonArray* transitions = nullptr;
  if (FormError bad = ReadList(*Member(*o, "transitions"), 0, grafcetlimit::Transitions,
                               "transition", "grafcet.transitions", transitions))
    return bad;
  into.transitionCount = static_cast<std::int16_t>(transitions->size());
  for (int i = 1; i <= into.transitionCount; ++i) {
    const std::string path = Indexed("grafcet.transitions", i);
    GrafcetTransition& t = into.transition[static_cast<std::size_t>(i)];
    if (FormError bad =
            ReadTransition((*transitions)[static_cast<std::size_t>(i - 1)], into, t, path))
      return bad;
    if (const int other = EarlierWithNumber(into.transition, i))
      return At(path + ".number", std::to_string(t.number) + ", déjà le numéro de " +
                                      Indexed("grafcet.transitions", other));
  }
  return std::nullopt;
}

}  // namespace vorn::json
