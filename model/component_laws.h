// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "model/network_state.h"

namespace ormelage {

// Constants of the valve law, the same for all six valves.
inline constexpr long double kValveFullOpening = 4.0L;  // turns
inline constexpr long double kValveFullOpenCoefficient = 0.57735L;
inline constexpr long double kValveShapeRatio = 143.0L / 357.0L;
inline constexpr long double kValveOpeningFactor = 214.0L / 357.0L;  // 1 - shape ratio
inline constexpr long double kValveLeakCoefficient = 1.0L / 1e10L;   // a closed valve still leaks

// Resistance settings of circuits 1..5 as whole numbers; slot 0 unused.
using CircuitSettings = std::array<std::int32_t, kCircuitCount + 1>;

// Stores the settings as CircuitResistance[1..5] and sets every pipe segment to 1.0.
void ComputeCircuitResistances(NetworkState& state, const CircuitSettings& settings);

// A valve's flow coefficient at an opening, in extended precision: flow units (100 l/h) per
// square root of a kPa, which is also the Kv of real valves in m³/h per square root of a bar.
long double ValveFlowCoefficientAt(long double opening);

// From ValveOpening[0..5]: ValveFlowCoefficient[0..5], then ValveResistance[0..5].
void ComputeValveResistances(NetworkState& state);

}  // namespace ormelage
