// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace ormelage {

// One change of an input of record, as the exercise window reports it once the command that
// made it has ended: which input, from which text to which (as the window shows it), and
// what caused it. The record of a student's steps, saved work and the report's steps are
// built on these.
struct InputChange {
  enum class Input {
    ValveOpening,  // index 0..5, the opening label
    Resistance,    // index 1..5, the circuit's setting
    DesiredFlow,   // index 1..5, l/h
    PumpSpeed,     // "Vitesse 1".."Vitesse 3", "Variable"
    PumpHead,      // the head at zero flow in force, kPa
  };
  enum class Cause {
    Control,       // the student's or the teacher's control, mouse or key
    Reset,         // R.A.Z
    Correction,    // the teacher's Correction
    ExerciseFile,  // an exercise opened
    Undo,
    Redo,
  };

  Input input;
  int index = 0;
  QString from;
  QString to;
  Cause cause;
  QString command;  // the command, as Annuler and Rétablir name it ("vanne 2", "R.A.Z")
  // Which command of the run made it: the records of one command share it, and increase
  // with each. A spinner's press (a held arrow's repeats, one after the other) shares its
  // `gesture`; 0 for what no spinner did.
  std::uint64_t sequence = 0;
  std::uint64_t gesture = 0;

  // The same change, whenever made.
  bool operator==(const InputChange& other) const {
    return input == other.input && index == other.index && from == other.from && to == other.to &&
           cause == other.cause && command == other.command;
  }
};

}  // namespace ormelage
