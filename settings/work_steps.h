// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QStringList>
#include <vector>

#include "settings/input_change.h"

namespace ormelage {

// A change of the exercise's inputs made while working on it, and when.
struct WorkStep {
  QDateTime when;
  InputChange change;
};

// A reading the student took with the meter: when, on which valve (0 the main valve), what
// it showed.
struct MeterNote {
  QDateTime when;
  int valve = 0;
  QString pressureDrop;  // « 8,8 kPa » or « trop faible »
  QString flow;          // « 171 l/h », « — », or empty when the flow was not asked for
  bool operator==(const MeterNote&) const = default;
};
// "Vanne principale", "Vanne 3".
QString ValveName(int valve);
// "09:05:07  Vanne 3 : 8,8 kPa ; débit 171 l/h", as the report lists it.
QString MeterNoteLine(const MeterNote& note);

// The steps as the report lists them, one line each, numbered from 1: one command (all the
// inputs it changed), or one press of a spinner (a held arrow's repeats, a Page Up) with its
// first and last values and its count of steps; each with the time it began.
QStringList StepLines(const std::vector<WorkStep>& steps);

// A time spent, in French: "45 s", "12 min 03 s", "1 h 05 min".
QString DurationText(qint64 seconds);

}  // namespace ormelage
