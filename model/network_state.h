// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace ormelage {

// Valves are numbered 0..5 (0 is the main valve beside the pump, k sits in circuit k).
inline constexpr int kValveCount = 6;
// Circuits and pipe segments of the main are numbered 1..5 from the pump outward.
inline constexpr int kCircuitCount = 5;

// Valve arrays are indexed 0..5 directly.
using ValveArray = std::array<double, kValveCount>;
// Circuit and segment arrays are indexed 1..5 as the network is numbered; slot 0 is
// never read or written, so that the code reads like the network it describes.
using CircuitArray = std::array<double, kCircuitCount + 1>;

// The one record of every quantity of the network model. Units: flow in units of 100 l/h,
// head in kPa, resistance in kPa per (flow unit)^2, openings in turns, temperatures in
// degrees C, power in W. Every field is a double except ShutoffHead; the formulas that fill
// them run in extended precision and round to double only when they store a field.
struct NetworkState {
  CircuitArray DesiredFlow{};               // flow wanted in circuit k
  std::int32_t ShutoffHead = 0;             // pump head at zero flow
  double PumpHead = 0;                      // pump head at the operating point
  CircuitArray RadiatorConductanceRatio{};  // radiator k's effective conductance / room loss
  CircuitArray RoomTemperature{};           // temperature radiator k holds in its room
  double PumpPower = 0;                     // hydraulic power of the pump
  ValveArray ValveOpening{};                // opening of valve k, 0.00..4.00 turns
  ValveArray ValveFlowCoefficient{};        // flow coefficient of valve k at its opening
  ValveArray ValveResistance{};             // resistance of valve k
  CircuitArray CircuitResistance{};         // resistance setting of circuit k (whole number)
  CircuitArray PipeResistance{};            // resistance of pipe segment j (always 1.0)
  CircuitArray BranchResistance{};          // circuit k with its valve
  CircuitArray CircuitFlow{};               // flow in circuit k
  double NetworkResistance = 0;             // the whole network as the pump sees it
  CircuitArray LadderResistance{};          // everything from junction k onwards
  double TotalFlow = 0;                     // pump flow at the operating point
  CircuitArray SegmentFlow{};               // flow through pipe segment j

  friend bool operator==(const NetworkState&, const NetworkState&) = default;
};

}  // namespace ormelage
