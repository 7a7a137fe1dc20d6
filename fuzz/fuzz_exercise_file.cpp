// SPDX-License-Identifier: GPL-3.0-or-later
// An exercise file of any content: never a crash, and never half an exercise: either every
// field is within what the window's controls accept, or a French refusal naming the file.
// Reading leaves no floating-point fault behind (the parser's arithmetic is its own), and an
// accepted exercise applied to a copy of the window either holds exactly its values or is
// refused as a whole with a French error, as the program tries it before touching its window.
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "fake_window.h"
#include "model/errors.h"
#include "model/floating_point.h"
#include "model/recompute.h"
#include "settings/exercise_file.h"
#include "settings/exercise_inputs.h"
#include "ui/main_window/number_text.h"

namespace {

bool Within(const std::array<int, 6>& values, int low, int high) {
  for (const int value : values) {
    if (value < low || value > high) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  std::feclearexcept(FE_ALL_EXCEPT);
  const ormelage::ExerciseReading read = ormelage::ParseExercise(json, QStringLiteral("f.ormelage"));
  if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0) std::abort();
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
  if (e.fixedHead && (*e.fixedHead < 1 || *e.fixedHead > 500)) std::abort();
  if (e.openings && !Within(*e.openings, 0, ormelage::kExerciseOpeningLimit)) std::abort();
  if (e.positions && (!e.openings || !Within(*e.positions, 0, 400))) std::abort();
  if (e.title.size() > ormelage::kExerciseTitleLimit || !ormelage::TitleControlCharacter(e.title).isEmpty()) {
    std::abort();
  }

  // What is read writes and reads back the same.
  const ormelage::ExerciseReading again = ormelage::ParseExercise(ormelage::WriteExercise(e), QStringLiteral("g"));
  if (!again.exercise || again.exercise->resistance != e.resistance || again.exercise->openings != e.openings ||
      again.exercise->positions != e.positions || again.exercise->fixedHead != e.fixedHead ||
      again.exercise->desiredFlow != e.desiredFlow || again.exercise->title != e.title) {
    std::abort();
  }

  // Applied to a copy of the window: all of it, or an error and nothing to keep.
  ormelage::testing::FakeWindow window;
  window.recordWrites = false;
  ormelage::NetworkState state{};
  ormelage::ResetFloatingPointFaults();
  try {
    ormelage::SeamInputs inputs(state, window);
    ormelage::WriteExerciseInputs(e, e.variableHead, inputs);
    ormelage::Recompute(state, window);
  } catch (const ormelage::Error&) {
    return 0;
  }
  for (int k = 1; k <= 5; ++k) {
    if (ormelage::ParseInteger(window[ormelage::labels::kCircuitSetting[k]]) != e.resistance[k]) std::abort();
  }
  if (e.openings) {
    for (int k = 0; k <= 5; ++k) {
      if (window[ormelage::labels::kValveOpening[k]] != ormelage::ValveOpeningText((*e.openings)[k])) std::abort();
    }
  }
  return 0;
}
