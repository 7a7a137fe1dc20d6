// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace ormelage {

// An exercise a teacher hands out: a small UTF-8 JSON file ending in ".ormelage". Not a
// secret: students can read it.
//   {"version": 1, "titre": "...", "enonce": "...",
//    "resistances": [5 whole numbers 1..100], "debits_souhaites": [5 flows in l/h, > 0],
//    "pompe": {"mode": "vitesse 1" | "vitesse 2" | "vitesse 3" | "variable", "hauteur": 1..500},
//    "ouvertures": [6 openings in turns, 0 to 4 by 0,05]}
// "pompe" and "ouvertures" may be left out; "hauteur" is read only with "variable".
struct Exercise {
  enum class Pump { Speed1, Speed2, Speed3, Variable };

  QString title;
  QString statement;
  std::array<int, 6> resistance{};      // circuits 1..5; slot 0 unused
  std::array<double, 6> desiredFlow{};  // l/h, circuits 1..5; slot 0 unused
  std::optional<Pump> pump;
  int variableHead = 100;                      // kPa, with Pump::Variable
  std::optional<std::array<int, 6>> openings;  // valve spinner positions, hundredths of a turn
};

inline constexpr int kExerciseFormatVersion = 1;
inline constexpr qint64 kExerciseFileLimit = 1024 * 1024;  // bytes

// The exercise in a file, or a French message naming the file and the first field that is
// wrong; nothing of a refused file is kept.
struct ExerciseReading {
  std::optional<Exercise> exercise;
  QString error;
};

ExerciseReading ReadExerciseFile(const QString& file);
ExerciseReading ParseExercise(const QByteArray& json, const QString& file);
QByteArray WriteExercise(const Exercise& exercise);

}  // namespace ormelage
