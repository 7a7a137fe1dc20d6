// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "extended/extended.h"
#include "model/network_state.h"

namespace ormelage {

// Constants of the valve law, the same for all six valves, as extended values.
inline constexpr Extended kValveFullOpening = 4;                                                      // turns
inline constexpr Extended kValveFullOpenCoefficient = ExtendedConstant(0x3FFE, 0x93CD35A858793DD9u);  // 0.57735
inline constexpr Extended kValveShapeRatio = ExtendedConstant(0x3FFD, 0xCD163ACD163ACD16u);           // 143 / 357
inline constexpr Extended kValveOpeningFactor = ExtendedConstant(0x3FFE, 0x9974E29974E29975u);  // 214 / 357 = 1 - shape
// A closed valve still leaks: 1 / 1E10.
inline constexpr Extended kValveLeakCoefficient = ExtendedConstant(0x3FDD, 0xDBE6FECEBDEDD5BFu);

// Resistance settings of circuits 1..5 as whole numbers; slot 0 unused.
using CircuitSettings = std::array<std::int32_t, kCircuitCount + 1>;

// Stores the settings as CircuitResistance[1..5] and sets every pipe segment to 1.0.
void ComputeCircuitResistances(NetworkState& state, const CircuitSettings& settings);

// A valve's flow coefficient at an opening, in extended precision: flow units (100 l/h) per
// square root of a kPa, which is also the Kv of real valves in m³/h per square root of a bar.
Extended ValveFlowCoefficientAt(Extended opening);

// From ValveOpening[0..5]: ValveFlowCoefficient[0..5], then ValveResistance[0..5].
void ComputeValveResistances(NetworkState& state);

}  // namespace ormelage
