// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "model/detached_window.h"
#include "model/network_state.h"
#include "settings/exercise_file.h"
#include "settings/student.h"
#include "settings/work_steps.h"

namespace ormelage {

// One state of the exercise window, as saved work keeps it: its inputs of record (the label
// texts, exactly as shown), the controls that hold them, and the nineteen results it showed.
struct WorkState {
  std::array<QString, kValveCount> openings;               // Posvanne0..5
  std::array<QString, kCircuitCount + 1> settings;         // E_resistance1..5; slot 0 unused
  std::array<QString, kCircuitCount + 1> desiredFlows;     // DebitVoulu1..5; slot 0 unused
  std::array<int, kValveCount> valves{};                   // the valve spinners
  std::array<int, kCircuitCount + 1> resistances{};        // the resistance spinners; slot 0 unused
  int pumpHeadPosition = 0;                                // the pump-head spinner
  bool pumpHeadUsable = false;                             // it is usable with "Variable" only
  int speed = 0;                                           // RadioButton1..4, 0 for none
  std::int32_t shutoffHead = 0;                            // the head at zero flow in force, kPa
  std::array<QString, 1 + 3 * kCircuitCount + 3> results;  // in the display's order
  // Read from a measuring exercise's work: the digest its file keeps of the circuits' flows and
  // percentages, which are then empty in `results` until computed again.
  QString concealedDigest;
  bool operator==(const WorkState&) const = default;
};

// A step of the undo history between two states: its name in Annuler and Rétablir, and
// whether taking it back asks for the teacher's code.
struct WorkHistoryStep {
  QString what;
  bool teacher = false;
  bool operator==(const WorkHistoryStep&) const = default;
};

// A student's work on an exercise: what "Enregistrer mon travail…" writes and a student
// hands in. The teacher's exercise is kept as it was opened; the work adds who did it, every
// state of the undo history (the one shown among them), the steps and the time spent.
struct Work {
  Exercise exercise;
  Student student;
  std::vector<WorkState> states;         // the history's first state to its last
  std::vector<WorkHistoryStep> history;  // one fewer than the states
  int current = 0;                       // the state on screen
  std::vector<WorkStep> steps;           // the report's steps
  std::vector<MeterNote> readings;       // the meter's readings, as the report lists them
  qint64 seconds = 0;                    // time spent on it
  bool correctionUsed = false;
  QDateTime saved;
};

inline constexpr qint64 kWorkFileLimit = 16 * 1024 * 1024;  // bytes
inline constexpr int kWorkStateLimit = 20000;               // states of the history
inline constexpr int kWorkStepLimit = 200000;               // steps

// A work file is an exercise file (version 2) with one key more, "travail", holding:
//   "eleve", "classe": texts of at most 200 characters, one line each ("eleve" not empty),
//   "enregistre": when it was saved (ISO 8601), "duree": seconds spent, a whole number,
//   "correction_utilisee": true or false,
//   "etats": [states], each {"ouvertures": [6 texts], "positions_vannes": [6 whole numbers],
//       "resistances": [5 texts], "positions_resistances": [5 whole numbers],
//       "debits_souhaites": [5 texts], "pompe": {"vitesse": 0..4, "position": 1..500,
//       "utilisable": bool, "hauteur_nulle": 0..500}, "resultats": {label: text, … the 19}},
//   "historique": [one {"commande": text, "enseignant": bool} between two states],
//   "actuel": the index of the state on screen,
//   "etapes": [{"heure": ISO 8601, "entree": "ouverture"|"resistance"|"debit_souhaite"|
//       "vitesse"|"hauteur", "indice": 0..5, "avant": text, "apres": text, "cause":
//       "commande"|"raz"|"correction"|"exercice"|"annulation"|"retablissement",
//       "commande": text, "sequence": n, "geste": n}],
//   "mesures" (left out without any): [{"heure": ISO 8601, "vanne": 0..5, "dp": text,
//       "debit": text}], the meter's readings ("debit" empty when the flow was not asked for).
// The texts are the window's own ("3,95", "  98 %"), so that they come back to the character.
// In a measuring exercise ("mesure": true), "resultats" holds, instead of the circuits' flows
// and percentages (debit1..5, Pourcent1..5), "empreinte_debits": the SHA-256, in hexadecimal,
// of their ten texts in that order, each followed by a line feed.
struct WorkReading {
  std::optional<Work> work;
  std::optional<Exercise> exercise;  // a plain exercise file: no "travail"
  QString error;
};

// Reads a file that may hold an exercise or a student's work; a file that fails any check is
// refused whole, with a French message naming it and the first fault.
WorkReading ReadExerciseOrWorkFile(const QString& file);
WorkReading ParseExerciseOrWork(const QByteArray& json, const QString& file);
QByteArray WriteWork(const Work& work);

// The digest a measuring exercise's work file keeps of a state's flows and percentages.
QString ConcealedDigest(const WorkState& state);

// The exercise's identity: a digest of the teacher's part as the program writes it, the
// same for every student's work on it.
QString ExerciseDigest(const Exercise& exercise);

// One state computed again from its inputs alone, as the window would: its model and
// labels, the results it gets (those the recompute could not reach keep the saved ones),
// and the error it ended in, if any.
struct RecomputedState {
  NetworkState model;
  DetachedWindow::Texts texts;  // those of a digest included, as computed
  QString error;
  bool agrees = false;  // the saved results are those the program computes
};
// A state whose flows and percentages were kept as a digest takes those the recompute does
// not reach from the `previous` state of the history, computed again before it.
RecomputedState RecomputeState(const WorkState& state, const RecomputedState* previous = nullptr);

// The inputs of a state as an exercise holds them (no title, statement or target), as
// "Enregistrer l'exercice" writes what the window shows. Throws ConversionError.
Exercise ExerciseOf(const WorkState& state);

// The label texts of a state, inputs and results, by label name.
DetachedWindow::Texts StateTexts(const WorkState& state);

}  // namespace ormelage
