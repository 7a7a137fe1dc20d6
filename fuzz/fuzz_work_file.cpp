// SPDX-License-Identifier: GPL-3.0-or-later
// A student's work file of any content: never a crash, and never half a work: an exercise, a
// work whose every state holds what the window's controls accept, or a French refusal naming
// the file. Reading and recomputing leave no floating-point fault behind, and an accepted
// work writes and reads back the same.
#include <cfenv>
#include <cstdint>
#include <cstdlib>

#include "settings/work_file.h"
#include "ui/main_window/control_ranges.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  std::feclearexcept(FE_ALL_EXCEPT);
  const ormelage::WorkReading read = ormelage::ParseExerciseOrWork(json, QStringLiteral("f.ormelage"));
  if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0) std::abort();
  if (static_cast<int>(read.work.has_value()) + static_cast<int>(read.exercise.has_value()) +
          static_cast<int>(!read.error.isEmpty()) !=
      1) {
    std::abort();
  }
  if (!read.error.isEmpty() && !read.error.contains(QStringLiteral("f.ormelage"))) std::abort();
  if (!read.work) return 0;
  const ormelage::Work& work = *read.work;
  if (work.states.empty() || work.history.size() + 1 != work.states.size() || work.current < 0 ||
      static_cast<std::size_t>(work.current) >= work.states.size() || work.student.name.trimmed().isEmpty()) {
    std::abort();
  }
  for (const ormelage::WorkState& state : work.states) {
    for (const int valve : state.valves) {
      if (valve < ormelage::controls::kValveClosed || valve > ormelage::controls::kValveFullyOpen) std::abort();
    }
    if (state.speed < 0 || state.speed > 4 || state.pumpHeadPosition < 1 || state.pumpHeadPosition > 500) std::abort();
    const ormelage::RecomputedState recomputed = ormelage::RecomputeState(state);
    if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0) std::abort();
    if (recomputed.texts.size() != 35) std::abort();
  }
  const ormelage::WorkReading again = ormelage::ParseExerciseOrWork(ormelage::WriteWork(work), QStringLiteral("g"));
  if (!again.work || again.work->states != work.states || again.work->history != work.history ||
      again.work->current != work.current || again.work->student != work.student ||
      again.work->steps.size() != work.steps.size() || again.work->seconds != work.seconds) {
    std::abort();
  }
  return 0;
}
