// The number rule, worked out exactly: the digits are kept as text, so that
// rounding toward minus infinity and the range test never meet a binary
// fraction's error, however many digits a text holds.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "jokes/count_item.h"
#include "jokes/letter_case.h"

namespace {

constexpr std::int32_t kMin = -32768, kMax = 32767;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int DigitValue(char c) {
  c = Lower(c);
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

std::optional<std::int16_t> InRange(std::int64_t v) {
  if (v < kMin || v > kMax) return std::nullopt;
  return static_cast<std::int16_t>(v);
}

// Behind "&", "&H" or "&O": digits of the base up to the first other character.
// Four hexadecimal digits give a 16-bit pattern, so &HFFFF is -1.
std::optional<std::int16_t> Radix(std::string_view text, int base) {
  std::int64_t v = 0;
  for (char c : text) {
    int d = DigitValue(c);
    if (d >= base) break;
    v = v * base + d;
    if (v > 0xFFFF) return std::nullopt;
  }
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
}

// A decimal number as its significant digits and a power of ten.
struct Decimal {
  bool negative = false;
  std::string digits;      // no leading zeros; empty for zero
  std::int64_t scale = 0;  // value = digits * 10^scale
};

Decimal ScanDecimal(std::string_view text) {
  Decimal d;
  std::size_t i = 0;
  auto next = [&]() -> char {
    while (i < text.size() && IsBlank(text[i])) ++i;
    return i < text.size() ? text[i] : '\0';
  };
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  auto take_digit = [&](char c) {
    if (c != '0' || !d.digits.empty()) d.digits.push_back(c);
  };
  char c = next();
  if (c == '+' || c == '-') {
    d.negative = c == '-';
    ++i;
    c = next();
  }
  for (; is_digit(c); ++i, c = next()) take_digit(c);
  if (c == '.') {
    ++i;
    // Every fraction digit moves the point, a zero that is not kept included.
    for (c = next(); is_digit(c); ++i, c = next()) {
      take_digit(c);
      --d.scale;
    }
  }
  if (Lower(c) == 'e' || Lower(c) == 'd') {
    ++i;
    c = next();
    bool minus = false;
    if (c == '+' || c == '-') {
      minus = c == '-';
      ++i;
      c = next();
    }
    std::int64_t e = 0;
    for (; is_digit(c); ++i, c = next()) e = std::min<std::int64_t>(e * 10 + (c - '0'), 1'000'000);
    d.scale += minus ? -e : e;
  }
  return d;
}

}  // namespace

std::optional<std::int16_t> NumberValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && text[i] == '&') {
    std::string_view rest = text.substr(i + 1);
    if (!rest.empty() && Lower(rest[0]) == 'h') return Radix(rest.substr(1), 16);
    if (!rest.empty() && Lower(rest[0]) == 'o') return Radix(rest.substr(1), 8);
    return Radix(rest, 8);
  }

  Decimal d = ScanDecimal(text);
  while (!d.digits.empty() && d.digits.back() == '0') {
    d.digits.pop_back();
    ++d.scale;
  }
  if (d.digits.empty()) return 0;
  // Whole digits of the value; more than five are beyond any 16-bit value.
  std::int64_t whole_digits = static_cast<std::int64_t>(d.digits.size()) + d.scale;
  if (whole_digits > 5) return std::nullopt;
  std::int64_t whole = 0;
  for (std::int64_t k = 0; k < whole_digits; ++k) {
    whole = whole * 10 + (k < static_cast<std::int64_t>(d.digits.size()) ? d.digits[k] - '0' : 0);
  }
  bool fraction = d.scale < 0;  // no trailing zeros left, so a negative scale means a fraction
  if (!d.negative) return InRange(whole);
  return InRange(-whole - (fraction ? 1 : 0));
}
