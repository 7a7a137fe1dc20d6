// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "extended/extended.h"
#include "model/network_state.h"

namespace ormelage {

// The pump curve is head = ShutoffHead - 0.57 * flow^2.
inline constexpr Extended kPumpCurveCoefficient = ExtendedConstant(0x3FFE, 0x91EB851EB851EB85u);  // 0.57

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
