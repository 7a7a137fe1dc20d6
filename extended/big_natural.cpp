// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended/big_natural.h"

#include <algorithm>
#include <bit>

namespace ormelage {

// Splits the value into 32-bit limbs, lowest first; zero gives no limbs at all, which is how
// IsZero, BitLength and Compare see it.
BigNatural::BigNatural(std::uint64_t value) {
  for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
}

// Drops zero limbs at the top, so the highest limb is never zero and Compare can decide by the
// limb count alone.
void BigNatural::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

void BigNatural::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : limbs_) {
    // At most (2^32-1)^2 + (2^32-1) = 2^64 - 2^32, so the product with its carry always fits in 64
    // bits.
    const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  Trim();
}

// Since 10^p = 5^p x 2^p, the factor two is a plain shift of p bits.
void BigNatural::MultiplyByPowerOfTen(int power) {
  MultiplyByPowerOfFive(power);
  ShiftLeft(power);
}

// For power 15: one step by 5^13, then the rest loop gives 25; 5^14 would no longer fit in 32
// bits.
void BigNatural::MultiplyByPowerOfFive(int power) {
  constexpr std::uint32_t kFiveToThirteen = 1220703125;  // the largest power of five in 32 bits
  for (; power >= 13; power -= 13) MultiplyAdd(kFiveToThirteen, 0);
  std::uint32_t rest = 1;
  for (; power > 0; --power) rest *= 5;
  MultiplyAdd(rest, 0);
}

void BigNatural::ShiftLeft(int bits) {
  if (IsZero() || bits <= 0) return;
  const int whole = bits / 32;
  const int part = bits % 32;
  // A shift by 32 bits is undefined in C++, so whole limbs are only inserted below, never shifted.
  if (part != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t next = limb >> (32 - part);
      limb = (limb << part) | carry;
      carry = next;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), whole, 0);
}

void BigNatural::ShiftRightOne() {
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    // Each limb takes the lowest bit of the limb above as its new top bit; Trim then drops a top
    // limb that became zero.
    const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0;
    limbs_[i] = (limbs_[i] >> 1) | high;
  }
  Trim();
}

int BigNatural::BitLength() const {
  if (IsZero()) return 0;
  // Needs the trimmed top limb; limbs {x, 1} give 64 - 31 = 33.
  return static_cast<int>(limbs_.size()) * 32 - std::countl_zero(limbs_.back());
}

bool BigNatural::Bit(int position) const {
  const auto limb = static_cast<std::size_t>(position / 32);
  return position >= 0 && limb < limbs_.size() && ((limbs_[limb] >> (position % 32)) & 1) != 0;
}

bool BigNatural::AnyBitBelow(int position) const {
  const int whole = std::min(position / 32, static_cast<int>(limbs_.size()));
  for (int i = 0; i < whole; ++i) {
    if (limbs_[i] != 0) return true;
  }
  // Past the whole limbs, only the bits of the next limb under the position are tested, for 40 the
  // low 8 bits of limb 1.
  if (whole < static_cast<int>(limbs_.size()) && position % 32 != 0) {
    return (limbs_[whole] & ((std::uint32_t{1} << (position % 32)) - 1)) != 0;
  }
  return false;
}

int Compare(const BigNatural& a, const BigNatural& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

// Divide calls this only once Compare has found this number at least b.
void BigNatural::Subtract(const BigNatural& b) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t difference = static_cast<std::int64_t>(limbs_[i]) - borrow - (i < b.limbs_.size() ? b.limbs_[i] : 0);
    borrow = difference < 0 ? 1 : 0;
    limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
  }
  Trim();
}

BigNatural::Quotient BigNatural::Divide(const BigNatural& divisor) const {
  // Long division in base 2: 128 quotient bits at most, each one a comparison.
  const int bits = BitLength() - divisor.BitLength() + 1;
  BigNatural rest = *this;
  BigNatural shifted = divisor;
  shifted.ShiftLeft(bits - 1);
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  for (int i = bits - 1; i >= 0; --i) {
    high = (high << 1) | (low >> 63);
    low <<= 1;
    if (Compare(rest, shifted) >= 0) {
      rest.Subtract(shifted);
      low |= 1;
    }
    shifted.ShiftRightOne();
  }
  return {high, low, !rest.IsZero()};
}

std::uint32_t BigNatural::DivideSmall(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    const std::uint64_t current = (remainder << 32) | limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(remainder);
}

// 1234567890123 gives the chunks 567890123 and 1234, each nine digits lowest first; the zeros that
// pad the last chunk are stripped before the digits are turned round.
std::string BigNatural::Decimal() const {
  constexpr std::uint32_t kBillion = 1000000000;
  BigNatural rest = *this;
  std::string reversed;
  while (!rest.IsZero()) {
    std::uint32_t chunk = rest.DivideSmall(kBillion);
    for (int i = 0; i < 9; ++i, chunk /= 10) reversed += static_cast<char>('0' + chunk % 10);
  }
  while (!reversed.empty() && reversed.back() == '0') reversed.pop_back();
  return {reversed.rbegin(), reversed.rend()};
}

}  // namespace ormelage
