// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/decimal_expansion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#if ORMELAGE_PORTABLE_EXTENDED
#include "extended/soft_decimal.h"
#endif

namespace ormelage {
namespace {

__extension__ typedef unsigned __int128 u128;

// For magnitudes in [2^-61, 2^64): magnitude = mantissa / 2^shift exactly with shift in
// 0..124, so each further decimal digit of the fraction is one multiplication by ten.
bool ExpandFast(Extended magnitude, DecimalExpansion& d) {
  // magnitude = mantissa / 2^64 × 2^binaryExponent, the mantissa's top bit set.
#if ORMELAGE_PORTABLE_EXTENDED
  const SoftParts parts = Decompose(magnitude);
  const int binaryExponent = parts.exponent + 64;
  const std::uint64_t mantissa = parts.significand;
#else
  int binaryExponent = 0;
  const Extended fraction = std::frexp(magnitude, &binaryExponent);            // in [0.5, 1)
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));  // exact
#endif
  const int shift = 64 - binaryExponent;
  if (shift < 0 || shift > 124) return false;

  const u128 mask = (static_cast<u128>(1) << shift) - 1;
  const std::uint64_t integer = shift >= 64 ? 0 : mantissa >> shift;
  u128 rest = static_cast<u128>(mantissa) & mask;

  std::string all;  // significant digits, more than 18 when the integer part is longer
  if (integer != 0) all = std::to_string(integer);
  d.exponent = static_cast<int>(all.size());
  // Fraction digits up to one beyond the 18th, which decides the rounding.
  while (static_cast<int>(all.size()) <= kExtendedDigits) {
    rest *= 10;
    const char digit = static_cast<char>('0' + static_cast<int>(rest >> shift));
    rest &= mask;
    if (all.empty() && digit == '0') {
      --d.exponent;  // a zero between the point and the first significant digit
    } else {
      all += digit;
    }
  }
  const char next = all[kExtendedDigits];
  const bool sticky = rest != 0 || all.find_first_not_of('0', kExtendedDigits + 1) != std::string::npos;
  all.resize(kExtendedDigits);
  d.digits = std::move(all);
  if (next > '5' || (next == '5' && (sticky || (d.digits.back() - '0') % 2 == 1))) RoundUpLastDigit(d);
  return true;
}

}  // namespace

void RoundUpLastDigit(DecimalExpansion& d) {
  int i = static_cast<int>(d.digits.size()) - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    // All nines (or no digit at all): the value becomes the next power of ten.
    d.digits.assign(std::max<std::size_t>(d.digits.size(), 1), '0');
    d.digits.front() = '1';
    ++d.exponent;
  }
}

DecimalExpansion ExpandDecimalSlowly(Extended value) {
  DecimalExpansion d;
  if (value == 0) return d;
  d.negative = SignBit(value);
#if ORMELAGE_PORTABLE_EXTENDED
  SoftDecimal exact = SoftToDecimal(Fabs(value), kExtendedDigits);
  d.exponent = exact.exponent;
  d.digits = std::move(exact.digits);
#else
  // glibc's printf is exact and rounds in the current mode, round-to-nearest-even.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Le", kExtendedDigits - 1, std::fabs(value));
  // "d.ddddddddddddddddde[+-]x..."
  d.digits.push_back(buffer[0]);
  const char* p = buffer + 2;
  while (*p != 'e') d.digits.push_back(*p++);
  d.exponent = std::atoi(p + 1) + 1;
#endif
  return d;
}

DecimalExpansion ExpandDecimal(Extended value) {
  DecimalExpansion d;
  if (value == 0) return d;
  d.negative = SignBit(value);
  if (ExpandFast(Fabs(value), d)) return d;
  return ExpandDecimalSlowly(value);
}

}  // namespace ormelage
