// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "model/network_state.h"
#include "model/window_seam.h"
#include "settings/exercise_file.h"
#include "ui/main_window/results_table.h"

namespace ormelage {

// Whether the results on screen reach an exercise's target. Judged on the result labels'
// own texts (the numbers the student sees), so that the window and the report always agree.
struct Verdict {
  std::array<bool, kCircuitCount + 1> circuit{};  // circuits 1..5: the percentage within the tolerance
  std::optional<bool> shutoffHead;                // with a largest head: at most it
  std::optional<bool> power;                      // with a largest power: at most it
  bool passed = false;                            // all of them
};

Verdict Judge(const Exercise::Target& target, const WindowSeam& window);

// The number a result label shows, without its unit and spaces ("  98 %" gives "98",
// "30 Watts" gives "30"), as the window writes it: decimal comma, no thousands separator.
std::string ShownNumber(std::string text);

// The verdict in words, for the window's status line, a screen reader and the report:
// "Cible de 90 à 110 % : circuit 1 dans la cible (98 %), circuit 2 hors cible (121 %), … ;
// équilibrage réussi."
// In a measuring exercise the words leave the percentages out.
QString VerdictWords(const Exercise::Target& target, const Verdict& verdict, const WindowSeam& window,
                     CircuitFlows flows = CircuitFlows::Shown);
// The same, short, with marks that do not rely on colour: "Cible 90–110 % : 1 ✔ 2 ✘ … — hors cible".
QString VerdictMarks(const Exercise::Target& target, const Verdict& verdict);

}  // namespace ormelage
