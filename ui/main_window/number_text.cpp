// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/number_text.h"

#include "ui/main_window/decimal_expansion.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#if ORMELAGE_PORTABLE_EXTENDED
#include "extended/soft_decimal.h"
#endif

namespace ormelage {
namespace {

using Decimal = DecimalExpansion;

// Digits read as 0,d1d2… times ten to the exponent, so trailing zeros carry no value.
void DropTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) {
    d.negative = false;  // a value that rounds to zero never shows a minus sign
    d.exponent = 0;
  }
}

// Keeps `count` significant digits, rounding half away from zero on the decimal digits.
void Cut(Decimal& d, int count) {
  // The value lies wholly below the last place kept: 0,0004 (exponent -3) with 2 decimals gets
  // count -1 and shows "0,00".
  if (count < 0) {
    d = Decimal{};
    return;
  }
  // The first dropped digit alone decides, whatever the sign: "12345" cut to 3 keeps "123", while
  // "12355" rounds up.
  if (static_cast<std::size_t>(count) < d.digits.size()) {
    const bool up = d.digits[count] >= '5';
    d.digits.resize(count);
    if (up) RoundUpLastDigit(d);
  }
  // Runs even when nothing was cut, so FormatShortest can rely on digits.size() to tell whether a
  // fraction remains.
  DropTrailingZeros(d);
}

// Digit i (0-based) of the digit string, "0" past its end.
char DigitAt(const Decimal& d, int i) { return i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0'; }

// One digit stands before the comma, so the power is exponent − 1; it is zero-padded to at least
// `decimals` digits: digits "15", exponent 7, decimals 2 give "1,5E06".
std::string GeneralForm(const Decimal& d, int decimals) {
  std::string text = d.negative ? "-" : "";
  text += d.digits.empty() ? '0' : d.digits[0];
  if (d.digits.size() > 1) {
    text += ',';
    text.append(d.digits, 1);
  }
  text += 'E';
  const int power = d.exponent - 1;
  if (power < 0) text += '-';
  std::string magnitude = std::to_string(power < 0 ? -power : power);
  const int width = std::max(decimals, 1);
  if (static_cast<int>(magnitude.size()) < width) magnitude.insert(0, width - magnitude.size(), '0');
  return text + magnitude;
}

// NaN is tested first, so its sign is never looked at.
std::string NonFinite(Extended value) {
  if (IsNan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

[[noreturn]] void Reject(std::string_view text, const char* what) {
  throw ConversionError("'" + std::string(text) + "' " + what);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string FormatFixed(Extended value, int precision, int decimals) {
  if (!IsFinite(value)) return NonFinite(value);
  precision = std::clamp(precision, 2, kExtendedDigits);
  decimals = std::clamp(decimals, 0, kExtendedDigits);

  Decimal d = ExpandDecimal(value);
  // Rounds at whichever comes first, the last decimal or the last allowed significant digit:
  // 1234,5625 (exponent 4) with precision 5 and 2 decimals is cut at min(6, 5) to "12346" and
  // written "1234,60".
  Cut(d, std::min(d.exponent + decimals, precision));
  // Integer digits beyond the precision cannot be written plainly: 1234567 with precision 5 keeps
  // exponent 7.
  if (d.exponent > precision) return GeneralForm(d, decimals);

  std::string text = d.negative ? "-" : "";
  int next = 0;  // the next digit of the string to write
  if (d.exponent <= 0) {
    text += '0';
  } else {
    for (; next < d.exponent; ++next) text += DigitAt(d, next);
  }
  if (decimals > 0) {
    text += ',';
    // Places between the comma and the first significant digit, capped at `decimals`: 0,0078125
    // (digits "78125", exponent -2) with 4 decimals is cut to "78" and written "0,0078".
    const int zeros = d.exponent < 0 ? std::min(-d.exponent, decimals) : 0;
    text.append(zeros, '0');
    for (int written = zeros; written < decimals; ++written) text += DigitAt(d, next++);
  }
  return text;
}

std::string FormatShortest(Extended value) {
  if (!IsFinite(value)) return NonFinite(value);
  constexpr int kDigits = 15;
  Decimal d = ExpandDecimal(value);
  Cut(d, kDigits);
  if (d.digits.empty()) return "0";
  // Exponent -3 (0,000d…, at least 1E-4) is the lowest kept plain: 0,00002 has exponent -4 and
  // takes the exponent form.
  if (d.exponent < -3 || d.exponent > kDigits) return GeneralForm(d, 0);

  std::string text = d.negative ? "-" : "";
  if (d.exponent <= 0) {
    text += "0,";
    text.append(-d.exponent, '0');
    text += d.digits;
    return text;
  }
  // Integer places past the digits are zeros: 1500 (digits "15", exponent 4) gives "1500" with no
  // comma.
  for (int i = 0; i < d.exponent; ++i) text += DigitAt(d, i);
  if (static_cast<int>(d.digits.size()) > d.exponent) {
    text += ',';
    text.append(d.digits, d.exponent);
  }
  return text;
}

std::string FormatInteger(std::int32_t value) { return std::to_string(value); }

Extended ParseDecimal(std::string_view text) {
  constexpr const char* kMessage = "n'est pas une valeur en virgule flottante correcte";
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  std::string digits;
  long long fractionDigits = 0;
  bool tookSomething = false;
  for (; i < n && IsDigit(text[i]); ++i, tookSomething = true) digits += text[i];
  if (i < n && text[i] == ',') {
    // A comma counts as something read even with no digit beside it, so "," alone is zero.
    tookSomething = true;
    for (++i; i < n && IsDigit(text[i]); ++i, ++fractionDigits) digits += text[i];
  }
  // Neither a digit nor a comma was read, as in "", "-" or "E5".
  if (!tookSomething) Reject(text, kMessage);

  long long exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    // The bound keeps exponent below 5000, so neither it nor exponent − fractionDigits can
    // overflow.
    for (; i < n && IsDigit(text[i]) && exponent < 500; ++i) exponent = exponent * 10 + (text[i] - '0');
    if (exponentNegative) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  // Anything else left, such as the full stop in "1.5", fails the whole text.
  if (i != n) Reject(text, kMessage);

  const std::size_t firstSignificant = digits.find_first_not_of('0');
  // With no significant digit the value is zero, its sign kept: "-0" gives negative zero.
  if (firstSignificant == std::string::npos) return negative ? -Extended{0} : Extended{0};
#if ORMELAGE_PORTABLE_EXTENDED
  // Both branches read the significant digits as an integer times ten to exponent −
  // fractionDigits: "12,5E1" is 125 × 10^0.
  const Extended magnitude =
      SoftFromDecimal(std::string_view(digits).substr(firstSignificant), static_cast<long>(exponent - fractionDigits));
  if (!IsFinite(magnitude)) Reject(text, kMessage);
#else
  // glibc's strtold rounds correctly whatever the number of digits; the text handed to it
  // has no decimal point, so the locale plays no part.
  std::string canonical = digits.substr(firstSignificant);
  canonical += 'e';
  canonical += std::to_string(exponent - fractionDigits);
  errno = 0;
  const Extended magnitude = std::strtold(canonical.c_str(), nullptr);
  // Only overflow is rejected; an underflow, also ERANGE but finite, keeps its tiny or zero
  // result.
  if (errno == ERANGE && std::isinf(magnitude)) Reject(text, kMessage);
#endif
  return negative ? -magnitude : magnitude;
}

std::int32_t ParseInteger(std::string_view text) {
  constexpr const char* kMessage = "n'est pas une valeur entière correcte";
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  int base = 10;
  if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }

  // One more is allowed for a negative decimal so that -2147483648 is accepted; hexadecimal may
  // reach 0xFFFFFFFF.
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
  std::uint64_t magnitude = 0;
  const std::size_t firstDigit = i;
  for (; i < n; ++i) {
    const int digit = base == 16 ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) Reject(text, kMessage);
    magnitude = magnitude * base + digit;
    // Checked after every digit, so magnitude is at most 2^32 before the next multiply and cannot
    // overflow 64 bits.
    if (magnitude > limit) Reject(text, kMessage);
  }
  // A prefix or sign with no digit after it, like "$" or "-".
  if (i == firstDigit) Reject(text, kMessage);
  // Unsigned negation, then the 32 bits read as two's complement: "$FFFFFFFF" and "-$1" both give
  // -1.
  const std::uint32_t bits = static_cast<std::uint32_t>(negative ? 0u - magnitude : magnitude);
  return static_cast<std::int32_t>(bits);
}

}  // namespace ormelage
