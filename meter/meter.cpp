// SPDX-License-Identifier: GPL-3.0-or-later
#include "meter/meter.h"

#include <cmath>

#include "model/component_laws.h"
#include "model/floating_point.h"
#include "ui/main_window/control_ranges.h"
#include "ui/main_window/input_operations.h"
#include "ui/main_window/number_text.h"

namespace ormelage {
namespace {

constexpr long double kLitresPerHour = 100.0L;  // per flow unit
// Enough digits for any reading: the decimals decide.
constexpr int kAllDigits = 18;

}  // namespace

long double ValvePressureDrop(const NetworkState& state, int valve) {
  const long double flow = valve == 0 ? state.TotalFlow : state.CircuitFlow[valve];
  return Checked(static_cast<long double>(state.ValveResistance[valve]) * (flow * flow));
}

MeterReading ReadMeter(const NetworkState& state, int valve) {
  const long double drop = ValvePressureDrop(state, valve);
  MeterReading reading;
  // What the display shows, and the flow from that: the meter's rounding is its display's.
  reading.pressureDrop = ParseDecimal(FormatFixed(drop, kAllDigits, kMeterPressureDecimals));
  reading.readable = reading.pressureDrop >= kMeterSmallestReadingKpa;
  if (reading.readable) {
    reading.flow = Checked(state.ValveFlowCoefficient[valve] * std::sqrt(reading.pressureDrop) * kLitresPerHour);
  }
  return reading;
}

std::string PressureDropText(const MeterReading& reading) {
  if (!reading.readable) return "trop faible";
  return FormatFixed(reading.pressureDrop, kAllDigits, kMeterPressureDecimals) + " kPa";
}

std::string MeterFlowText(const MeterReading& reading) {
  if (!reading.readable) return "\u2014";
  return FormatFixed(reading.flow, kAllDigits, 0) + " l/h";
}

std::vector<CharacteristicRow> ValveCharacteristic() {
  using namespace controls;
  std::vector<CharacteristicRow> rows;
  for (int position = kValveClosed; position <= kValveFullyOpen; position += kValveStep) {
    // The opening as the window shows it and the model reads it back.
    const long double opening = StoreDouble(ParseDecimal(ValveOpeningText(position)));
    rows.push_back({opening, StoreDouble(ValveFlowCoefficientAt(opening))});
  }
  return rows;
}

std::string CoefficientText(long double coefficient) { return FormatFixed(coefficient, kAllDigits, 4); }

}  // namespace ormelage
