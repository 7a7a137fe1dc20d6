// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "extended/extended.h"
#include "model/network_state.h"

namespace ormelage {

// A differential-pressure meter on the test points of a balancing valve, as a fitter uses
// one on site: it reads the pressure drop across the valve, and from that reading and the
// valve's characteristic at its opening it gives the flow through the valve. Every reading
// is a pure function of the network state: no random error, and reading changes nothing.

// The pressure drop across valve k (0..5) in kPa, from the model's own valve resistance and
// the flow through it (the pump's flow for the main valve): R·Q², in extended precision.
Extended ValvePressureDrop(const NetworkState& state, int valve);

// Below this the meter cannot read: it shows « trop faible ».
inline constexpr Extended kMeterSmallestReadingKpa = ExtendedConstant(0x3FFD, 0x999999999999999Au);  // 0.3
// The meter shows the pressure drop to 0,1 kPa and the flow to 1 l/h.
inline constexpr int kMeterPressureDecimals = 1;

struct MeterReading {
  bool readable = false;
  Extended pressureDrop = 0;  // kPa, as shown: rounded to 0,1
  Extended flow = 0;          // l/h, from the shown reading and the characteristic
};

// What the meter reads on valve k. The flow is the characteristic's coefficient at the
// valve's opening times the square root of the reading as shown, so that a student who
// computes it by hand from the printed characteristic finds the meter's answer.
MeterReading ReadMeter(const NetworkState& state, int valve);

// The meter's two displays: « 8,8 kPa » or « trop faible »; « 171 l/h » or « — ».
std::string PressureDropText(const MeterReading& reading);
std::string MeterFlowText(const MeterReading& reading);

// The valves' characteristic, the same for all six: the flow coefficient Kv at every
// opening a valve can take, from closed to fully open, in the model's steps.
struct CharacteristicRow {
  Extended opening;      // turns
  Extended coefficient;  // Kv: l/h ÷ 100 per √kPa, m³/h per √bar
};
std::vector<CharacteristicRow> ValveCharacteristic();
// A coefficient as the characteristic prints it: four decimals.
std::string CoefficientText(Extended coefficient);

}  // namespace ormelage
