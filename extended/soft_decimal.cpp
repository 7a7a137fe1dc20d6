// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/soft_decimal.h"

#include <algorithm>
#include <cstdint>

#include "extended/big_natural.h"

namespace ormelage {
namespace {

// Digits beyond these cannot move a value across a point halfway between two extended values
// (the longest such point, between two subnormals, has about 11 500 significant digits):
// past them, only whether one of them is not zero counts.
constexpr std::size_t kDecisiveDigits = 11600;
// Every value at or above 10^4933 overflows; every one below 10^-4952, under half the
// smallest subnormal, is zero.
constexpr long kOverflowDecade = 4933;
constexpr long kZeroDecade = -4952;
// Exact in 64 bits: 10^27 = 2^27 × 5^27 and 5^27 < 2^63.
constexpr int kExactPowers = 27;

SoftExtended PowerOfTen(int power) {
  SoftExtended value = 1;
  for (int i = 0; i < power; ++i) value = value * 10;  // exact up to 10^27
  return value;
}

}  // namespace

SoftExtended SoftFromDecimal(std::string_view digits, long exponent) {
  const long length = static_cast<long>(digits.size());
  if (length - 1 + exponent >= kOverflowDecade) {
    soft_faults::Raise(soft_faults::kOverflow);
    return SoftExtended::FromBits(0x7FFF, std::uint64_t{1} << 63);
  }
  if (length + exponent <= kZeroDecade) return 0;
  // A value with few digits and a small exponent is one exact number times or divided by an
  // exact power of ten: one correctly rounded operation.
  if (length <= 19 && exponent >= -kExactPowers && exponent <= kExactPowers) {
    std::uint64_t whole = 0;
    for (char digit : digits) whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
    const SoftExtended power = PowerOfTen(static_cast<int>(exponent < 0 ? -exponent : exponent));
    return exponent < 0 ? SoftExtended(whole) / power : SoftExtended(whole) * power;
  }
  // Otherwise exactly: numerator / denominator, scaled to a 128-bit quotient.
  BigNatural numerator;
  const std::size_t kept = std::min(digits.size(), kDecisiveDigits);
  for (std::size_t i = 0; i < kept; ++i) numerator.MultiplyAdd(10, static_cast<std::uint32_t>(digits[i] - '0'));
  long scale = exponent + static_cast<long>(digits.size() - kept);
  if (kept < digits.size() && digits.find_first_not_of('0', kept) != std::string_view::npos) {
    numerator.MultiplyAdd(10, 1);  // a digit that only says "a little more"
    --scale;
  }
  BigNatural denominator(1);
  if (scale >= 0) {
    numerator.MultiplyByPowerOfTen(static_cast<int>(scale));
  } else {
    denominator.MultiplyByPowerOfTen(static_cast<int>(-scale));
  }
  const int shift = 127 - (numerator.BitLength() - denominator.BitLength());
  if (shift >= 0) {
    numerator.ShiftLeft(shift);
  } else {
    denominator.ShiftLeft(-shift);
  }
  const BigNatural::Quotient q = numerator.Divide(denominator);
  return Compose(false, q.high, q.low, -shift, q.inexact);
}

SoftDecimal SoftToDecimal(SoftExtended magnitude, int count) {
  const SoftParts parts = Decompose(magnitude);
  // significand × 2^e is an integer times a power of ten: 2^e itself, or 5^-e × 10^e.
  BigNatural whole(parts.significand);
  int decimalExponent = 0;
  if (parts.exponent >= 0) {
    whole.ShiftLeft(parts.exponent);
  } else {
    whole.MultiplyByPowerOfFive(-parts.exponent);
    decimalExponent = parts.exponent;
  }
  std::string digits = whole.Decimal();
  SoftDecimal result{static_cast<int>(digits.size()) + decimalExponent, {}};
  const auto wanted = static_cast<std::size_t>(count);
  if (digits.size() <= wanted) {
    digits.resize(wanted, '0');
  } else {
    const char next = digits[wanted];
    const bool beyond = digits.find_first_not_of('0', wanted + 1) != std::string::npos;
    digits.resize(wanted);
    const bool odd = (digits.back() - '0') % 2 == 1;
    if (next > '5' || (next == '5' && (beyond || odd))) {
      std::size_t i = wanted;
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i > 0) {
        ++digits[i - 1];
      } else {
        digits.front() = '1';  // all nines: the next power of ten
        ++result.exponent;
      }
    }
  }
  result.digits = std::move(digits);
  return result;
}

}  // namespace ormelage
