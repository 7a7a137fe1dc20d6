// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include "ui/preferences/preferences.h"

class QLineEdit;
class QPlainTextEdit;

namespace ormelage {

// The exercise's statement, as the student reads it when the exercise is opened and from
// "Aide > Énoncé de l'exercice": its title, then its text, read-only and selectable.
class TStatementDlg : public QDialog {
  Q_OBJECT

 public:
  TStatementDlg(const QString& title, const QString& statement, QWidget* parent = nullptr);
};

// What the teacher types when saving an exercise: its title and statement.
class TExerciseDetailsDlg : public QDialog {
  Q_OBJECT

 public:
  TExerciseDetailsDlg(const QString& title, const QString& statement, QWidget* parent = nullptr);
  QString title() const;
  QString statement() const;

 private:
  QLineEdit* title_ = nullptr;
  QPlainTextEdit* statement_ = nullptr;
};

// Who made the work: asked before the first report or print of a run, and from
// "Fichier > Élève…". Offers `offered` (the student last named on the account); OK stays
// unusable until a name is typed.
class TStudentDlg : public QDialog {
  Q_OBJECT

 public:
  TStudentDlg(const Student& offered, QWidget* parent = nullptr);
  // The texts typed, trimmed, with any run of spaces made one.
  Student student() const;

 private:
  QLineEdit* name_ = nullptr;
  QLineEdit* group_ = nullptr;
};

// The longest name or class kept: a line of the report.
inline constexpr int kStudentFieldLimit = 60;

// The standard file dialogs of the exercise commands. Each starts in `folder` (the examples'
// folder when it is empty, for opening), keeps to its kind of file and adds its extension to
// a name typed without one. Returns the chosen file, or an empty text when cancelled.
enum class FileChoice { OpenExercise, SaveExercise, ExportReport, SaveWork, OpenWorks, ExportCsv, ExportSummaryPdf };
QString ChooseFile(QWidget* parent, FileChoice choice, const QString& folder, const QString& suggestedName = {});
// The same, for a choice of several files (OpenWorks); empty when cancelled.
QStringList ChooseFiles(QWidget* parent, FileChoice choice, const QString& folder, const QString& suggestedName = {});

// The folder of the example exercises installed with the program, or empty if none is found.
QString ExamplesFolder();

}  // namespace ormelage
