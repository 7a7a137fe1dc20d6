// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Students' works made without a window, for the class summary's tests and benchmark: the
// exercise of five identical circuits with a variable pump, a target, and the valves set
// as given, every result the program's own.

#include <QDateTime>
#include <QFile>

#include "settings/work_file.h"
#include "ui/main_window/control_ranges.h"
#include "ui/main_window/input_operations.h"
#include "ui/main_window/label_names.h"

namespace ormelage::testing {

inline Exercise TargetExercise(double tolerance = 10) {
  Exercise exercise;
  exercise.title = QStringLiteral("Cinq circuits identiques");
  exercise.statement = QStringLiteral("Équilibrez le réseau à 10 % près.");
  for (int k = 1; k <= kCircuitCount; ++k) {
    exercise.resistance[k] = 1;
    exercise.desiredFlow[k] = 100;
  }
  exercise.pump = Exercise::Pump::Variable;
  exercise.variableHead = 150;
  exercise.target = Exercise::Target{tolerance, {}, {}};
  return exercise;
}

// The state with the results the program computes from its inputs.
inline WorkState WithResults(WorkState state) {
  const RecomputedState computed = RecomputeState(state);
  for (std::size_t i = 0; i < labels::kResults.size(); ++i) {
    state.results[i] = QString::fromStdString(computed.texts.at(std::string(labels::kResults[i])));
  }
  return state;
}

// A state with the valves at `openings` (hundredths of a turn) and the pump head `head`; its
// results computed as the window computes them.
inline WorkState ComputedState(const Exercise& exercise, const std::array<int, kValveCount>& openings, int head = 150) {
  WorkState state;
  for (int k = 0; k < kValveCount; ++k) {
    state.openings[k] = QString::fromStdString(ValveOpeningText(openings[k]));
    state.valves[k] = openings[k];
  }
  for (int k = 1; k <= kCircuitCount; ++k) {
    state.settings[k] = QString::number(exercise.resistance[k]);
    state.resistances[k] = exercise.resistance[k];
    state.desiredFlows[k] = QString::number(exercise.desiredFlow[k]);
  }
  state.speed = 4;  // Variable
  state.pumpHeadPosition = head;
  state.pumpHeadUsable = true;
  state.shutoffHead = head;
  return WithResults(state);
}

// Openings with which the five circuits of TargetExercise get 90 to 110 % at a head of 150 kPa.
inline constexpr std::array<int, kValveCount> kBalanced{400, 205, 250, 305, 350, 365};
inline constexpr std::array<int, kValveCount> kFullyOpen{400, 400, 400, 400, 400, 400};

// A student's work: from every valve open to `openings`, one valve at a time.
inline Work MadeWork(const QString& name, const std::array<int, kValveCount>& openings,
                     const Exercise& exercise = TargetExercise()) {
  Work work;
  work.exercise = exercise;
  work.student = {name, QStringLiteral("1re MFER")};
  work.saved = QDateTime(QDate(2026, 12, 16), QTime(10, 30));
  std::array<int, kValveCount> now = kFullyOpen;
  work.states.push_back(ComputedState(exercise, now));
  for (int k = 0; k < kValveCount; ++k) {
    if (now[k] == openings[k]) continue;
    InputChange change{InputChange::Input::ValveOpening,
                       k,
                       QString::fromStdString(ValveOpeningText(now[k])),
                       QString::fromStdString(ValveOpeningText(openings[k])),
                       InputChange::Cause::Control,
                       QStringLiteral("vanne %1").arg(k),
                       static_cast<std::uint64_t>(work.steps.size() + 1),
                       0};
    work.steps.push_back({work.saved.addSecs(-600 + 60 * k), change});
    now[k] = openings[k];
    work.states.push_back(ComputedState(exercise, now));
    work.history.push_back({change.command, false});
  }
  work.current = static_cast<int>(work.states.size()) - 1;
  work.seconds = 750;
  return work;
}

inline bool WriteWorkFile(const QString& file, const Work& work) {
  QFile out(file);
  return out.open(QIODevice::WriteOnly) && out.write(WriteWork(work)) > 0;
}

}  // namespace ormelage::testing
