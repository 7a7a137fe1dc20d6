// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace ormelage {

// All that the recompute cycle needs of the windows: the labels of the main window by name
// and the hook of the pump curve window. The Qt windows implement it; tests use a small fake.
// Implementations must leave the floating-point fault flags as they found them.
class WindowSeam {
 public:
  virtual ~WindowSeam() = default;

  virtual std::string LabelText(std::string_view name) const = 0;
  virtual void SetLabelText(std::string_view name, const std::string& text) = 0;

  // The pump curve hook: whether the curve window is shown now, and redraw it at once.
  virtual bool PumpCurveVisible() const = 0;
  virtual void RepaintPumpCurve() = 0;
};

}  // namespace ormelage
