// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pump_curve/pump_curve_drawing.h"

#include <algorithm>
#include <climits>

#include "model/errors.h"
#include "model/floating_point.h"
#include "model/operating_point.h"
#include "ui/main_window/number_text.h"

namespace ormelage {
namespace {

constexpr int kCurveSteps = 80;                // one step per 10 l/h up to 800 l/h
constexpr Extended kHeadScale = 500;           // kPa over the plot's height
constexpr Extended kNetworkCurveLimit = 2000;  // kPa; the green curve stops above it

std::int32_t Round(Extended value) { return static_cast<std::int32_t>(RoundHalfEven(value)); }

// The canvas row `height` pixels above `bottom`. A curve point far off the plot (a huge head
// or resistance) lies beyond what a canvas coordinate holds: it is taken in 64 bits and held
// at the coordinate's limit, off the canvas as it would be, instead of overflowing.
std::int32_t Above(std::int32_t bottom, Extended height) {
  // Held first within ±2^40, where a 32-bit `bottom` cannot make the difference overflow.
  constexpr std::int64_t kFar = std::int64_t{1} << 40;
  const std::int64_t row = static_cast<std::int64_t>(bottom) - std::clamp(RoundHalfEven(height), -kFar, kFar);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(row, INT32_MIN, INT32_MAX));
}

// Where the plot lies in a client area of w x h pixels: a margin of a twentieth each side.
struct PlotArea {
  PlotArea(int w, int h)
      : left(Round(Extended(w) / 20)),
        top(Round(Extended(h) / 20)),
        right(w - left),
        bottom(h - top),
        width(w - 2 * left),
        height(h - 2 * top) {}
  std::int32_t left, top, right, bottom, width, height;
};

class Canvas {
 public:
  explicit Canvas(std::vector<DrawOp>& ops) : ops_(ops) {}
  void Fill(int w, int h, std::uint32_t color) { ops_.push_back({DrawOp::Kind::Fill, w, h, color, {}}); }
  void Pen(std::uint32_t color) { ops_.push_back({DrawOp::Kind::PenColor, 0, 0, color, {}}); }
  void MoveTo(int x, int y) { ops_.push_back({DrawOp::Kind::MoveTo, x, y, 0, {}}); }
  void LineTo(int x, int y) { ops_.push_back({DrawOp::Kind::LineTo, x, y, 0, {}}); }
  void Font(const char* family, std::uint32_t color) { ops_.push_back({DrawOp::Kind::Font, 0, 0, color, family}); }
  void Text(int x, int y, std::string text) { ops_.push_back({DrawOp::Kind::TextOut, x, y, 0, std::move(text)}); }

 private:
  std::vector<DrawOp>& ops_;
};

void Draw(Canvas& canvas, int w, int h, std::string_view shutoffHeadText, double networkResistance) {
  ResetFloatingPointFaults();
  const PlotArea plot(w, h);
  const std::int32_t plotLeft = plot.left;
  const std::int32_t plotRight = plot.right;
  const std::int32_t plotWidth = plot.width;
  const std::int32_t plotTop = plot.top;
  const std::int32_t plotBottom = plot.bottom;
  const std::int32_t plotHeight = plot.height;

  canvas.Fill(w, h, kPumpCurveBackground);
  canvas.Pen(kPumpCurveAxes);
  canvas.MoveTo(plotLeft, plotBottom);
  canvas.LineTo(plotLeft, plotTop);
  canvas.MoveTo(plotLeft, plotBottom);
  canvas.LineTo(plotRight, plotBottom);
  canvas.Font("comic sans ms", kPumpCurveAxes);

  // Head in metres of water column, 10 kPa a metre: 0 to 50 along the 500 kPa of the plot.
  for (int k = 0; k <= 10; ++k) {
    const std::int32_t y = plotBottom - Round(Extended(plotHeight) / 10 * k);
    canvas.Text(5, y, FormatInteger(5 * k));
    canvas.MoveTo(plotLeft - 5, y);
    canvas.LineTo(plotLeft + 5, y);
  }
  canvas.Text(5, 0, "Hauteur manométrique en mCE");

  // Flow ticks every 100 l/h; the step is rounded once, so the last tick may miss the end.
  const std::int32_t step = Round(Extended(plotWidth) / 8);
  for (int k = 0; k <= 8; ++k) {
    const std::int32_t x = plotLeft + k * step;
    canvas.Text(x, plotBottom + 5, FormatInteger(100 * k));
    canvas.MoveTo(x, plotBottom - 5);
    canvas.LineTo(x, plotBottom + 5);
  }
  canvas.Text(plotRight - 50, plotBottom - 30, "QV en l/h");

  canvas.Pen(kPumpCurvePump);
  const std::int32_t shutoffHead = ParseInteger(shutoffHeadText);
  const std::int64_t startProduct = static_cast<std::int64_t>(shutoffHead) * plotHeight;
  canvas.MoveTo(plotLeft, Above(plotBottom, Extended(startProduct) / kHeadScale));
  for (int i = 1; i <= kCurveSteps; ++i) {
    const std::int32_t x = plotLeft + Round(Extended(plotWidth) / 80 * i);
    const Extended flow = Extended(i) / 10;
    const Extended head = StoreDouble(shutoffHead - kPumpCurveCoefficient * (flow * flow));
    canvas.LineTo(x, Above(plotBottom, plotHeight * head / kHeadScale));
  }

  canvas.Pen(kPumpCurveNetwork);
  canvas.MoveTo(plotLeft, plotBottom);
  for (int i = 1; i <= kCurveSteps; ++i) {
    const std::int32_t x = plotLeft + Round(Extended(plotWidth) / 80 * i);
    const Extended flow = Extended(i) / 10;
    const Extended head = StoreDouble(flow * flow * networkResistance);
    if (head > kNetworkCurveLimit) break;
    canvas.LineTo(x, Above(plotBottom, plotHeight * head / kHeadScale));
  }
}

}  // namespace

PumpCurveDrawing DrawPumpCurve(int width, int height, std::string_view shutoffHeadText, double networkResistance) {
  PumpCurveDrawing drawing;
  Canvas canvas(drawing.ops);
  try {
    Draw(canvas, width, height, shutoffHeadText, networkResistance);
  } catch (...) {
    drawing.error = std::current_exception();
  }
  return drawing;
}

std::vector<DrawOp> MarkOperatingPoint(int width, int height, Extended flow, Extended head, std::string label) {
  // Faults raised before belong to their own code; this one's values are held in range.
  PreservedFloatingPointFlags kept;
  ResetFloatingPointFaults();
  std::vector<DrawOp> ops;
  Canvas canvas(ops);
  const PlotArea plot(width, height);
  if (plot.width <= 0 || plot.height <= 0 || !IsFinite(flow) || !IsFinite(head)) return ops;
  constexpr Extended kFar = 1000000;  // held within, so that the point stays a canvas coordinate
  const std::int32_t x = plot.left + Round(std::clamp(flow, Extended{0}, kFar) * plot.width / 800);
  const std::int32_t y = Above(plot.bottom, std::clamp(head, -kFar, kFar) * plot.height / kHeadScale);
  constexpr int kArm = 4;
  canvas.Pen(kOperatingPointColor);
  canvas.MoveTo(x - kArm, y - kArm);
  canvas.LineTo(x + kArm + 1, y + kArm + 1);
  canvas.MoveTo(x - kArm, y + kArm);
  canvas.LineTo(x + kArm + 1, y - kArm - 1);
  canvas.Font("comic sans ms", kOperatingPointColor);
  // The label's width is not known here: about 5 pixels a character at the plot's text size.
  constexpr int kCharacterWidth = 5;
  const auto characters = std::count_if(label.begin(), label.end(), [](char c) { return (c & 0xC0) != 0x80; });
  const int labelWidth = kCharacterWidth * static_cast<int>(characters);
  // The pump curve falls gently to the right and the network curve rises steeply, so the
  // plot is free of both above and to the left of their crossing, and below and to the right
  // of it: the label goes up-left, or down-right where up-left leaves the plot.
  constexpr int kAbove = 30;  // the label's top above the point, clear of the pump curve
  int left = x - 2 * kArm - labelWidth;
  int top = y - kAbove;
  if (left < plot.left || top < plot.top) {
    left = x + 2 * kArm;
    top = y + 2 * kArm;
  }
  canvas.Text(left, top, std::move(label));
  return ops;
}

std::string DescribePumpCurve(std::string_view shutoffHeadText, double networkResistance) {
  try {
    ResetFloatingPointFaults();
    const std::int32_t shutoffHead = ParseInteger(shutoffHeadText);
    constexpr Extended kKilopascalPerMetre = 10;  // metres of water column, as on the axis
    const Extended flow = Sqrt(shutoffHead / (kPumpCurveCoefficient + networkResistance));
    const Extended head = Checked(networkResistance * (flow * flow));
    return "Courbe de la pompe (rouge) et courbe du réseau (vert). Hauteur à débit nul : " +
           FormatFixed(shutoffHead / kKilopascalPerMetre, 5, 1) + " mCE. Les deux courbes se croisent à " +
           FormatFixed(Checked(flow * 100), 5, 0) + " l/h et " + FormatFixed(head / kKilopascalPerMetre, 5, 1) +
           " mCE.";
  } catch (const Error&) {
    return "Courbe de la pompe et courbe du réseau.";  // the drawing reports the error itself
  }
}

}  // namespace ormelage
