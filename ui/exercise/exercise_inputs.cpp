// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exercise/exercise_inputs.h"

#include <QLocale>
#include <QString>

#include "model/floating_point.h"
#include "ui/main_window/control_ranges.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/number_text.h"

namespace ormelage {

std::string ValveOpeningText(int hundredths) {
  // The division is done in long double. With 100 positions a turn, 395 becomes "3,95".
  return FormatFixed(hundredths / static_cast<long double>(controls::kValvePositionsPerTurn), 3, 2);
}

std::string TypedFlow(double litresPerHour) {
  // The shortest decimal that reads back to the same double, with the point made a comma: 12.5
  // gives "12,5".
  return QString::number(litresPerHour, 'g', QLocale::FloatingPointShortest).replace(u'.', u',').toStdString();
}

void StoreDesiredFlow(NetworkState& state, WindowSeam& window, int circuit, const std::string& typed) {
  const long double value = ParseDecimal(typed);
  // The model keeps the typed value divided by 100. The label is then written from the stored
  // value times 100, so it shows what the model actually holds.
  state.DesiredFlow[circuit] = StoreDouble(value / 100.0L);
  window.SetLabelText(labels::kDesiredFlow[circuit], FormatShortest(state.DesiredFlow[circuit] * 100.0L));
}

void WriteExerciseInputs(const Exercise& exercise, std::int32_t head, NetworkState& state, WindowSeam& window) {
  for (int k = 1; k <= kCircuitCount; ++k) {
    window.SetLabelText(labels::kCircuitSetting[k], FormatInteger(exercise.resistance[k]));
  }
  // Flows go through their typed text and StoreDesiredFlow, so the model gets what typing the same
  // number would give it.
  for (int k = 1; k <= kCircuitCount; ++k) StoreDesiredFlow(state, window, k, TypedFlow(exercise.desiredFlow[k]));
  // The start-up initialisation, with the file's openings.
  state.ShutoffHead = head;
  for (int k = 0; k < kValveCount; ++k) {
    window.SetLabelText(labels::kValveOpening[k],
                        ValveOpeningText(exercise.openings ? (*exercise.openings)[k] : controls::kValveFullyOpen));
  }
}

}  // namespace ormelage
