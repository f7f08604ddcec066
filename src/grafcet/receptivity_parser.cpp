#include "grafcet/receptivity_parser.h"

#include <utility>
#include <vector>

#include "model/cp1252.h"

namespace vorn {

namespace {

constexpr char32_t MiddleDot = U'\u00B7';
constexpr char32_t NotSign = U'\u00AC';
constexpr char32_t UpArrow = U'\u2191';
constexpr char32_t DownArrow = U'\u2193';
constexpr char32_t NoBreakSpace = U'\u00A0';

// Deeper nesting than a slot's 64 bytes allow is refused before the stack suffers.
constexpr int MaxDepth = 100;

struct Char {
  char32_t cp;
  std::string_view text;  // its bytes
};

bool IsBlank(char32_t cp) {
  return cp == U' ' || cp == U'\t' || cp == NoBreakSpace;
}

// Letters, digits, "_" and any other character that is no operator: the
// names of parts hold accented letters ("Vérin").
bool IsNameChar(char32_t cp) {
  if (cp < 0x80)
    return (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z') || (cp >= U'0' && cp <= U'9') ||
           cp == U'_';
  return cp != MiddleDot && cp != NotSign && cp != UpArrow && cp != DownArrow &&
         cp != NoBreakSpace && cp != U'\u00AB' && cp != U'\u00BB';
}

bool IsDigit(char32_t cp) {
  return cp >= U'0' && cp <= U'9';
}

std::string Quoted(std::string_view text) {
  return "« " + std::string(text) + " »";
}

std::string AtPosition(int position) {
  return " à la position " + std::to_string(position);
}

enum class Tok { Name, Step, Timed, And, Or, Not, Rise, Fall, Open, Close, End };

struct Token {
  Tok kind = Tok::End;
  int position = 0;
  std::string text;  // as written, for a message
  RodEnd rod = RodEnd::None;
  std::string name;  // of a Name, without its + or -
  int step = 0;
  int steps = 0;
};

// A number of digits, held below a bound that no step number reaches.
int NumberOf(const std::vector<Char>& chars, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from; i < to; ++i)
    n = std::min(n * 10 + static_cast<int>(chars[i].cp - U'0'), 1000000);
  return n;
}

class Reader {
 public:
  Reader(std::string_view text, int first) : first_(first) {
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t start = i;
      const std::optional<char32_t> cp = NextUtf8CodePoint(text, i);
      if (!cp) {
        Fail(Position(chars_.size()),
             "texte illisible (UTF-8 incorrect)" + AtPosition(Position(chars_.size())));
        return;
      }
      chars_.push_back({*cp, text.substr(start, i - start)});
    }
  }

  ReceptivityReading Read() {
    ReceptivityReading out;
    if (!error_) {
      if (IsAlways()) {
        std::size_t i = 0;
        while (IsBlank(chars_[i].cp)) ++i;
        Term t;
        t.kind = TermKind::Always;
        t.position = Position(i);
        expression_.root = Add(std::move(t));
      } else {
        Advance();
        if (!error_ && token_.kind == Tok::End) Fail(token_.position, "réceptivité vide");
        if (!error_) {
          const int root = Or(0);
          if (!error_ && token_.kind != Tok::End) Unexpected();
          expression_.root = root;
        }
      }
    }
    if (error_) {
      out.error = std::move(error_);
    } else {
      out.expression = std::move(expression_);
    }
    return out;
  }

 private:
  int Position(std::size_t index) const { return first_ + static_cast<int>(index); }

  void Fail(int position, std::string what) {
    if (!error_) error_ = TextError{position, std::move(what)};
  }

  void Unexpected(std::string_view hint = {}) {
    if (token_.kind == Tok::End)
      Fail(token_.position, "terme attendu" + AtPosition(token_.position) + std::string(hint));
    else
      Fail(token_.position,
           Quoted(token_.text) + " inattendu" + AtPosition(token_.position) + std::string(hint));
  }

  // "=1" alone, blanks aside.
  bool IsAlways() const {
    std::string trimmed;
    for (const Char& c : chars_)
      if (!IsBlank(c.cp)) trimmed += c.text;
    return trimmed == "=1";
  }

  int Add(Term t) {
    expression_.terms.push_back(std::move(t));
    return static_cast<int>(expression_.terms.size()) - 1;
  }

  char32_t CharAt(std::size_t i) const { return i < chars_.size() ? chars_[i].cp : U'\0'; }

  std::string TextOf(std::size_t from, std::size_t to) const {
    std::string s;
    for (std::size_t i = from; i < to && i < chars_.size(); ++i) s += chars_[i].text;
    return s;
  }

  // Reads the next token into token_.
  void Advance() {
    while (next_ < chars_.size() && IsBlank(chars_[next_].cp)) ++next_;
    token_ = Token{};
    token_.position = Position(next_);
    if (next_ >= chars_.size()) return;
    const std::size_t start = next_;
    const char32_t cp = chars_[next_].cp;
    const auto single = [&](Tok kind) {
      token_.kind = kind;
      token_.text = std::string(chars_[next_].text);
      ++next_;
    };
    switch (cp) {
      case U'(':
        return single(Tok::Open);
      case U')':
        return single(Tok::Close);
      case U'.':
      case MiddleDot:
        return single(Tok::And);
      case U'+':
        return single(Tok::Or);
      case U'/':
      case NotSign:
        return single(Tok::Not);
      case U'^':
      case UpArrow:
        return single(Tok::Rise);
      case DownArrow:
        return single(Tok::Fall);
      default:
        break;
    }
    if (cp == U't' && CharAt(next_ + 1) == U'/') return Timed();
    if (!IsNameChar(cp)) {
      token_.text = std::string(chars_[next_].text);
      token_.kind = Tok::Name;  // only to be reported
      Unexpected();
      return;
    }
    while (next_ < chars_.size() && IsNameChar(chars_[next_].cp)) ++next_;
    token_.name = TextOf(start, next_);
    if (chars_[start].cp == U'X' && next_ - start >= 2) {
      bool digits = true;
      for (std::size_t i = start + 1; i < next_; ++i) digits = digits && IsDigit(chars_[i].cp);
      if (digits) {
        token_.kind = Tok::Step;
        token_.step = NumberOf(chars_, start + 1, next_);
        token_.text = token_.name;
        return;
      }
    }
    token_.kind = Tok::Name;
    if (CharAt(next_) == U'-') {
      token_.rod = RodEnd::In;
      ++next_;
    } else if (CharAt(next_) == U'+') {
      std::size_t after = next_ + 1;
      while (after < chars_.size() && IsBlank(chars_[after].cp)) ++after;
      const char32_t follows = CharAt(after);
      if (after >= chars_.size() || follows == U')' || follows == U'.' || follows == MiddleDot ||
          follows == U'+') {
        token_.rod = RodEnd::Out;
        ++next_;
      }
    }
    token_.text = TextOf(start, next_);
  }

  // "t/X3/5", from its "t/".
  void Timed() {
    const std::size_t start = next_;
    std::size_t i = next_ + 2;
    const auto fail = [&](std::size_t at) {
      Fail(Position(at), "t/Xi/n attendu" + AtPosition(Position(at)));
    };
    if (CharAt(i) != U'X') return fail(i);
    const std::size_t stepFrom = ++i;
    while (IsDigit(CharAt(i))) ++i;
    if (i == stepFrom) return fail(i);
    const std::size_t stepTo = i;
    if (CharAt(i) != U'/') return fail(i);
    const std::size_t stepsFrom = ++i;
    while (IsDigit(CharAt(i))) ++i;
    if (i == stepsFrom || IsNameChar(CharAt(i))) return fail(i);
    token_.kind = Tok::Timed;
    token_.step = NumberOf(chars_, stepFrom, stepTo);
    token_.steps = NumberOf(chars_, stepsFrom, i);
    token_.text = TextOf(start, i);
    next_ = i;
  }

  int Or(int depth) {
    int left = And(depth);
    while (!error_ && token_.kind == Tok::Or) {
      Term t;
      t.kind = TermKind::Or;
      t.position = token_.position;
      Advance();
      t.left = left;
      t.right = And(depth);
      left = Add(std::move(t));
    }
    return left;
  }

  int And(int depth) {
    int left = Unary(depth);
    while (!error_ && token_.kind == Tok::And) {
      Term t;
      t.kind = TermKind::And;
      t.position = token_.position;
      Advance();
      t.left = left;
      t.right = Unary(depth);
      left = Add(std::move(t));
    }
    return left;
  }

  int Unary(int depth) {
    if (error_) return -1;
    if (depth > MaxDepth) {
      Fail(token_.position, "trop de termes imbriqués" + AtPosition(token_.position));
      return -1;
    }
    if (token_.kind == Tok::Not) {
      Term t;
      t.kind = TermKind::Not;
      t.position = token_.position;
      Advance();
      t.left = Unary(depth + 1);
      return Add(std::move(t));
    }
    if (token_.kind == Tok::Rise || token_.kind == Tok::Fall) {
      Term t;
      t.kind = token_.kind == Tok::Rise ? TermKind::Rising : TermKind::Falling;
      t.position = token_.position;
      Advance();
      if (error_) return -1;
      if (token_.kind != Tok::Name) {
        Unexpected(" : un front porte sur un nom");
        return -1;
      }
      t.name = std::move(token_.name);
      t.rod = token_.rod;
      t.namePosition = token_.position;
      Advance();
      return Add(std::move(t));
    }
    return Primary(depth);
  }

  int Primary(int depth) {
    if (error_) return -1;
    Term t;
    t.position = token_.position;
    t.namePosition = token_.position;
    switch (token_.kind) {
      case Tok::Open: {
        Advance();
        const int inner = Or(depth + 1);
        if (error_) return -1;
        if (token_.kind != Tok::Close) {
          if (token_.kind == Tok::End)
            Fail(token_.position, Quoted(")") + " attendu" + AtPosition(token_.position));
          else
            Unexpected();
          return -1;
        }
        Advance();
        return inner;
      }
      case Tok::Name:
        t.kind = TermKind::Name;
        t.name = std::move(token_.name);
        t.rod = token_.rod;
        break;
      case Tok::Step:
        t.kind = TermKind::StepActive;
        t.step = token_.step;
        break;
      case Tok::Timed:
        t.kind = TermKind::StepTime;
        t.step = token_.step;
        t.steps = token_.steps;
        break;
      default:
        Unexpected();
        return -1;
    }
    Advance();
    return Add(std::move(t));
  }

  std::vector<Char> chars_;
  int first_;
  std::size_t next_ = 0;
  Token token_;
  Expression expression_;
  std::optional<TextError> error_;
};

}  // namespace

ReceptivityReading ParseReceptivity(std::string_view utf8) {
  return ParseReceptivityAt(utf8, 1);
}

ReceptivityReading ParseReceptivityAt(std::string_view utf8, int firstPosition) {
  return Reader(utf8, firstPosition).Read();
}

}  // namespace vorn
