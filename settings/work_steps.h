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

// The steps as the report lists them, one line each, numbered from 1: one command (all the
// inputs it changed), or one press of a spinner (a held arrow's repeats, a Page Up) with its
// first and last values and its count of steps; each with the time it began.
QStringList StepLines(const std::vector<WorkStep>& steps);

// A time spent, in French: "45 s", "12 min 03 s", "1 h 05 min".
QString DurationText(qint64 seconds);

}  // namespace ormelage
