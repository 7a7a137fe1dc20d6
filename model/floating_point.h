// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cfenv>
#include <cstdint>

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

void ResetFloatingPointFaults();

// Checks the faults raised so far and hands the extended value on unchanged.
long double Checked(long double value);

// Rounds an extended result to double, as it is when stored in a field. A value too large
// for a double is an overflow; one too small becomes zero or a denormal silently.
double StoreDouble(long double value);

// Nearest integer, an exact half going to the even one. Outside the signed 64-bit range
// (or for a NaN) this is an invalid operation.
std::int64_t RoundHalfEven(long double value);

// Keeps the fault flags of the code around it: code that is not part of the arithmetic (the
// toolkit, a drawing computed for the screen) runs inside one and leaves no trace.
class PreservedFloatingPointFlags {
 public:
  PreservedFloatingPointFlags() { std::fegetexceptflag(&flags_, FE_ALL_EXCEPT); }
  ~PreservedFloatingPointFlags() { std::fesetexceptflag(&flags_, FE_ALL_EXCEPT); }
  PreservedFloatingPointFlags(const PreservedFloatingPointFlags&) = delete;
  PreservedFloatingPointFlags& operator=(const PreservedFloatingPointFlags&) = delete;

 private:
  std::fexcept_t flags_;
};

}  // namespace ormelage
