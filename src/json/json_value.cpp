#include "json/json_value.h"

#include <cstdio>

#include "model/cp1252.h"

namespace vorn {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}

  std::optional<JsonValue> Document(std::string& error) {
    std::optional<JsonValue> v = Value(0);
    if (v) {
      SkipSpace();
      if (at_ != s_.size()) Fail("texte après la valeur");
    }
    if (!error_.empty()) {
      error = error_;
      return std::nullopt;
    }
    return v;
  }

 private:
  // Stops the reading at the first fault, naming where it is.
  std::nullopt_t Fail(const std::string& what) {
    if (!error_.empty()) return std::nullopt;
    int line = 1;
    int column = 1;
    for (std::size_t k = 0; k < at_ && k < s_.size(); ++k) {
      const auto b = static_cast<unsigned char>(s_[k]);
      if (b == '\n') {
        ++line;
        column = 1;
      } else if ((b & 0xC0) != 0x80) {
        ++column;  // one column per character, not per byte
      }
    }
    error_ = "JSON invalide, ligne " + std::to_string(line) + ", colonne " +
             std::to_string(column) + " : " + what;
    return std::nullopt;
  }

  void SkipSpace() {
    while (at_ < s_.size() &&
           (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
      ++at_;
  }

  bool Literal(std::string_view word) {
    if (s_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  std::optional<JsonValue> Value(int depth) {
    SkipSpace();
    if (at_ >= s_.size()) return Fail("fin du texte, une valeur attendue");
    const char ch = s_[at_];
    if (ch == '{' || ch == '[') {
      if (depth >= MaxJsonDepth) return Fail("imbrication trop profonde");
      return ch == '{' ? Object(depth + 1) : Array(depth + 1);
    }
    if (ch == '"') {
      std::optional<std::string> str = String();
      if (!str) return std::nullopt;
      return JsonValue{std::move(*str)};
    }
    if (ch == '-' || (ch >= '0' && ch <= '9')) return Number();
    if (Literal("true")) return JsonValue{true};
    if (Literal("false")) return JsonValue{false};
    if (Literal("null")) return JsonValue{nullptr};
    return Fail("valeur attendue");
  }

  std::optional<JsonValue> Number() {
    const std::size_t start = at_;
    const auto digits = [&] {
      const std::size_t from = at_;
      while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
      return at_ > from;
    };
    if (s_[at_] == '-') ++at_;
    if (at_ < s_.size() && s_[at_] == '0') {
      ++at_;
    } else if (!digits()) {
      return Fail("nombre mal formé");
    }
    if (at_ < s_.size() && s_[at_] == '.') {
      ++at_;
      if (!digits()) return Fail("nombre mal formé");
    }
    if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
      ++at_;
      if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
      if (!digits()) return Fail("nombre mal formé");
    }
    return JsonValue{JsonNumber{std::string(s_.substr(start, at_ - start))}};
  }

  std::optional<unsigned> Hex4() {
    if (s_.size() - at_ < 4) return std::nullopt;
    unsigned v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s_[at_ + static_cast<std::size_t>(k)];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        v |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v |= static_cast<unsigned>(c - 'A' + 10);
      else
        return std::nullopt;
    }
    at_ += 4;
    return v;
  }

  std::optional<std::string> String() {
    ++at_;  // the opening quote
    std::string out;
    for (;;) {
      if (at_ >= s_.size()) return Fail("chaîne non terminée");
      const auto b = static_cast<unsigned char>(s_[at_]);
      if (b == '"') {
        ++at_;
        return out;
      }
      if (b < 0x20) return Fail("caractère de commande dans une chaîne");
      if (b == '\\') {
        ++at_;
        if (at_ >= s_.size()) return Fail("chaîne non terminée");
        const char e = s_[at_++];
        switch (e) {
          case '"':
            out += '"';
            break;
          case '\\':
            out += '\\';
            break;
          case '/':
            out += '/';
            break;
          case 'b':
            out += '\b';
            break;
          case 'f':
            out += '\f';
            break;
          case 'n':
            out += '\n';
            break;
          case 'r':
            out += '\r';
            break;
          case 't':
            out += '\t';
            break;
          case 'u': {
            std::optional<unsigned> u = Hex4();
            if (!u) return Fail("\\u sans quatre chiffres hexadécimaux");
            char32_t cp = *u;
            if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("moitié de paire \\u isolée");
            if (cp >= 0xD800 && cp <= 0xDBFF) {
              std::optional<unsigned> low;
              if (Literal("\\u")) low = Hex4();
              if (!low || *low < 0xDC00 || *low > 0xDFFF) return Fail("moitié de paire \\u isolée");
              cp = 0x10000 + ((cp - 0xD800) << 10) + (*low - 0xDC00);
            }
            AppendUtf8(out, cp);
            break;
          }
          default:
            --at_;
            return Fail("échappement inconnu");
        }
        continue;
      }
      const std::size_t start = at_;
      if (!NextUtf8CodePoint(s_, at_)) {
        at_ = start;
        return Fail("UTF-8 incorrect");
      }
      out.append(s_.substr(start, at_ - start));
    }
  }

  std::optional<JsonValue> Array(int depth) {
    ++at_;
    JsonArray items;
    SkipSpace();
    if (at_ < s_.size() && s_[at_] == ']') {
      ++at_;
      return JsonValue{std::move(items)};
    }
    for (;;) {
      std::optional<JsonValue> v = Value(depth);
      if (!v) return std::nullopt;
      items.push_back(std::move(*v));
      SkipSpace();
      if (at_ < s_.size() && s_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < s_.size() && s_[at_] == ']') {
        ++at_;
        return JsonValue{std::move(items)};
      }
      return Fail("\",\" ou \"]\" attendu");
    }
  }

  std::optional<JsonValue> Object(int depth) {
    ++at_;
    JsonObject members;
    SkipSpace();
    if (at_ < s_.size() && s_[at_] == '}') {
      ++at_;
      return JsonValue{std::move(members)};
    }
    for (;;) {
      SkipSpace();
      if (at_ >= s_.size() || s_[at_] != '"') return Fail("clé entre guillemets attendue");
      const std::size_t keyAt = at_;
      std::optional<std::string> key = String();
      if (!key) return std::nullopt;
      if (Member(members, *key)) {
        at_ = keyAt;
        return Fail("clé \"" + *key + "\" en double");
      }
      SkipSpace();
      if (at_ >= s_.size() || s_[at_] != ':') return Fail("\":\" attendu");
      ++at_;
      std::optional<JsonValue> v = Value(depth);
      if (!v) return std::nullopt;
      members.push_back(JsonMember{std::move(*key), std::move(*v)});
      SkipSpace();
      if (at_ < s_.size() && s_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < s_.size() && s_[at_] == '}') {
        ++at_;
        return JsonValue{std::move(members)};
      }
      return Fail("\",\" ou \"}\" attendu");
    }
  }

  std::string_view s_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

const JsonValue* Member(const JsonObject& o, std::string_view key) {
  for (const auto& [k, v] : o)
    if (k == key) return &v;
  return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text, std::string& error) {
  return Reader(text).Document(error);
}

void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (const char ch : s) {
    const auto b = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (b < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", b);
      out += escape;
    } else {
      out += ch;
    }
  }
  out += '"';
}

}  // namespace vorn
