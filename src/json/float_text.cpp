#include "json/float_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vorn {

namespace {

// Enough significant digits to tell a number from every point halfway
// between two floats (the longest has some 112); beyond them only whether
// any digit is not zero matters.
constexpr std::size_t KeptDigits = 125;

// A number read from text: digits × 10^exponent, plus a little when digits
// beyond the kept ones were not all zero.
struct Decimal {
  bool negative = false;
  std::array<char, KeptDigits> digit{};  // significant: no leading zero
  std::size_t count = 0;
  int exponent = 0;
  bool sticky = false;

  std::string_view Digits() const { return {digit.data(), count}; }
};

// JSON's number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
std::optional<Decimal> ReadDecimal(std::string_view s) {
  Decimal d;
  std::size_t i = 0;
  const auto digit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  if (i < s.size() && s[i] == '-') d.negative = true, ++i;
  if (!digit(i)) return std::nullopt;
  long long exponent = 0;
  const auto take = [&](char ch, bool fraction) {
    if (d.count == 0 && ch == '0') {
      if (fraction) --exponent;  // a leading zero of the fraction
      return;
    }
    if (d.count < KeptDigits) {
      d.digit[d.count++] = ch;
      if (fraction) --exponent;
    } else {
      if (ch != '0') d.sticky = true;
      if (!fraction) ++exponent;
    }
  };
  if (s[i] == '0') {
    ++i;
  } else {
    while (digit(i)) take(s[i++], false);
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digit(i)) return std::nullopt;
    while (digit(i)) take(s[i++], true);
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool minus = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
    if (!digit(i)) return std::nullopt;
    long long e = 0;
    while (digit(i)) e = std::min(e * 10 + (s[i++] - '0'), 100000LL);
    exponent += minus ? -e : e;
  }
  if (i != s.size()) return std::nullopt;
  d.exponent = static_cast<int>(std::clamp(exponent, -100000LL, 100000LL));
  return d;
}

// Just enough of an unsigned big integer to compare digits × 10^a × 2^b with
// mantissa × 10^c × 2^d exactly: 1,024 bits hold every case a float needs.
// Only the limbs in use are worked on.
class Big {
 public:
  explicit Big(std::uint64_t v) {
    limb_[0] = static_cast<std::uint32_t>(v);
    limb_[1] = static_cast<std::uint32_t>(v >> 32);
    used_ = 2;
  }
  explicit Big(std::string_view digits) {
    for (std::size_t at = 0; at < digits.size(); at += 9) {
      const std::string_view chunk = digits.substr(at, 9);
      std::uint32_t v = 0;
      for (const char c : chunk) v = v * 10 + static_cast<std::uint32_t>(c - '0');
      MultiplyByPowerOf10(chunk.size());
      Add(v);
    }
  }
  void Add(std::uint32_t v) {
    std::uint64_t carry = v;
    for (std::size_t k = 0; carry != 0 && k < Limbs; ++k) {
      const std::uint64_t sum = limb_[k] + carry;
      limb_[k] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
      used_ = std::max(used_, k + 1);
    }
  }
  void MultiplyBy(std::uint32_t m) {
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k < used_; ++k) {
      const std::uint64_t p = static_cast<std::uint64_t>(limb_[k]) * m + carry;
      limb_[k] = static_cast<std::uint32_t>(p);
      carry = p >> 32;
    }
    if (carry != 0 && used_ < Limbs) limb_[used_++] = static_cast<std::uint32_t>(carry);
  }
  void MultiplyByPowerOf10(std::size_t n) {
    for (; n >= 9; n -= 9) MultiplyBy(1000000000u);
    static constexpr std::uint32_t Small[] = {1,      10,      100,      1000,     10000,
                                              100000, 1000000, 10000000, 100000000};
    MultiplyBy(Small[n]);
  }
  void ShiftLeft(std::size_t bits) {
    const std::size_t words = bits / 32;
    const std::size_t rest = bits % 32;
    const std::size_t top = std::min(Limbs, used_ + words + 1);
    for (std::size_t k = top; k-- > 0;) {
      std::uint64_t v = 0;
      if (k >= words) v = static_cast<std::uint64_t>(limb_[k - words]) << rest;
      if (rest != 0 && k >= words + 1) v |= limb_[k - words - 1] >> (32 - rest);
      limb_[k] = static_cast<std::uint32_t>(v);
    }
    used_ = top;
  }
  friend int Compare(const Big& a, const Big& b) {
    for (std::size_t k = std::max(a.used_, b.used_); k-- > 0;)
      if (a.limb_[k] != b.limb_[k]) return a.limb_[k] < b.limb_[k] ? -1 : 1;
    return 0;
  }

 private:
  static constexpr std::size_t Limbs = 32;
  std::array<std::uint32_t, Limbs> limb_{};
  std::size_t used_ = 0;  // limbs above are zero
};

// A positive dyadic number: mantissa × 2^power.
struct Dyadic {
  std::uint64_t mantissa;
  int power;
};

Dyadic DyadicOf(float f) {
  const auto bits = FloatBits(f) & 0x7FFFFFFFu;
  const std::uint32_t field = bits >> 23;
  const std::uint32_t fraction = bits & 0x7FFFFFu;
  if (field == 0) return {fraction, -149};
  return {fraction | 0x800000u, static_cast<int>(field) - 150};
}

// The point halfway between two adjacent finite floats a < b.
Dyadic Halfway(float a, float b) {
  const Dyadic x = DyadicOf(a);
  const Dyadic y = DyadicOf(b);
  const int low = std::min(x.power, y.power);
  return {(x.mantissa << (x.power - low)) + (y.mantissa << (y.power - low)), low - 1};
}

// The sign of |d| - h, exactly.
int CompareWith(const Decimal& d, const Dyadic& h) {
  Big left(d.Digits());
  Big right(h.mantissa);
  if (d.exponent > 0) left.MultiplyByPowerOf10(static_cast<std::size_t>(d.exponent));
  if (d.exponent < 0) right.MultiplyByPowerOf10(static_cast<std::size_t>(-d.exponent));
  if (h.power < 0) left.ShiftLeft(static_cast<std::size_t>(-h.power));
  if (h.power > 0) right.ShiftLeft(static_cast<std::size_t>(h.power));
  const int c = Compare(left, right);
  return c == 0 && d.sticky ? 1 : c;
}

bool Odd(float f) {
  return (FloatBits(f) & 1u) != 0;
}

// The float nearest to |d|, or infinity when it is too large for one.
// The float nearest to a double, or nothing when the double lies exactly
// halfway between two floats (it may then stand for a number on either side).
std::optional<float> RoundedOnce(double d) {
  const float f = static_cast<float>(d);
  if (static_cast<double>(f) == d) return f;
  const float other =
      std::nextafter(f, d > static_cast<double>(f) ? std::numeric_limits<float>::infinity() : 0.0f);
  if ((static_cast<double>(f) + static_cast<double>(other)) / 2 == d) return std::nullopt;
  return f;
}

float Nearest(const Decimal& d) {
  constexpr float Max = std::numeric_limits<float>::max();
  constexpr float Infinity = std::numeric_limits<float>::infinity();
  if (d.count == 0) return 0.0f;
  // The number lies in [10^magnitude, 10^(magnitude + 1)). Outside these
  // bounds it is far beyond the largest float, or far below half the
  // smallest one.
  const int magnitude = d.exponent + static_cast<int>(d.count) - 1;
  if (magnitude > 39) return Infinity;
  if (magnitude < -47) return 0.0f;
  const std::string_view lead = d.Digits().substr(0, 17);
  double leading = 0;
  for (const char c : lead) leading = leading * 10 + (c - '0');
  // Up to 15 digits and powers of ten up to 10^22 are exact in a double, and
  // a product or a quotient of two exact doubles is rounded once: the double
  // is then the nearest to the number, and unless it lies halfway between two
  // floats, its nearest float is the number's.
  constexpr double Exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (d.count <= 15 && !d.sticky && d.exponent >= -22 && d.exponent <= 22) {
    const double v = d.exponent >= 0 ? leading * Exact[d.exponent] : leading / Exact[-d.exponent];
    if (v <= static_cast<double>(Max))
      if (const std::optional<float> f = RoundedOnce(v)) return *f;
  }
  const int scale = d.exponent + static_cast<int>(d.count - lead.size());
  const double estimate = leading * std::pow(10.0, scale);
  float f = estimate >= static_cast<double>(Max) ? Max : static_cast<float>(estimate);
  // The estimate is off by a unit at most; the exact comparisons settle it.
  while (f > 0.0f) {
    const float below = std::nextafter(f, 0.0f);
    const int c = CompareWith(d, Halfway(below, f));
    if (c < 0 || (c == 0 && Odd(f)))
      f = below;
    else
      break;
  }
  for (;;) {
    if (f == Max) {
      // Halfway to the next power of two, 2^128, and beyond: too large.
      const int c = CompareWith(d, Dyadic{(std::uint64_t{1} << 25) - 1, 103});
      return c >= 0 ? Infinity : f;
    }
    const float above = std::nextafter(f, Infinity);
    const int c = CompareWith(d, Halfway(f, above));
    if (c > 0 || (c == 0 && Odd(f)))
      f = above;
    else
      break;
  }
  return f;
}

}  // namespace

std::optional<float> ParseFloatText(std::string_view text) {
  const std::optional<Decimal> d = ReadDecimal(text);
  if (!d) return std::nullopt;
  const float f = Nearest(*d);
  if (std::isinf(f)) return std::nullopt;
  return d->negative ? -f : f;
}

namespace {

// digits × 10^exponent in JSON's syntax, into a buffer of 32 characters.
std::string_view Scientific(std::string_view digits, int exponent, std::array<char, 32>& buffer) {
  std::size_t n = digits.copy(buffer.data(), 9);
  buffer[n++] = 'e';
  if (exponent < 0) buffer[n++] = '-', exponent = -exponent;
  char reversed[8];
  int r = 0;
  do reversed[r++] = static_cast<char>('0' + exponent % 10);
  while ((exponent /= 10) != 0);
  while (r > 0) buffer[n++] = reversed[--r];
  return {buffer.data(), n};
}

}  // namespace

std::string FloatText(float f) {
  if (f == 0.0f) return std::signbit(f) ? "-0" : "0";
  const float magnitude = std::fabs(f);
  // Nine significant digits always read back. printf gives them rounded
  // exactly; only the digits and the exponent are read from it, so the
  // locale's decimal point does not matter.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.8e", static_cast<double>(magnitude));
  std::array<char, 9> nine{};
  std::size_t have = 0;
  const char* p = buffer;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && have < nine.size()) nine[have++] = *p;
  const int nineExponent = static_cast<int>(std::strtol(p + 1, nullptr, 10));
  // The decimal of `precision` digits nearest to f is the nine digits cut
  // there, or one unit of the last digit kept above: the first of the two,
  // nearest first, that reads back is the shortest.
  std::string digits;
  int exponent = 0;
  std::array<char, 32> text{};
  for (int precision = 1; precision <= 9 && digits.empty(); ++precision) {
    const auto keep = static_cast<std::size_t>(precision);
    std::array<char, 10> cut{};
    std::copy_n(nine.begin(), keep, cut.begin());
    std::array<char, 10> up = cut;
    int upExponent = nineExponent;
    std::size_t k = keep;
    while (k > 0 && up[k - 1] == '9') up[--k] = '0';
    if (k == 0) {
      up[0] = '1';  // 9.99 up is 10.0: one digit more, dropped again at the end
      ++upExponent;
    } else {
      ++up[k - 1];
    }
    const bool upFirst = precision < 9 && nine[keep] >= '5';
    const std::pair<const std::array<char, 10>*, int> tries[] = {
        {upFirst ? &up : &cut, upFirst ? upExponent : nineExponent},
        {upFirst ? &cut : &up, upFirst ? nineExponent : upExponent}};
    for (const auto& [candidate, e] : tries) {
      const std::string_view d(candidate->data(), keep);
      if (ParseFloatText(Scientific(d, e - precision + 1, text)) == magnitude) {
        digits = d;
        exponent = e;
        break;
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());
  std::string out = std::signbit(f) ? "-" : "";
  // Appended piece by piece: a literal put in front of a temporary string
  // sets off a false alarm of GCC 12's overlap check.
  const auto zeros = [](int n) { return std::string(static_cast<std::size_t>(n), '0'); };
  if (exponent >= count - 1 && exponent < 21) {
    out += digits;
    out += zeros(exponent - count + 1);
  } else if (exponent >= 0 && exponent < 21) {
    out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
    out += '.';
    out.append(digits, static_cast<std::size_t>(exponent + 1));
  } else if (exponent < 0 && exponent > -7) {
    out += "0.";
    out += zeros(-exponent - 1);
    out += digits;
  } else {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'e';
    out += std::to_string(exponent);
  }
  return out;
}

}  // namespace vorn
