// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/soft_extended.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace ormelage {
namespace {

__extension__ typedef unsigned __int128 u128;

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr int kMaxExponent = 16383;   // of a normal value's leading bit
constexpr int kMinExponent = -16382;  // likewise; below it, subnormal
// x87's default NaN ("real indefinite"), the result of every invalid operation.
constexpr SoftExtended kDefaultNan = SoftExtended::FromBits(0xFFFF, 0xC000000000000000u);
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

thread_local unsigned raised = 0;

SoftExtended Infinity(bool negative) {
  return SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? SoftExtended::kSignBit : 0) | 0x7FFF), kTopBit);
}
SoftExtended Zero(bool negative) { return SoftExtended::FromBits(negative ? SoftExtended::kSignBit : 0, 0); }
SoftExtended Invalid() {
  soft_faults::Raise(soft_faults::kInvalid);
  return kDefaultNan;
}

bool IsInfinite(SoftExtended x) { return !x.IsFinite() && !x.IsNan(); }
bool IsSignalling(SoftExtended x) { return x.IsNan() && (x.Significand() & kQuietBit) == 0; }

// The NaN an operation with a NaN operand gives, quieted: the NaN operand; of a signalling and
// a quiet one, the quiet one; else the one with the larger significand (the first on a tie).
// A signalling NaN is also an invalid operation.
SoftExtended PropagateNan(SoftExtended a, SoftExtended b) {
  if (IsSignalling(a) || IsSignalling(b)) soft_faults::Raise(soft_faults::kInvalid);
  const auto quiet = [](SoftExtended x) {
    return SoftExtended::FromBits(x.SignExponent(), x.Significand() | kQuietBit);
  };
  if (!a.IsNan()) return quiet(b);
  if (!b.IsNan()) return quiet(a);
  if (IsSignalling(a) != IsSignalling(b)) return IsSignalling(a) ? b : a;
  const std::uint64_t ma = a.Significand() & ~kQuietBit;
  const std::uint64_t mb = b.Significand() & ~kQuietBit;
  return quiet(mb > ma ? b : a);
}

// A finite nonzero value normalized: significand with its top bit set, exponent of that bit.
struct Unpacked {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

Unpacked Unpack(SoftExtended x) {
  const int biased = x.SignExponent() & SoftExtended::kExponentMask;
  std::uint64_t significand = x.Significand();
  int exponent = biased == 0 ? kMinExponent : biased - SoftExtended::kBias;
  const int shift = std::countl_zero(significand);
  significand <<= shift;
  exponent -= shift;
  return {x.SignBit(), exponent, significand};
}

int CountLeadingZeros(u128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

// Shifts right by `count`, folding every bit shifted out into the lowest bit kept.
u128 ShiftRightJam(u128 value, int count) {
  if (count <= 0) return value;
  if (count >= 128) return value != 0 ? 1 : 0;
  const u128 lost = value & ((static_cast<u128>(1) << count) - 1);
  return (value >> count) | (lost != 0 ? 1 : 0);
}

// The precision and range a result is rounded to: the extended format's or a double's.
struct Format {
  int bits;         // of the significand
  int minExponent;  // of a normal value's leading bit
  int maxExponent;
};
constexpr Format kExtendedFormat{64, kMinExponent, kMaxExponent};
constexpr Format kDoubleFormat{53, -1022, 1023};

struct Rounded {
  bool overflow;       // the result is an infinity
  int exponent;        // of the leading bit when normal; minExponent when subnormal
  std::uint64_t bits;  // the significand, `bits` wide; leading bit clear when subnormal
};

// Rounds `value` × 2^(exponent − 127) (value nonzero, its top bit at 127, lower bits jammed)
// to nearest even in the format.
Rounded Round(int exponent, u128 value, const Format& format) {
  if (exponent < format.minExponent) {
    value = ShiftRightJam(value, format.minExponent - exponent);
    exponent = format.minExponent;
  }
  const int dropped = 128 - format.bits;
  const u128 half = static_cast<u128>(1) << (dropped - 1);
  const u128 rest = value & ((half << 1) - 1);
  std::uint64_t bits = static_cast<std::uint64_t>(value >> dropped);
  if (rest > half || (rest == half && (bits & 1) != 0)) {
    ++bits;
    const std::uint64_t limit = format.bits == 64 ? 0 : std::uint64_t{1} << format.bits;
    if (bits == limit) {  // carried out of the significand
      bits = std::uint64_t{1} << (format.bits - 1);
      ++exponent;
    }
  }
  return {exponent > format.maxExponent, exponent, bits};
}

// value × 2^(exponent − 127), rounded into the format.
SoftExtended PackExtended(bool negative, int exponent, u128 value) {
  if (value == 0) return Zero(negative);
  const int shift = CountLeadingZeros(value);
  exponent -= shift;
  value <<= shift;
  const Rounded r = Round(exponent, value, kExtendedFormat);
  if (r.overflow) {
    soft_faults::Raise(soft_faults::kOverflow);
    return Infinity(negative);
  }
  const bool subnormal = (r.bits & kTopBit) == 0;
  const int biased = subnormal ? 0 : r.exponent + SoftExtended::kBias;
  return SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? SoftExtended::kSignBit : 0) | biased), r.bits);
}

SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract) {
  if (a.IsNan() || b.IsNan()) return PropagateNan(a, b);  // a NaN keeps its sign
  if (subtract) b = -b;
  if (IsInfinite(a) || IsInfinite(b)) {
    if (IsInfinite(a) && IsInfinite(b) && a.SignBit() != b.SignBit()) return Invalid();
    return IsInfinite(a) ? a : b;
  }
  if (a.IsZero() && b.IsZero()) return Zero(a.SignBit() && b.SignBit());
  if (a.IsZero()) return b;
  if (b.IsZero()) return a;
  Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand)) std::swap(x, y);
  // One bit of headroom above for a carry, 63 guard bits below, the rest jammed.
  const u128 large = static_cast<u128>(x.significand) << 63;
  const u128 small = ShiftRightJam(static_cast<u128>(y.significand) << 63, x.exponent - y.exponent);
  if (x.negative == y.negative) return PackExtended(x.negative, x.exponent + 1, large + small);
  const u128 difference = large - small;
  if (difference == 0) return Zero(false);  // x − x is +0 when rounding to nearest
  return PackExtended(x.negative, x.exponent + 1, difference);
}

}  // namespace

namespace soft_faults {
unsigned Raised() { return raised; }
void Clear() { raised = 0; }
void Raise(unsigned faults) { raised |= faults; }
void Restore(unsigned faults) { raised = faults; }
}  // namespace soft_faults

SoftExtended::SoftExtended(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint16_t sign = negative ? kSignBit : 0;
  if (biased == 0x7FF) {
    if (fraction == 0) {
      *this = Infinity(negative);
    } else {
      if ((fraction >> 51) == 0) soft_faults::Raise(soft_faults::kInvalid);  // signalling
      *this = FromBits(sign | 0x7FFF, kTopBit | kQuietBit | (fraction << 11));
    }
    return;
  }
  if (biased == 0 && fraction == 0) {
    *this = Zero(negative);
    return;
  }
  // Every double is exact here, subnormal ones becoming normal.
  const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int shift = std::countl_zero(significand);
  const int exponent = (biased == 0 ? -1022 : biased - 1023) - (shift - 11);
  *this = FromBits(static_cast<std::uint16_t>(sign | (exponent + kBias)), significand << shift);
}

SoftExtended::operator double() const {
  std::uint64_t bits = SignBit() ? std::uint64_t{1} << 63 : 0;
  if (IsNan()) {
    if (IsSignalling(*this)) soft_faults::Raise(soft_faults::kInvalid);
    bits |= (std::uint64_t{0x7FF} << 52) | (std::uint64_t{1} << 51) | ((significand_ << 1) >> 12);
  } else if (!IsFinite()) {
    bits |= std::uint64_t{0x7FF} << 52;
  } else if (!IsZero()) {
    const Unpacked x = Unpack(*this);
    const Rounded r = Round(x.exponent, static_cast<u128>(x.significand) << 64, kDoubleFormat);
    if (r.overflow) {
      soft_faults::Raise(soft_faults::kOverflow);
      bits |= std::uint64_t{0x7FF} << 52;
    } else {
      const bool subnormal = (r.bits >> 52) == 0;
      const std::uint64_t biased = subnormal ? 0 : static_cast<std::uint64_t>(r.exponent + 1023);
      bits |= (biased << 52) | (r.bits & ((std::uint64_t{1} << 52) - 1));
    }
  }
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b, false); }
SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, b, true); }

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  if (a.IsNan() || b.IsNan()) return PropagateNan(a, b);
  const bool negative = a.SignBit() != b.SignBit();
  if (IsInfinite(a) || IsInfinite(b)) {
    if (a.IsZero() || b.IsZero()) return Invalid();
    return Infinity(negative);
  }
  if (a.IsZero() || b.IsZero()) return Zero(negative);
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
  return PackExtended(negative, x.exponent + y.exponent + 1, static_cast<u128>(x.significand) * y.significand);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  if (a.IsNan() || b.IsNan()) return PropagateNan(a, b);
  const bool negative = a.SignBit() != b.SignBit();
  if (IsInfinite(a)) return IsInfinite(b) ? Invalid() : Infinity(negative);
  if (IsInfinite(b)) return Zero(negative);
  if (b.IsZero()) {
    if (a.IsZero()) return Invalid();
    soft_faults::Raise(soft_faults::kDivisionByZero);
    return Infinity(negative);
  }
  if (a.IsZero()) return Zero(negative);
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  // 65 or 66 bits of quotient, enough to round, and whether anything remains.
  const u128 dividend = static_cast<u128>(x.significand) << 64;
  const u128 quotient = dividend / y.significand;
  const u128 remainder = dividend % y.significand;
  const u128 further = (remainder << 1) / y.significand;
  const bool sticky = ((remainder << 1) % y.significand) != 0;
  const u128 bits = ((quotient << 1) | further) << 62 | (sticky ? 1 : 0);
  // quotient × 2 + further is a/b × 2^(65 − x + y) rounded down (x, y the exponents), below
  // 2^66; `bits` holds it 62 places up, the sticky bit at the bottom.
  return PackExtended(negative, x.exponent - y.exponent, bits);
}

SoftExtended Sqrt(SoftExtended a) {
  if (a.IsNan()) return PropagateNan(a, a);
  if (a.IsZero()) return a;
  if (a.SignBit()) return Invalid();
  if (IsInfinite(a)) return a;
  const Unpacked x = Unpack(a);
  // value = n × 2^power with n in [2^126, 2^128) and an even power.
  const int shift = ((x.exponent - 63 - 64) & 1) != 0 ? 63 : 64;
  const u128 n = static_cast<u128>(x.significand) << shift;
  const int power = x.exponent - 63 - shift;
  // The root's integer part r, in [2^63, 2^64): a double's guess, one Newton step, then exact.
  const double guess = std::sqrt(static_cast<double>(static_cast<std::uint64_t>(n >> 64))) * 0x1p32;
  std::uint64_t r = guess >= 0x1p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(guess);
  const u128 newton = (static_cast<u128>(r) + n / r) >> 1;
  r = newton > ~std::uint64_t{0} ? ~std::uint64_t{0} : static_cast<std::uint64_t>(newton);
  while (static_cast<u128>(r) * r > n) --r;
  while (r != ~std::uint64_t{0} && static_cast<u128>(r + 1) * (r + 1) <= n) ++r;
  // The root's fraction is never exactly a half: it lies above a half exactly when n − r² > r.
  const u128 rest = n - static_cast<u128>(r) * r;
  const std::uint64_t below = rest > r ? kTopBit | 1 : (rest != 0 ? 1 : 0);
  // root = (r × 2^64 + below) × 2^(power/2 − 64), with its leading bit at 127.
  return PackExtended(false, power / 2 + 63, (static_cast<u128>(r) << 64) | below);
}

std::int64_t RoundToInt64(SoftExtended a) {
  constexpr std::int64_t kIndefinite = INT64_MIN;
  if (!a.IsFinite()) {
    soft_faults::Raise(soft_faults::kInvalid);
    return kIndefinite;
  }
  if (a.IsZero()) return 0;
  const Unpacked x = Unpack(a);
  if (x.exponent >= 64) {
    soft_faults::Raise(soft_faults::kInvalid);
    return kIndefinite;
  }
  std::uint64_t magnitude;
  if (x.exponent < -1) {
    magnitude = 0;  // below a half
  } else {
    // The integer part, and the fraction below it as a multiple of 2^-64.
    const u128 value = static_cast<u128>(x.significand) << 64 >> (63 - x.exponent);
    magnitude = static_cast<std::uint64_t>(value >> 64);
    const auto fraction = static_cast<std::uint64_t>(value);
    if (fraction > kTopBit || (fraction == kTopBit && (magnitude & 1) != 0)) ++magnitude;
  }
  if (magnitude > kTopBit || (magnitude == kTopBit && !x.negative)) {
    soft_faults::Raise(soft_faults::kInvalid);
    return kIndefinite;
  }
  return x.negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

std::partial_ordering SoftExtended::Compare(SoftExtended a, SoftExtended b, bool signalling) {
  if (a.IsNan() || b.IsNan()) {
    if (signalling || IsSignalling(a) || IsSignalling(b)) soft_faults::Raise(soft_faults::kInvalid);
    return std::partial_ordering::unordered;
  }
  if (a.IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
  if (a.SignBit() != b.SignBit()) return a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
  // Same sign: the magnitudes order as their exponents, then their significands.
  const auto key = [](SoftExtended x) {
    return (static_cast<u128>(x.SignExponent() & kExponentMask) << 64) | x.Significand();
  };
  const u128 ka = key(a);
  const u128 kb = key(b);
  if (ka == kb) return std::partial_ordering::equivalent;
  const bool less = (ka < kb) != a.SignBit();
  return less ? std::partial_ordering::less : std::partial_ordering::greater;
}

SoftParts Decompose(SoftExtended x) {
  const Unpacked u = Unpack(x);
  return {u.negative, u.significand, u.exponent - 63};
}

SoftExtended Compose(bool negative, std::uint64_t high, std::uint64_t low, int exponent, bool inexact) {
  u128 value = (static_cast<u128>(high) << 64) | low;
  if (value == 0) return Zero(negative);
  // Normalized first, with the inexact part as a bit below everything kept.
  int shift = CountLeadingZeros(value);
  value <<= shift;
  exponent -= shift;
  if (inexact) {
    value = ShiftRightJam(value, 1) | 1;
    ++exponent;
  }
  return PackExtended(negative, exponent + 127, value);
}

}  // namespace ormelage
