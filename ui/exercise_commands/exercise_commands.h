// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "settings/exercise_file.h"
#include "ui/exercise/report.h"

class QAction;

namespace ormelage {

class TForm1;

// Exercises handed out as files, beside the exercise window: "Ouvrir un exercice…",
// "Enregistrer l'exercice…" (behind the teacher's lock), "Exporter le compte rendu (PDF)…",
// "Imprimer…" in "Fichier", before the undo entries; "Énoncé de l'exercice" in "Aide", before
// "A propos"; and one exercise file dropped on the window. Made after the window, whose
// menus it joins, and owned by it.
class ExerciseCommands : public QObject {
  Q_OBJECT

 public:
  explicit ExerciseCommands(TForm1& form);

  // Opens an exercise file: the window takes the exercise as a new start, its title carries
  // the exercise's and its statement is shown. A refused file is said in the error box and
  // changes nothing. Run as a command of its own (errors shown, none thrown).
  void OpenExerciseFile(const QString& file);
  // The exercise last opened or saved, if any.
  const std::optional<Exercise>& OpenedExercise() const { return opened_; }
  // What the window holds now, as "Enregistrer l'exercice" writes it, with the title and
  // statement of the exercise last opened or saved (empty without one).
  Exercise ExerciseOnScreen() const;
  // The report of what the window shows now, and that report written as a PDF file (whole
  // or not at all; an error is thrown).
  ReportInputs Report() const;
  void ExportReportTo(const QString& file);

  // The entries' handlers.
  void M_OuvrirexerciceClick();
  void M_EnregistrerexerciceClick();
  void M_ExportercompterenduClick();
  void M_ImprimerClick();
  void M_EnonceClick();

 protected:
  // Drops on the window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowExerciseTitle();

  TForm1& form_;
  QAction* mEnonce_ = nullptr;      // usable once an exercise is opened
  std::optional<Exercise> opened_;  // the exercise last opened or saved
  QString exerciseFolder_;          // where the file dialogs start, once one was used
};

}  // namespace ormelage
