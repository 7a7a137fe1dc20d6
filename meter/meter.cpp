// SPDX-License-Identifier: GPL-3.0-or-later
#include "meter/meter.h"

#include "model/component_laws.h"
#include "model/floating_point.h"
#include "ui/main_window/control_ranges.h"
#include "ui/main_window/input_operations.h"
#include "ui/main_window/number_text.h"

namespace ormelage {
namespace {

constexpr Extended kLitresPerHour = 100;  // per flow unit
// Enough digits for any reading: the decimals decide.
constexpr int kAllDigits = 18;

}  // namespace

Extended ValvePressureDrop(const NetworkState& state, int valve) {
  const Extended flow = valve == 0 ? state.TotalFlow : state.CircuitFlow[valve];
  return Checked(Extended(state.ValveResistance[valve]) * (flow * flow));
}

MeterReading ReadMeter(const NetworkState& state, int valve) {
  const Extended drop = ValvePressureDrop(state, valve);
  MeterReading reading;
  // What the display shows, and the flow from that: the meter's rounding is its display's.
  reading.pressureDrop = ParseDecimal(FormatFixed(drop, kAllDigits, kMeterPressureDecimals));
  reading.readable = reading.pressureDrop >= kMeterSmallestReadingKpa;
  if (reading.readable) {
    reading.flow = Checked(state.ValveFlowCoefficient[valve] * Sqrt(reading.pressureDrop) * kLitresPerHour);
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
    const Extended opening = StoreDouble(ParseDecimal(ValveOpeningText(position)));
    rows.push_back({opening, StoreDouble(ValveFlowCoefficientAt(opening))});
  }
  return rows;
}

std::string CoefficientText(Extended coefficient) { return FormatFixed(coefficient, kAllDigits, 4); }

}  // namespace ormelage
