// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The x87 unit of this processor as the reference SoftExtended must agree with: its values,
// its fault flags, and random values over the whole format.

#include <QString>
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <random>

#include "extended/soft_extended.h"

namespace ormelage::testing {

#if defined(__x86_64__) || defined(__i386__)
inline constexpr bool kHasX87 = true;
#else
inline constexpr bool kHasX87 = false;
#endif

inline long double Native(SoftExtended x) {
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t significand = x.Significand();
  const std::uint16_t signExponent = x.SignExponent();
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

inline SoftExtended Soft(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  return SoftExtended::FromBits(signExponent, significand);
}

inline bool SameBits(SoftExtended a, SoftExtended b) {
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

inline QString Bits(SoftExtended x) {
  return QStringLiteral("%1:%2").arg(x.SignExponent(), 4, 16, QChar('0')).arg(x.Significand(), 16, 16, QChar('0'));
}

// The hardware's fault flags in SoftExtended's terms.
inline unsigned HardwareFaults() {
  const int raised = std::fetestexcept(FE_ALL_EXCEPT);
  return (raised & FE_INVALID ? soft_faults::kInvalid : 0u) |
         (raised & FE_DIVBYZERO ? soft_faults::kDivisionByZero : 0u) |
         (raised & FE_OVERFLOW ? soft_faults::kOverflow : 0u);
}

inline void ClearAllFaults() {
  std::feclearexcept(FE_ALL_EXCEPT);
  soft_faults::Clear();
}

// Values over the whole format, weighted towards what breaks arithmetic: subnormals, the
// ends of the exponent range, infinities and NaNs, zeros, significands with long runs of
// zeros or ones (halfway cases) and exponents close to one another (cancellation).
class RandomExtended {
 public:
  explicit RandomExtended(std::uint64_t seed) : random_(seed) {}

  SoftExtended Next() {
    const int kind = static_cast<int>(random_() % 100);
    std::uint64_t significand = random_() | (std::uint64_t{1} << 63);
    if (random_() % 4 == 0) significand &= ~((std::uint64_t{1} << (random_() % 64)) - 1);
    if (random_() % 4 == 0) significand |= (std::uint64_t{1} << (random_() % 64)) - 1;
    int exponent;
    if (kind < 5) {
      exponent = 0;
      significand >>= 1 + random_() % 63;  // subnormal
    } else if (kind < 10) {
      exponent = 1 + static_cast<int>(random_() % 200);
    } else if (kind < 15) {
      exponent = 32766 - static_cast<int>(random_() % 200);
    } else if (kind < 17) {
      exponent = 0x7FFF;  // an infinity, or a NaN quiet or signalling
      significand = (std::uint64_t{1} << 63) | (random_() % 3 == 0 ? random_() >> 2 : 0);
    } else if (kind < 19) {
      exponent = 0;
      significand = 0;
    } else {
      exponent = 16383 + static_cast<int>(random_() % 200) - 100;
    }
    const auto sign = static_cast<std::uint16_t>(random_() % 2 == 0 ? 0 : 0x8000);
    return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | exponent), significand);
  }

  // A second operand near the first's exponent one time in three.
  SoftExtended Near(SoftExtended first) {
    SoftExtended second = Next();
    const int exponent = first.SignExponent() & 0x7FFF;
    if (random_() % 3 == 0 && exponent > 5 && exponent < 32760 && (second.Significand() >> 63) != 0) {
      const int near = exponent + static_cast<int>(random_() % 5) - 2;
      second = SoftExtended::FromBits(static_cast<std::uint16_t>((second.SignExponent() & 0x8000) | near),
                                      second.Significand());
    }
    return second;
  }

  std::mt19937_64& engine() { return random_; }

 private:
  std::mt19937_64 random_;
};

}  // namespace ormelage::testing
