// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/exercise_inputs.h"

#include <QLocale>
#include <QString>

#include "ui/main_window/control_ranges.h"

namespace ormelage {

// Formats with 'g' at FloatingPointShortest, which gives the fewest digits that still read back as
// the same double, then swaps the decimal point for a comma: 150.5 becomes "150,5".
std::string TypedFlow(double litresPerHour) {
  return QString::number(litresPerHour, 'g', QLocale::FloatingPointShortest).replace(u'.', u',').toStdString();
}

// Each of the five circuits first gets its resistance setting, then its desired flow as typed
// text. A file without openings leaves every label at controls::kValveFullyOpen.
void WriteExerciseInputs(const Exercise& exercise, std::int32_t head, InputOperations& inputs) {
  for (int k = 1; k <= kCircuitCount; ++k) inputs.SetResistance(k, exercise.resistance[k]);
  for (int k = 1; k <= kCircuitCount; ++k) inputs.SetDesiredFlow(k, TypedFlow(exercise.desiredFlow[k]));
  // The start-up initialisation, with the file's openings.
  inputs.SetPumpHead(head);
  for (int k = 0; k < kValveCount; ++k) {
    inputs.SetValveOpeningText(
        k, ValveOpeningText(exercise.openings ? (*exercise.openings)[k] : controls::kValveFullyOpen));
  }
}

}  // namespace ormelage
