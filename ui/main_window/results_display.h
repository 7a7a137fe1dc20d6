// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/network_state.h"
#include "model/window_seam.h"

namespace ormelage {

// Writes the nineteen result labels from the state, one after the other: flows, percentages,
// room temperatures, then the pump's heads and power. A fault (a desired flow of zero) ends
// it at that label; the labels written before keep their new texts.
void RefreshDisplay(const NetworkState& state, WindowSeam& window);

}  // namespace ormelage
