// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ormelage {

// A natural number of any size, for the exact conversions between decimal texts and the
// extended format: only what they need, and only as fast as they need.
class BigNatural {
 public:
  BigNatural() = default;
  explicit BigNatural(std::uint64_t value);

  // this = this × factor + addend.
  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
  void MultiplyByPowerOfTen(int power);
  void MultiplyByPowerOfFive(int power);
  void ShiftLeft(int bits);
  // The number of significant bits; 0 for zero.
  int BitLength() const;
  bool IsZero() const { return limbs_.empty(); }
  // Bit `position` (0 the lowest), and whether any bit below `position` is set.
  bool Bit(int position) const;
  bool AnyBitBelow(int position) const;

  // The quotient of this by `divisor` when it lies in [2^126, 2^128), as its high and low
  // halves, and whether a remainder is left. The caller scales the operands so that it does.
  struct Quotient {
    std::uint64_t high;
    std::uint64_t low;
    bool inexact;
  };
  Quotient Divide(const BigNatural& divisor) const;

  // The decimal digits, the first one not zero (an empty string for zero).
  std::string Decimal() const;

 private:
  void Trim();
  std::uint32_t DivideSmall(std::uint32_t divisor);  // returns the remainder
  friend int Compare(const BigNatural& a, const BigNatural& b);
  void Subtract(const BigNatural& b);  // b no larger than this
  void ShiftRightOne();

  std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limb
};

}  // namespace ormelage
