// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cfenv>
#include <cstdint>

#include "extended/extended.h"

namespace ormelage {

// Floating-point faults must reach the user, but the model is written as plain arithmetic.
// The hardware records faults in sticky flags; the functions below are the points where a
// result leaves the arithmetic (stored into a field, handed to a text, rounded to an integer).
// Each of them throws FloatingPointError for any division by zero, invalid operation or
// overflow raised since the previous check, and then starts a fresh record. Underflow and
// inexact results are not faults. A command therefore ends where a faulty value would first
// have been kept, and what it stored before stays stored.
//
// Code outside the arithmetic (the toolkit, for one) may leave flags of its own behind; an
// entry point calls ResetFloatingPointFaults() first so that only its own faults count.
// Where the extended arithmetic is SoftExtended, its flags count beside the hardware's, which
// still record what is computed in doubles.

void ResetFloatingPointFaults();

// Checks the faults raised so far and hands the extended value on unchanged.
Extended Checked(Extended value);

// Rounds an extended result to double, as it is when stored in a field. A value too large
// for a double is an overflow; one too small becomes zero or a denormal silently.
double StoreDouble(Extended value);

// Nearest integer, an exact half going to the even one. Outside the signed 64-bit range
// (or for a NaN) this is an invalid operation.
std::int64_t RoundHalfEven(Extended value);

// Keeps the fault flags of the code around it: code that is not part of the arithmetic (the
// toolkit, a drawing computed for the screen) runs inside one and leaves no trace.
class PreservedFloatingPointFlags {
 public:
  PreservedFloatingPointFlags() {
    std::fegetexceptflag(&flags_, FE_ALL_EXCEPT);
#if ORMELAGE_PORTABLE_EXTENDED
    soft_ = soft_faults::Raised();
#endif
  }
  ~PreservedFloatingPointFlags() {
    std::fesetexceptflag(&flags_, FE_ALL_EXCEPT);
#if ORMELAGE_PORTABLE_EXTENDED
    soft_faults::Restore(soft_);
#endif
  }
  PreservedFloatingPointFlags(const PreservedFloatingPointFlags&) = delete;
  PreservedFloatingPointFlags& operator=(const PreservedFloatingPointFlags&) = delete;

 private:
  std::fexcept_t flags_;
#if ORMELAGE_PORTABLE_EXTENDED
  unsigned soft_ = 0;
#endif
};

}  // namespace ormelage
