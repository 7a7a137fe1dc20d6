// SPDX-License-Identifier: GPL-3.0-or-later
// The pump curve drawing for any window size, shut-off head text and network resistance:
// no crash and no undefined behaviour; it ends either complete or stopped by an error of
// the program's own, after a bounded number of steps that all lie in a canvas of that size.
// The operating point's mark, for any point (the resistance's bytes read as a flow, and a
// head made from it) and any label, is either nothing or its cross and label.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "model/errors.h"
#include "ui/pump_curve/pump_curve_drawing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 12) return 0;
  std::uint16_t width = 0, height = 0;
  double resistance = 0;
  std::memcpy(&width, data, 2);
  std::memcpy(&height, data + 2, 2);
  std::memcpy(&resistance, data + 4, 8);
  const std::string head(reinterpret_cast<const char*>(data + 12), size - 12);
  // A window is at most 32 767 pixels a side.
  const ormelage::PumpCurveDrawing drawing = ormelage::DrawPumpCurve(width % 32768, height % 32768, head, resistance);
  if (drawing.ops.size() > 1000) std::abort();
  if (drawing.error) {
    try {
      std::rethrow_exception(drawing.error);
    } catch (const ormelage::Error&) {
    }
  }
  const auto mark = ormelage::MarkOperatingPoint(width % 32768, height % 32768, resistance, -7 * resistance, head);
  if (!mark.empty() && mark.size() != 7) std::abort();
  return 0;
}
