// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "settings/exercise_file.h"
#include "ui/main_window/input_operations.h"

namespace ormelage {

// A flow as the teacher would type it: its shortest decimal form, with a comma.
std::string TypedFlow(double litresPerHour);

// What an exercise sets through the operations on the inputs of record, as the teacher's
// typing and the start-up initialisation set them: the resistance settings, the desired
// flows (read back from their typed texts), the pump's head at zero flow (`head`) and the
// opening labels. Writes into any window: the real one, or a detached copy on which the
// exercise is tried first. The spinners and speed buttons are the window's business.
// Throws as the typing would (ConversionError, FloatingPointError).
void WriteExerciseInputs(const Exercise& exercise, std::int32_t head, InputOperations& inputs);

}  // namespace ormelage
