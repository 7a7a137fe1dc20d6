// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "model/network_state.h"

namespace ormelage {

// An exercise a teacher hands out: a small UTF-8 JSON file ending in ".ormelage". Not a
// secret: students can read it. The keys, in the order they are written:
//   "version": 2 (files of version 1 are read too: see below),
//   "titre": a text of at most 200 characters, without control characters,
//   "enonce": a text,
//   "resistances": [5 whole numbers 1..100], circuits 1 to 5,
//   "debits_souhaites": [5 flows in l/h, > 0], circuits 1 to 5,
//   "pompe": {"mode": "vitesse 1" | "vitesse 2" | "vitesse 3" | "variable", "hauteur": 1..500 kPa},
//   "ouvertures": [6 openings in turns, to the hundredth, 0 to 7], the main valve first,
//   "positions_vannes": [6 valve spinner positions, hundredths of a turn, 0..400],
//   "cible": {"tolerance": percent, > 0 and at most 100, "hmnul_max": 1..500 kPa,
//             "puissance_max": W, > 0}: what the balancing must reach; "tolerance" 10 asks
//             every circuit's percentage to lie from 90 to 110 % (bounds included); the two
//             largest values may be left out. Version 2 only.
//   "mesure": true or false: a measuring exercise, as on site: the window and everything the
//             student can read (the accessibility bus, Ctrl+C, the report, saved work) give no
//             circuit's flow or percentage, which the student measures with the meter; the
//             target's verdict is given on the report only. Left out: false. Version 2 only.
// "pompe", "ouvertures", "positions_vannes", "cible" and "mesure" may be left out. "hauteur" is the spinner's
// head with "variable"; with a fixed speed it is the head in force, which the Correction may
// have changed (the speed's own head when it is left out). The openings are those the
// opening labels show: the Correction may set one above 4 turns, or off the spinner's steps,
// and "positions_vannes" then says where the spinners stand (else at each opening, 4 at most).
// Version 1 files have no "positions_vannes", their openings keep to 0..4 by 0,05 and their
// "hauteur" is read only with "variable". Keys beginning with "_" are left for the teacher's
// notes and ignored; any other key not listed here is refused, so that a misspelt one is seen.
struct Exercise {
  enum class Pump { Speed1, Speed2, Speed3, Variable };
  // What the balancing must reach, judged on the results as the window shows them.
  struct Target {
    double tolerance = 10;                  // percent either side of 100 %
    std::optional<int> largestShutoffHead;  // kPa
    std::optional<double> largestPower;     // W
    bool operator==(const Target&) const = default;
  };

  QString title;
  QString statement;
  std::array<int, kCircuitCount + 1> resistance{};      // circuits 1..5; slot 0 unused
  std::array<double, kCircuitCount + 1> desiredFlow{};  // l/h, circuits 1..5; slot 0 unused
  std::optional<Pump> pump;
  int variableHead = 100;        // kPa, with Pump::Variable
  std::optional<int> fixedHead;  // kPa, with a fixed speed: the head in force, when not the speed's own
  std::optional<std::array<int, kValveCount>> openings;   // hundredths of a turn, as the opening labels show them
  std::optional<std::array<int, kValveCount>> positions;  // the valve spinners, where they differ from the openings
  std::optional<Target> target;
  bool measuring = false;
};

inline constexpr int kExerciseFormatVersion = 2;
inline constexpr int kExerciseTitleLimit = 200;  // characters
// The largest opening the Correction can set is 4 / (214/357) turns, about 6,67.
inline constexpr int kExerciseOpeningLimit = 700;          // hundredths of a turn
inline constexpr qint64 kExerciseFileLimit = 1024 * 1024;  // bytes

// The exercise in a file, or a French message naming the file and the first field that is
// wrong; nothing of a refused file is kept.
struct ExerciseReading {
  std::optional<Exercise> exercise;
  QString error;
};

// Opens without blocking and reads only a regular file: a FIFO or a device is refused at once.
ExerciseReading ReadExerciseFile(const QString& file);
ExerciseReading ParseExercise(const QByteArray& json, const QString& file);
QByteArray WriteExercise(const Exercise& exercise);

// The first control character of a title, as "U+001B", or empty: a title is one line of text.
QString TitleControlCharacter(const QString& title);

// Where the valve spinners stand when a file gives only the openings: at each, 4 turns at most.
std::array<int, kValveCount> DefaultValvePositions(const std::array<int, kValveCount>& openings);

}  // namespace ormelage
