// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The model is specified in the extended format of x86 processors, to the last bit. Where
// the compiler's long double is that format (x86-64, i386) it is used as it is; elsewhere
// (64-bit ARM, whose long double has 113 bits) the build takes SoftExtended, which gives the
// same bits with 64-bit integers. Code of the core writes `Extended` and the few functions
// below, never long double, so that it computes the same everywhere.
#if ORMELAGE_PORTABLE_EXTENDED
#include "extended/soft_extended.h"
#else
#include <cfloat>
#include <cmath>
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381,
              "long double is not the x87 extended format here: build with -DORMELAGE_EXTENDED=portable");
#endif

namespace ormelage {

#if ORMELAGE_PORTABLE_EXTENDED

using Extended = SoftExtended;

// The value with this sign and biased exponent (the sign in bit 15) and this significand,
// exactly as an x87 unit holds it: how every constant of the core is written, since a
// decimal literal would be rounded to another format on another processor.
constexpr Extended ExtendedConstant(std::uint16_t signExponent, std::uint64_t significand) {
  return SoftExtended::FromBits(signExponent, significand);
}
inline bool IsFinite(Extended x) { return x.IsFinite(); }
inline bool IsNan(Extended x) { return x.IsNan(); }
inline bool SignBit(Extended x) { return x.SignBit(); }

#else

using Extended = long double;

constexpr Extended ExtendedConstant(std::uint16_t signExponent, std::uint64_t significand) {
  Extended value = static_cast<Extended>(significand);  // exact: the significand has 64 bits
  int power = (signExponent & 0x7FFF) - 16383 - 63;
  for (; power < 0; ++power) value /= 2;  // exact for every normal value
  for (; power > 0; --power) value *= 2;
  return (signExponent & 0x8000) != 0 ? -value : value;
}
inline Extended Sqrt(Extended x) { return std::sqrt(x); }
inline Extended Fabs(Extended x) { return std::fabs(x); }
inline bool IsFinite(Extended x) { return std::isfinite(x); }
inline bool IsNan(Extended x) { return std::isnan(x); }
inline bool SignBit(Extended x) { return std::signbit(x); }

#endif

}  // namespace ormelage
