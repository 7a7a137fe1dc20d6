// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "model/network_state.h"
#include "model/window_seam.h"
#include "ui/exercise/exercise_file.h"

namespace ormelage {

// A valve's opening label, from the opening in hundredths of a turn: "3,95".
std::string ValveOpeningText(int hundredths);

// A flow as the teacher would type it: its shortest decimal form, with a comma.
std::string TypedFlow(double litresPerHour);

// A desired flow typed in l/h: read, stored in the model, and written back to its label as
// the window shows it. The one routine for the input box and for an exercise file.
void StoreDesiredFlow(NetworkState& state, WindowSeam& window, int circuit, const std::string& typed);

// What an exercise sets through the labels of record and the model's own inputs, as the
// teacher's typing and the start-up initialisation set them: the resistance settings, the
// desired flows (read back from their typed texts), the pump's head at zero flow (`head`)
// and the opening labels. Writes into any window: the real one, or a detached copy on which
// the exercise is tried first. The spinners and speed buttons are the window's business.
// Throws as the typing would (ConversionError, FloatingPointError).
void WriteExerciseInputs(const Exercise& exercise, std::int32_t head, NetworkState& state, WindowSeam& window);

}  // namespace ormelage
