// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "settings/exercise_file.h"
#include "settings/work_file.h"
#include "settings/work_steps.h"
#include "ui/exercise/report.h"
#include "ui/preferences/preferences.h"

class QAction;
class QLabel;

namespace ormelage {

class TForm1;

// Exercises handed out as files, beside the exercise window: "Ouvrir un exercice…" (an
// exercise or a student's work), "Enregistrer l'exercice…" (behind the teacher's lock),
// "Enregistrer mon travail…", "Exporter le compte rendu (PDF)…", "Imprimer…", "Élève…" and
// "Bilan de la classe…" in "Fichier", before the undo entries; "Énoncé de l'exercice" in
// "Aide", before "A propos"; and one exercise file dropped on the window. Made after the
// window, whose menus it joins, and owned by it.
class ExerciseCommands : public QObject {
  Q_OBJECT

 public:
  explicit ExerciseCommands(TForm1& form);
  // Takes its entries out of the window's menus.
  ~ExerciseCommands() override;

  // Opens an exercise file: the window takes the exercise as a new start, its title carries
  // the exercise's and its statement is shown. A student's work file puts the work back as
  // it was saved: every label, the undo history, the steps, the time spent and the student,
  // the title saying it is work in progress. A refused file is said in the error box and
  // changes nothing. Run as a command of its own (errors shown, none thrown).
  void OpenExerciseFile(const QString& file);

  // The student's work as "Enregistrer mon travail…" writes it, and written to a file (whole
  // or not at all; an error is thrown).
  Work CurrentWork() const;
  void SaveWorkTo(const QString& file);
  // The exercise last opened or saved, if any.
  const std::optional<Exercise>& OpenedExercise() const { return opened_; }
  // What the window holds now, as "Enregistrer l'exercice" writes it, with the title and
  // statement of the exercise last opened or saved (empty without one).
  Exercise ExerciseOnScreen() const;
  // The report of what the window shows now, and that report written as a PDF file (whole
  // or not at all; an error is thrown).
  ReportInputs Report() const;
  void ExportReportTo(const QString& file);

  // Who made the work, for this run: asked before the first report or print (offered the
  // student the preferences remember, if attached, and remembered there), changed from
  // "Fichier > Élève…". Without it, nobody has been named yet.
  const std::optional<Student>& CurrentStudent() const { return student_; }
  void SetStudent(const Student& student) { student_ = student; }
  void AttachPreferences(const Preferences& preferences) { preferences_ = &preferences; }

  // The meter beside the window: `readings` gives the readings taken since the work began,
  // `putBack` replaces them (none for a new exercise, a work's own when one is opened), and
  // `characteristic` is the valves' characteristic the report prints with them (and in every
  // measuring exercise). Without one, the report and the work have neither.
  void AttachMeter(std::function<std::vector<MeterNote>()> readings,
                   std::function<void(std::vector<MeterNote>)> putBack, QStringList characteristic) {
    readings_ = std::move(readings);
    putBackReadings_ = std::move(putBack);
    characteristic_ = std::move(characteristic);
  }

  // Whether the teacher's Correction changed the exercise since it was opened, even if undone.
  bool CorrectionUsed() const { return correctionUsed_; }

  // Every change of the exercise since it was opened (or the program started), with its time:
  // the report's steps.
  const std::vector<WorkStep>& Steps() const { return steps_; }

  // The entries' handlers.
  void M_OuvrirexerciceClick();
  void M_EnregistrerexerciceClick();
  void M_ExportercompterenduClick();
  void M_ImprimerClick();
  void M_EnonceClick();
  void M_EleveClick();
  void M_EnregistrertravailClick();
  void M_BilanClick();

 protected:
  // Drops on the window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowExerciseTitle();
  // The line under the window that says, with an exercise's target, whether the results
  // reach it (made the first time one has a target, hidden without one).
  // In a measuring exercise, the line says so instead, and how to measure.
  void ShowVerdict();
  void ScaleVerdict();
  QLabel* StatusLine(QPointer<QLabel>& line, const char* name);
  // Asks who made the work; false when the student cancels.
  bool AskStudent();
  // The student of this run, asked for first if nobody has been named; false when cancelled.
  bool KnowStudent();
  void OpenWork(const Work& work, const QString& file);
  // The name offered for the report's or the work's file: the student, the exercise and the day.
  QString SuggestedFileName(const QString& extension) const;
  // Where the report's file dialog starts: the exercise's folder if it can be written, else
  // the user's documents.
  QString ReportFolder() const;

  TForm1& form_;
  std::vector<QPointer<QAction>> entries_;  // and the separator above them
  QAction* mEnonce_ = nullptr;              // usable once an exercise is opened
  std::optional<Exercise> opened_;          // the exercise last opened or saved
  QString exerciseFolder_;                  // where the file dialogs start, once one was used
  std::optional<Student> student_;
  std::vector<WorkStep> steps_;
  QDateTime started_;  // when the work on the exercise began
  bool correctionUsed_ = false;
  bool workInProgress_ = false;  // the window shows a student's work saved or opened
  // Steps go on from those of work opened, numbered after them.
  std::uint64_t sequenceBase_ = 0;
  std::uint64_t gestureBase_ = 0;
  QPointer<QLabel> verdict_;
  QPointer<QLabel> measuring_;
  const Preferences* preferences_ = nullptr;
  std::function<std::vector<MeterNote>()> readings_;
  std::function<void(std::vector<MeterNote>)> putBackReadings_;
  QStringList characteristic_;
};

}  // namespace ormelage
