// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/floating_point.h"

#include <cfenv>
#include <cmath>

#include "model/errors.h"

namespace ormelage {
namespace {

constexpr int kFaults = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

void ThrowPendingFault() {
  int raised = std::fetestexcept(kFaults);
  std::feclearexcept(FE_ALL_EXCEPT);
#if ORMELAGE_PORTABLE_EXTENDED
  const unsigned soft = soft_faults::Raised();
  soft_faults::Clear();
  if (soft & soft_faults::kDivisionByZero) raised |= FE_DIVBYZERO;
  if (soft & soft_faults::kOverflow) raised |= FE_OVERFLOW;
  if (soft & soft_faults::kInvalid) raised |= FE_INVALID;
#endif
  if (raised == 0) return;
  // Several flags at once almost always mean one fault and its consequence (an overflow
  // or a division by zero yields an infinity, which a later step turns into a NaN), so the
  // cause is reported.
  if (raised & FE_DIVBYZERO) throw FloatingPointError("Division par zéro en virgule flottante");
  if (raised & FE_OVERFLOW) throw FloatingPointError("Débordement en virgule flottante");
  throw FloatingPointError("Opération en virgule flottante incorrecte");
}

}  // namespace

void ResetFloatingPointFaults() {
  std::feclearexcept(FE_ALL_EXCEPT);
#if ORMELAGE_PORTABLE_EXTENDED
  soft_faults::Clear();
#endif
}

Extended Checked(Extended value) {
  ThrowPendingFault();
  return value;
}

double StoreDouble(Extended value) {
  // volatile: the narrowing must happen (and raise its flags) before the check.
  volatile double stored = static_cast<double>(value);
  ThrowPendingFault();
  return stored;
}

std::int64_t RoundHalfEven(Extended value) {
#if ORMELAGE_PORTABLE_EXTENDED
  const std::int64_t rounded = RoundToInt64(value);
#else
  // llrintl rounds in the current mode, which is always round-to-nearest-even here.
  volatile long long rounded = std::llrintl(value);
#endif
  ThrowPendingFault();
  return rounded;
}

}  // namespace ormelage
