// SPDX-License-Identifier: GPL-3.0-or-later
// An exercise file of any content: never a crash, and never half an exercise: either every
// field is within what the window's controls accept, or a French refusal naming the file.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "ui/exercise/exercise_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const ormelage::ExerciseReading read = ormelage::ParseExercise(json, QStringLiteral("f.ormelage"));
  if (read.exercise.has_value() == !read.error.isEmpty()) std::abort();
  if (!read.exercise) {
    if (!read.error.contains(QStringLiteral("f.ormelage"))) std::abort();
    return 0;
  }
  const ormelage::Exercise& e = *read.exercise;
  for (int k = 1; k <= 5; ++k) {
    if (e.resistance[k] < 1 || e.resistance[k] > 100) std::abort();
    if (!(std::isfinite(e.desiredFlow[k]) && e.desiredFlow[k] > 0)) std::abort();
  }
  if (e.variableHead < 1 || e.variableHead > 500) std::abort();
  if (e.openings) {
    for (const int position : *e.openings) {
      if (position < 0 || position > 400 || position % 5 != 0) std::abort();
    }
  }
  // What is read writes and reads back the same.
  const ormelage::ExerciseReading again = ormelage::ParseExercise(ormelage::WriteExercise(e), QStringLiteral("g"));
  if (!again.exercise || again.exercise->resistance != e.resistance || again.exercise->openings != e.openings) {
    std::abort();
  }
  return 0;
}
