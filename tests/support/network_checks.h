// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "model/errors.h"
#include "model/network_state.h"
#include "model/window_seam.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/number_text.h"

namespace ormelage::testing {

// What must hold between the fields after a complete recompute, checked from the physics of
// the network rather than by computing it again the program's way: heads add up along every
// path, flows are conserved, the pump point lies on the pump curve, each room is in heat
// balance and the power is head times flow. Each check allows a stated number of units in
// the last place (ulps) of the scale of the values compared; an empty result means all hold.
class NetworkChecks {
 public:
  // The tolerances, in ulps of the largest term of each comparison. Every field is a double
  // computed through a handful of roundings; these leave a margin of about ten over what the
  // worst cases of long random runs show.
  static constexpr double kFlowUlps = 16;     // a segment's flow against its circuit and the rest
  static constexpr double kHeadUlps = 128;    // a path's drops against the pump head
  static constexpr double kCurveUlps = 32;    // the pump point against the pump curve
  static constexpr double kThermalUlps = 64;  // a room's heat balance and its radiator's ratio
  static constexpr double kPowerUlps = 16;    // the power against head times flow

  static std::string Check(const NetworkState& s) {
    std::string broken;
    const long double q = s.TotalFlow;
    const long double h = s.PumpHead;

    // The pump point on the pump curve: H = H0 - 0.57 Q^2.
    const long double curve = s.ShutoffHead - 0.57L * q * q;
    if (!Near(h, curve, kCurveUlps, std::max<long double>(s.ShutoffHead, std::fabs(h)))) {
      broken += "the pump point is off the pump curve; ";
    }

    // Flows are conserved at every junction, and all of the pump's flow enters the main.
    if (s.SegmentFlow[1] != s.TotalFlow) broken += "the main does not carry the pump's flow; ";
    for (int k = 1; k <= kCircuitCount; ++k) {
      const long double rest = k < kCircuitCount ? s.SegmentFlow[k + 1] : 0.0L;
      if (!Near(s.SegmentFlow[k], s.CircuitFlow[k] + rest, kFlowUlps, s.SegmentFlow[k])) {
        broken += "flow is lost at junction " + std::to_string(k) + "; ";
      }
    }

    // Along every path from the pump back to it the drops add up to the pump head: the main
    // valve, the main's segments up to junction k, then branch k. Each segment's flow is
    // what the one before it leaves after its circuit, so it carries the rounding of every
    // segment before it (a few ulps of the larger flow each time); the drops may differ
    // from the head by what those flow errors give, beyond the ulps of the head itself.
    long double drop = static_cast<long double>(s.ValveResistance[0]) * q * q;
    long double flowError = 0;  // bound on the error of the segment's flow
    long double dropError = 0;  // bound on the error of the drops so far
    for (int k = 1; k <= kCircuitCount; ++k) {
      const long double segment = s.SegmentFlow[k];
      flowError += 2 * Ulp(segment);
      drop += s.PipeResistance[k] * segment * segment;
      dropError += 2 * s.PipeResistance[k] * segment * flowError;
      const long double flow = s.CircuitFlow[k];
      const long double branch = static_cast<long double>(s.BranchResistance[k]) * flow * flow;
      const long double share = segment > 0 ? flow / segment : 1;
      const long double branchError = 2 * s.BranchResistance[k] * flow * (share * flowError + 2 * Ulp(flow));
      if (std::fabs(drop + branch - h) > kHeadUlps * Ulp(h) + dropError + branchError) {
        broken += "the drops through circuit " + std::to_string(k) + " do not add up to the pump head (" +
                  std::to_string(Ulps(drop + branch, h, h)) + " ulps); ";
      }
      const long double series = static_cast<long double>(s.CircuitResistance[k]) + s.ValveResistance[k];
      if (!Near(s.BranchResistance[k], series, 1, s.BranchResistance[k])) {
        broken += "branch " + std::to_string(k) + " is not its circuit in series with its valve; ";
      }
    }

    // Each room holds the temperature at which its radiator gives what the room loses:
    // K (80 - T) = 0.598/9 (T + 15), with K the radiator's effective conductance at its flow.
    for (int k = 1; k <= kCircuitCount; ++k) {
      const long double water = s.CircuitFlow[k] * (4.186L / 36.0L);                      // kW/K
      const long double radiator = (4.186L / 90.0L) * water / (water + 4.186L / 180.0L);  // kW/K
      const long double room = 0.598L / 9.0L;                                             // kW/K
      if (!Near(s.RadiatorConductanceRatio[k], radiator / room, kThermalUlps, s.RadiatorConductanceRatio[k])) {
        broken += "radiator " + std::to_string(k) + " has the wrong conductance for its flow; ";
      }
      const long double t = s.RoomTemperature[k];
      const long double given = s.RadiatorConductanceRatio[k] * (80.0L - t);
      if (!Near(given, t + 15.0L, kThermalUlps, 80.0L * s.RadiatorConductanceRatio[k] + 15.0L)) {
        broken += "room " + std::to_string(k) + " is not in heat balance; ";
      }
    }

    // Power: head (kPa to Pa) times flow (100 l/h units to m3/s).
    if (!Near(s.PumpPower, h * 1000.0L * q / 36000.0L, kPowerUlps, s.PumpPower)) broken += "the power is wrong; ";
    return broken;
  }

  // The result labels show the fields: each text, read back, lies within the rounding of
  // its digits (5 significant, and the decimals the label has) of the value it stands for.
  static std::string CheckShown(const NetworkState& s, const WindowSeam& window) {
    std::string broken;
    const auto shows = [&](std::string_view label, long double value, int decimals) {
      std::string text = window.LabelText(label);
      text.resize(std::min(text.size(), text.find(' ')));
      long double shown = 0;
      try {
        shown = ParseDecimal(text);
      } catch (const ConversionError&) {
        broken += std::string(label) + " is not a number; ";
        return;
      }
      const long double rounding = 0.5L * std::pow(10.0L, -decimals) + 5e-5L * std::fabs(value);
      if (!(std::fabs(shown - value) <= rounding * (1 + 1e-12L))) {
        broken +=
            std::string(label) + " shows " + window.LabelText(label) + " for " + std::to_string(double(value)) + "; ";
      }
    };
    shows(labels::kTotalFlow, s.TotalFlow * 100.0L, 0);
    for (int k = 1; k <= kCircuitCount; ++k) {
      shows(labels::kCircuitFlow[k], s.CircuitFlow[k] * 100.0L, 0);
      shows(labels::kPercentage[k], s.CircuitFlow[k] * 100.0L / s.DesiredFlow[k], 0);
      shows(labels::kRoomTemperature[k], s.RoomTemperature[k], 1);
    }
    shows(labels::kShutoffHead, s.ShutoffHead, 0);
    shows(labels::kPumpHead, s.PumpHead, 0);
    shows(labels::kPumpPower, s.PumpPower, 0);
    return broken;
  }

  // One unit in the last place of a double of magnitude `scale`.
  static long double Ulp(long double scale) {
    const double magnitude = std::fabs(static_cast<double>(scale));
    return std::max(std::nextafter(magnitude, INFINITY) - magnitude, 4.9e-324);
  }

  // How many units in the last place of a double of magnitude `scale` a and b are apart.
  static double Ulps(long double a, long double b, long double scale) {
    return static_cast<double>(std::fabs(a - b) / Ulp(scale));
  }

  // Within `ulps` units in the last place of a double of magnitude `scale`.
  static bool Near(long double a, long double b, double ulps, long double scale) { return Ulps(a, b, scale) <= ulps; }
};

}  // namespace ormelage::testing
