// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "extended/extended.h"
#include "model/network_state.h"

namespace ormelage {

// What the correction needs of the main window: the valve spinners and their labels, the
// pump-head spinner and the recompute cycle. Positions set here run no spinner handler.
class CorrectionSeam {
 public:
  virtual ~CorrectionSeam() = default;
  virtual void SetValvePosition(int valve, int position) = 0;
  virtual void SetOpeningText(int valve, const std::string& text) = 0;
  // Sets the pump-head spinner and returns the position it holds afterwards.
  virtual int SetPumpHeadPosition(int position) = 0;
  virtual void Recompute() = 0;
};

// The valve law turned round: opening = full opening / (slope x sqrt(resistance) + offset).
// The slope is the product of the law's coefficient and shape ratio, rounded once.
inline constexpr Extended kInverseSlope = ExtendedConstant(0x3FFC, 0xECD0531AA344C49Eu);

// The opening, in turns, at which the valve law gives the resistance r (the leak left out).
Extended InverseValveLaw(Extended resistance);

// Balances the network for the desired flows around its index circuit: every valve takes
// 3 kPa plus what the index circuit needs more than its own circuit; then the pump gets the
// head the whole network needs at the total desired flow. Expects the state as the reset
// leaves it (every valve fully open, freshly recomputed). Recomputes twice.
void ApplyCorrection(NetworkState& state, CorrectionSeam& window);

}  // namespace ormelage
