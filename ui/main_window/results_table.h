// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/window_seam.h"

namespace ormelage {

// The results as the window shows them, as a small tab-separated table with the decimal
// comma, ready to paste into a spreadsheet: one row per circuit (opening, desired flow,
// flow, percentage, room temperature), then the main valve and the pump. In a measuring
// exercise the circuits' flows and percentages are left out: they are the student's to measure.
enum class CircuitFlows { Shown, Measured };
std::string ResultsTable(const WindowSeam& window, CircuitFlows flows);

}  // namespace ormelage
