// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "extended/extended.h"

namespace ormelage {

// One step of the pump curve drawing, as a canvas takes it. Colours are 0xRRGGBB.
struct DrawOp {
  enum class Kind { Fill, PenColor, MoveTo, LineTo, Font, TextOut };
  Kind kind;
  int x = 0;  // Fill: the rectangle's width and height in x, y
  int y = 0;
  std::uint32_t color = 0;  // Fill (brush), PenColor, Font
  std::string text;         // Font: the family; TextOut: the text (top-left corner at x, y)

  friend bool operator==(const DrawOp&, const DrawOp&) = default;
};

struct PumpCurveDrawing {
  std::vector<DrawOp> ops;
  // Set when the drawing stopped early (an unreadable shut-off head, a floating-point
  // fault): the operations up to that point stay, as the canvas would have drawn them.
  std::exception_ptr error;
};

inline constexpr std::uint32_t kPumpCurveBackground = 0xFFFFE6;
inline constexpr std::uint32_t kPumpCurveAxes = 0x0000FF;
inline constexpr std::uint32_t kPumpCurvePump = 0xFF0000;
inline constexpr std::uint32_t kPumpCurveNetwork = 0x008000;

// The plot of the pump curve (head = H0 - 0.57 Q^2, red) against the network curve
// (head = R Q^2, green) on axes from 0 to 800 l/h and 0 to 500 kPa, for a client area of
// width x height pixels. `shutoffHeadText` is the text the main window shows for the head at
// zero flow; `networkResistance` the network's resistance.
PumpCurveDrawing DrawPumpCurve(int width, int height, std::string_view shutoffHeadText, double networkResistance);

// The operating point on the plot of the same size, for the printed report: a black cross
// at (flow in l/h, head in kPa) and `label` beside it, where neither curve passes. Nothing
// is marked where the drawing has no plot (an empty size).
inline constexpr std::uint32_t kOperatingPointColor = 0x000000;
std::vector<DrawOp> MarkOperatingPoint(int width, int height, Extended flow, Extended head, std::string label);

// What the plot shows, in words for a screen reader: the head at zero flow and where the two
// curves cross (flow in l/h, head in metres of water column), with decimal commas.
std::string DescribePumpCurve(std::string_view shutoffHeadText, double networkResistance);

}  // namespace ormelage
