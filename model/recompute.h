// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/network_state.h"
#include "model/window_seam.h"

namespace ormelage {

// Takes the valve openings and the desired flows from the texts the main window shows;
// each field is stored as soon as its text is read.
void ReadInputsFromDisplay(NetworkState& state, const WindowSeam& window);

// The one entry point of the model: reads the inputs of record from the labels, recomputes
// everything from scratch, writes every result label and repaints the pump curve if shown.
// A ConversionError or FloatingPointError ends it where it arises; what was stored or
// written before stays, the rest keeps its previous value.
void Recompute(NetworkState& state, WindowSeam& window);

}  // namespace ormelage
