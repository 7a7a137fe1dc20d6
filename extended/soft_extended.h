// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

#ifndef __SIZEOF_INT128__
#error "SoftExtended computes with 128-bit integers, which this compiler lacks here: build for a 64-bit system"
#endif

namespace ormelage {

// The extended format of x86 processors (a sign, a 15-bit exponent and a 64-bit significand
// with its leading bit explicit), computed with 64-bit integers so that every processor gives
// the results an x87 unit gives: each operation rounds to nearest, ties to even, at 64 bits,
// with the format's exponent range and its subnormal values. Faults are recorded as the
// hardware records them, in sticky flags of the thread (soft_faults below): invalid
// operation, division by zero and overflow; underflow and inexact results are not recorded.
class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0
  // Exact conversions, as an x87 load does them (a signalling NaN is quieted: invalid).
  // Implicit, as long double's are, so that mixed expressions read the same on both paths.
  SoftExtended(double value);
  template <std::signed_integral Integer>
  constexpr SoftExtended(Integer value) : SoftExtended(FromInteger(value < 0, Magnitude(value))) {}
  template <std::unsigned_integral Integer>
  constexpr SoftExtended(Integer value) : SoftExtended(FromInteger(false, value)) {}
  // A long double here means a literal that this type would not see exactly: refused.
  SoftExtended(long double) = delete;

  // The value with this sign and biased exponent (bit 15: the sign) and this significand.
  static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    SoftExtended x;
    x.signExponent_ = signExponent;
    x.significand_ = significand;
    return x;
  }
  constexpr std::uint16_t SignExponent() const { return signExponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }

  // Rounded to nearest even at 53 bits in the double's range: an overflow is a fault, a
  // value too small becomes a subnormal double or zero silently.
  explicit operator double() const;

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator-(SoftExtended a) {
    a.signExponent_ ^= kSignBit;
    return a;
  }
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // As the compiler compares on x87: equality is quiet, an order with a NaN (unordered) is an
  // invalid operation.
  friend bool operator==(SoftExtended a, SoftExtended b) {
    return Compare(a, b, false) == std::partial_ordering::equivalent;
  }
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) { return Compare(a, b, true); }

  constexpr bool SignBit() const { return (signExponent_ & kSignBit) != 0; }
  constexpr bool IsNan() const { return (signExponent_ & kExponentMask) == kExponentMask && (significand_ << 1) != 0; }
  constexpr bool IsFinite() const { return (signExponent_ & kExponentMask) != kExponentMask; }
  constexpr bool IsZero() const { return (signExponent_ & kExponentMask) == 0 && significand_ == 0; }

  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint16_t kExponentMask = 0x7FFF;
  static constexpr int kBias = 16383;

 private:
  static constexpr SoftExtended FromInteger(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return {};
    const int shift = std::countl_zero(magnitude);
    return FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) | (63 - shift + kBias)), magnitude << shift);
  }
  template <typename Integer>
  static constexpr std::uint64_t Magnitude(Integer value) {
    const auto wide = static_cast<std::int64_t>(value);
    return wide < 0 ? 0 - static_cast<std::uint64_t>(wide) : static_cast<std::uint64_t>(wide);
  }
  static std::partial_ordering Compare(SoftExtended a, SoftExtended b, bool signalling);

  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

SoftExtended Sqrt(SoftExtended x);
inline constexpr SoftExtended Fabs(SoftExtended x) { return x.SignBit() ? -x : x; }

// The nearest whole number, an exact half going to the even one; outside the signed 64-bit
// range, or for a NaN, an invalid operation whose result is the smallest integer (as x87's).
std::int64_t RoundToInt64(SoftExtended x);

// A finite nonzero value as significand × 2^exponent with the significand's top bit set.
struct SoftParts {
  bool negative;
  std::uint64_t significand;
  int exponent;
};
SoftParts Decompose(SoftExtended x);
// (high × 2^64 + low) × 2^exponent, plus a little more when `inexact`, rounded as an
// operation's result is (an overflow is a fault).
SoftExtended Compose(bool negative, std::uint64_t high, std::uint64_t low, int exponent, bool inexact);

// The faults recorded since they were last cleared, on this thread.
namespace soft_faults {
inline constexpr unsigned kInvalid = 1;
inline constexpr unsigned kDivisionByZero = 2;
inline constexpr unsigned kOverflow = 4;
unsigned Raised();
void Clear();
void Raise(unsigned faults);
void Restore(unsigned faults);
}  // namespace soft_faults

}  // namespace ormelage
