// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"
#include "model/network_state.h"

namespace ormelage {

// The pump curve is head = ShutoffHead - 0.57 * flow^2.
inline constexpr Extended kPumpCurveCoefficient = ExtendedConstant(0x3FFE, 0x91EB851EB851EB85u);  // 0.57

// The radiator law's constants, each the extended value of its decimal expression.
inline constexpr Extended kRadiatorConductance = ExtendedConstant(0x3FFA, 0xBE826F51F72BBC76u);      // 4.186 / 90 kW/K
inline constexpr Extended kHalfRadiatorConductance = ExtendedConstant(0x3FF9, 0xBE826F51F72BBC76u);  // 4.186 / 180
// 0.598 / 9 kW/K, room to outdoors
inline constexpr Extended kRoomLossConductance = ExtendedConstant(0x3FFB, 0x8814065F1E43CFC2u);
inline constexpr Extended kMassFlowPerUnit = ExtendedConstant(0x3FF9, 0xE38E38E38E38E38Eu);  // 1 / 36 kg/s per 100 l/h
inline constexpr Extended kWaterHeatCapacity = ExtendedConstant(0x4001, 0x85F3B645A1CAC083u);  // 4.186 kJ/(kg K)
inline constexpr Extended kSupplyTemperature = 80;
inline constexpr Extended kOutdoorTemperature = 15;  // below zero: subtracted below
inline constexpr Extended kPascalPerKilopascal = 1000;
inline constexpr Extended kFlowUnitsPerCubicMetrePerSecond = 36000;

// Folds circuits and pipe segments, from the far end of the main back to the pump, into
// BranchResistance, LadderResistance and NetworkResistance.
void ReduceNetwork(NetworkState& state);

// Meets the pump curve with the network curve, splits the pump flow into the circuits and
// derives every room temperature and the pump power.
void SolveOperatingPoint(NetworkState& state);

// The radiator law, one circuit at a time: the ratio of radiator k's effective conductance
// to its room's heat loss at circuit flow `circuitFlow`, and the room temperature that ratio
// holds. SolveOperatingPoint stores the ratio as a double before taking the temperature.
Extended RadiatorConductanceRatioAt(Extended circuitFlow);
Extended RoomTemperatureAt(Extended conductanceRatio);

}  // namespace ormelage
