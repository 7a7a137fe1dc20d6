// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace ormelage::controls {

// The ranges and steps of the exercise window's spinners and the heads of the fixed pump
// speeds: the layout makes the controls with them, the handlers and the correction keep to
// them and the accessibility texts describe them.

// Valve spinners: positions in hundredths of a turn.
inline constexpr int kValvePositionsPerTurn = 100;
inline constexpr int kValveClosed = 0;
inline constexpr int kValveFullyOpen = 400;  // 4 turns
inline constexpr int kValveStep = 5;

// Resistance spinners: the circuit's setting itself.
inline constexpr int kResistanceMinimum = 1;
inline constexpr int kResistanceMaximum = 100;
inline constexpr int kResistanceStep = 1;
inline constexpr int kResistanceAtStart = 1;

// The pump-head spinner, in kPa.
inline constexpr int kPumpHeadMinimum = 1;
inline constexpr int kPumpHeadMaximum = 500;
inline constexpr int kPumpHeadStep = 1;
inline constexpr int kPumpHeadAtStart = 100;

// The heads at zero flow of "Vitesse 1" to "Vitesse 3", in kPa; slot 0 unused.
inline constexpr std::array<std::int32_t, 4> kSpeedHead{0, 100, 200, 500};

}  // namespace ormelage::controls
