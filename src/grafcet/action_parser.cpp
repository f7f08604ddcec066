#include "grafcet/action_parser.h"

#include <utility>
#include <vector>

#include "model/cp1252.h"

namespace vorn {

namespace {

struct Char {
  char32_t cp;
  std::size_t byte;  // where it begins in the text
};

bool IsBlank(char32_t cp) {
  return cp == U' ' || cp == U'\t' || cp == U'\u00A0';
}

std::string AtPosition(int position) {
  return " à la position " + std::to_string(position);
}

std::string Quoted(std::string_view text) {
  return "« " + std::string(text) + " »";
}

}  // namespace

ActionReading ParseAction(std::string_view utf8) {
  ActionReading out;
  const auto fail = [&](int position, std::string what) {
    out.error = TextError{position, std::move(what)};
    return out;
  };
  std::vector<Char> chars;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const std::optional<char32_t> cp = NextUtf8CodePoint(utf8, i);
    if (!cp) {
      const int at = static_cast<int>(chars.size()) + 1;
      return fail(at, "texte illisible (UTF-8 incorrect)" + AtPosition(at));
    }
    chars.push_back({*cp, start});
  }
  const std::size_t n = chars.size();
  const auto bytes = [&](std::size_t from, std::size_t to) {
    const std::size_t b = from < n ? chars[from].byte : utf8.size();
    const std::size_t e = to < n ? chars[to].byte : utf8.size();
    return utf8.substr(b, e - b);
  };
  const auto position = [](std::size_t index) { return static_cast<int>(index) + 1; };
  const auto skipBlanks = [&](std::size_t i) {
    while (i < n && IsBlank(chars[i].cp)) ++i;
    return i;
  };
  const auto isAssign = [&](std::size_t i) {
    return i + 1 < n && chars[i].cp == U':' && chars[i + 1].cp == U'=';
  };

  const std::size_t nameFrom = skipBlanks(0);
  if (nameFrom >= n) return fail(1, "action vide");
  std::size_t nameTo = nameFrom;
  while (nameTo < n && !IsBlank(chars[nameTo].cp) && !isAssign(nameTo)) ++nameTo;
  if (nameTo == nameFrom)
    return fail(position(nameFrom), "nom attendu" + AtPosition(position(nameFrom)));
  out.action.name = std::string(bytes(nameFrom, nameTo));
  out.action.namePosition = position(nameFrom);

  std::size_t i = skipBlanks(nameTo);
  if (i >= n) {
    out.action.kind = ActionKind::Continuous;
    return out;
  }
  if (isAssign(i)) {
    const std::size_t value = skipBlanks(i + 2);
    if (value >= n) return fail(position(value), "0 ou 1 attendu" + AtPosition(position(value)));
    std::size_t valueTo = value;
    while (valueTo < n && !IsBlank(chars[valueTo].cp)) ++valueTo;
    const std::string_view word = bytes(value, valueTo);
    if (word != "0" && word != "1")
      return fail(position(value),
                  Quoted(word) + " inattendu" + AtPosition(position(value)) + " (0 ou 1 attendu)");
    const std::size_t rest = skipBlanks(valueTo);
    if (rest < n) {
      std::size_t restTo = rest;
      while (restTo < n && !IsBlank(chars[restTo].cp)) ++restTo;
      return fail(position(rest),
                  Quoted(bytes(rest, restTo)) + " inattendu" + AtPosition(position(rest)));
    }
    out.action.kind = word == "1" ? ActionKind::StoredSet : ActionKind::StoredReset;
    return out;
  }
  std::size_t wordTo = i;
  while (wordTo < n && !IsBlank(chars[wordTo].cp)) ++wordTo;
  if (bytes(i, wordTo) != "si")
    return fail(position(i), Quoted(bytes(i, wordTo)) + " inattendu" + AtPosition(position(i)) +
                                 " (si ou := attendu)");
  const std::size_t condition = skipBlanks(wordTo);
  if (condition >= n)
    return fail(position(condition), "condition attendue" + AtPosition(position(condition)));
  ReceptivityReading read =
      ParseReceptivityAt(utf8.substr(chars[condition].byte), position(condition));
  if (read.error) {
    out.error = std::move(read.error);
    return out;
  }
  out.action.kind = ActionKind::Conditional;
  out.action.condition = std::move(read.expression);
  return out;
}

}  // namespace vorn
