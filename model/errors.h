// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace ormelage {

// Every error the program reports to the user derives from this; its what() is the
// French message (UTF-8) that the error box shows.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that is not a number of the expected kind (raised by the number readers).
class ConversionError : public Error {
 public:
  using Error::Error;
};

// A division by zero, an invalid operation or an overflow in the arithmetic.
class FloatingPointError : public Error {
 public:
  using Error::Error;
};

}  // namespace ormelage
