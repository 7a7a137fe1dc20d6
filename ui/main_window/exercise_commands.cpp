// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise files and the report: opening an exercise (menu, command line, drop), saving one
// behind the teacher's lock, its statement, and the report exported as PDF or printed.

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSaveFile>
#include <QSignalBlocker>

#include "model/errors.h"
#include "model/floating_point.h"
#include "ui/exercise/exercise_dialogs.h"
#include "ui/exercise/report.h"
#include "ui/main_window/application.h"
#include "ui/main_window/control_ranges.h"
#include "ui/main_window/error_box.h"
#include "ui/main_window/form_label.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/number_text.h"
#include "ui/main_window/program_windows.h"
#include "ui/main_window/results_table.h"
#include "ui/main_window/up_down.h"
#include "ui/pump_curve/pump_curve_window.h"

namespace ormelage {
namespace {

const QString kExtension = QStringLiteral(".ormelage");

// A flow as the teacher would type it: its shortest decimal form, with a comma.
std::string Typed(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest).replace(u'.', u',').toStdString();
}

// The one exercise file among dropped data, or empty.
QString DroppedExercise(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().constFirst();
  if (!url.isLocalFile() || !url.toLocalFile().endsWith(kExtension, Qt::CaseInsensitive)) return {};
  return url.toLocalFile();
}

// A file name offered from a title: what a file name cannot hold becomes a dash.
QString FileNameFrom(const QString& title, const QString& otherwise) {
  QString name = title.simplified();
  name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("-"));
  while (name.startsWith(u'.') || name.startsWith(u'-')) name.remove(0, 1);
  return name.isEmpty() ? otherwise : name;
}

}  // namespace

void TForm1::BuildExerciseEntries(QMenu* fichier, QMenu* aide) {
  // After the entries of the layout and before Quitter, which stays last.
  fichier->insertSeparator(mQuitter_);
  const auto add = [&](QMenu* menu, QAction* before, const char* name, const QString& text, QKeySequence key,
                       void (TForm1::*handler)()) {
    auto* action = new QAction(text, menu);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    menu->insertAction(before, action);
    connect(action, &QAction::triggered, this, [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
    return action;
  };
  add(fichier, mQuitter_, "M_Ouvrirexercice", QStringLiteral("Ouvrir un exercice…"), QKeySequence::Open,
      &TForm1::M_OuvrirexerciceClick);
  add(fichier, mQuitter_, "M_Enregistrerexercice", QStringLiteral("Enregistrer l'exercice…"), QKeySequence::Save,
      &TForm1::M_EnregistrerexerciceClick);
  add(fichier, mQuitter_, "M_Exportercompterendu", QStringLiteral("Exporter le compte rendu (PDF)…"), {},
      &TForm1::M_ExportercompterenduClick);
  add(fichier, mQuitter_, "M_Imprimer", QStringLiteral("Imprimer…"), QKeySequence::Print, &TForm1::M_ImprimerClick);
  fichier->insertSeparator(mQuitter_);

  // Right after "Aide"; only an opened exercise has a statement of its own.
  mEnonce_ = add(aide, mapropos_, "M_Enonce", QStringLiteral("Énoncé de l'exercice"), {}, &TForm1::M_EnonceClick);
  mEnonce_->setEnabled(false);

  setAcceptDrops(true);
}

// The exercise on screen ------------------------------------------------------------------

void TForm1::ApplyExercise(const Exercise& exercise) {
  // The labels of record and their controls, as the teacher's steps and typing set them.
  for (int k = 1; k <= kCircuitCount; ++k) {
    resistance_[k]->setPosition(exercise.resistance[k]);
    SetLabel(eResistance_[k], FormatInteger(exercise.resistance[k]));
  }
  for (int k = 1; k <= kCircuitCount; ++k) SetDesiredFlow(k, Typed(exercise.desiredFlow[k]));
  if (exercise.pump) {
    const int selected = static_cast<int>(*exercise.pump) + 1;  // RadioButton1..4
    {
      // Selected quietly: the speeds' handlers would each recompute, and the one recompute
      // comes after the initialisation below.
      std::vector<QSignalBlocker> quiet;
      quiet.reserve(4);
      for (int n = 1; n <= 4; ++n) quiet.emplace_back(radioButton_[n]);
      radioButton_[selected]->setChecked(true);
    }
    const bool variable = *exercise.pump == Exercise::Pump::Variable;
    hpompe_->setEnabled(variable);
    // Under a fixed speed the spinner holds that speed's head, so that the reset, which takes
    // the head from the spinner, keeps the exercise's pump.
    hpompe_->setPosition(variable ? exercise.variableHead : controls::kSpeedHead[selected]);
  }

  // The start-up initialisation, with the file's openings.
  model_.ShutoffHead = hpompe_->position();
  for (int k = 0; k < kValveCount; ++k) {
    const int position = exercise.openings ? (*exercise.openings)[k] : controls::kValveFullyOpen;
    vanne_[k]->setPosition(position);
    SetLabel(posvanne_[k], OpeningText(position));
  }
  Recompute();
  Tag = 1;
}

Exercise TForm1::ExerciseOnScreen() const {
  Exercise exercise;
  if (opened_) {
    exercise.title = opened_->title;
    exercise.statement = opened_->statement;
  }
  for (int k = 1; k <= kCircuitCount; ++k) {
    exercise.resistance[k] = ParseInteger(eResistance_[k]->text().toStdString());
    exercise.desiredFlow[k] = static_cast<double>(ParseDecimal(debitVoulu_[k]->text().toStdString()));
  }
  for (int n = 1; n <= 4; ++n) {
    if (radioButton_[n]->isChecked()) exercise.pump = static_cast<Exercise::Pump>(n - 1);
  }
  exercise.variableHead = hpompe_->position();
  std::array<int, kValveCount> openings{};
  for (int k = 0; k < kValveCount; ++k) openings[k] = vanne_[k]->position();
  exercise.openings = openings;
  return exercise;
}

void TForm1::ShowExerciseTitle() {
  const QString program = QString::fromUtf8(kTitle);
  setWindowTitle(opened_ && !opened_->title.isEmpty() ? program + QStringLiteral(" — ") + opened_->title : program);
  mEnonce_->setEnabled(opened_.has_value());
}

void TForm1::OpenExerciseFile(const QString& file) {
  bool opened = false;
  RunCommand([&] {
    const ExerciseReading reading = ReadExerciseFile(QDir::toNativeSeparators(file));
    if (!reading.exercise) throw Error(reading.error.toStdString());
    exerciseFolder_ = QFileInfo(file).absolutePath();
    opened_ = *reading.exercise;
    ShowExerciseTitle();
    ApplyExercise(*reading.exercise);
    opened = true;
  });
  if (opened) RunCommand([this] { M_EnonceClick(); });
}

// The menu entries ---------------------------------------------------------------------------

void TForm1::M_OuvrirexerciceClick() {
  const QString file = ChooseFile(this, FileChoice::OpenExercise, exerciseFolder_);
  if (!file.isEmpty()) OpenExerciseFile(file);
}

void TForm1::M_EnregistrerexerciceClick() {
  if (!AskAccessCode()) return;
  Exercise exercise = ExerciseOnScreen();
  TExerciseDetailsDlg details(exercise.title, exercise.statement, this);
  if (ExecProgramDialog(details) != QDialog::Accepted) return;
  exercise.title = details.title();
  exercise.statement = details.statement();

  const QString name = FileNameFrom(exercise.title, QStringLiteral("exercice"));
  const QString file = ChooseFile(this, FileChoice::SaveExercise, exerciseFolder_, name + kExtension);
  if (file.isEmpty()) return;
  // Written whole or not at all: a failure leaves any file of that name as it was.
  QSaveFile out(file);
  const QByteArray content = WriteExercise(exercise);
  if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit()) {
    throw Error(QStringLiteral("L'exercice ne peut pas être enregistré dans %1 : %2 ; aucun fichier n'a été changé")
                    .arg(QDir::toNativeSeparators(file), out.errorString())
                    .toStdString());
  }
  exerciseFolder_ = QFileInfo(file).absolutePath();
  opened_ = exercise;
  ShowExerciseTitle();
}

ReportInputs TForm1::Report() const {
  ReportInputs report;
  report.programTitle = QString::fromUtf8(kTitle);
  if (opened_) report.exerciseTitle = opened_->title;
  report.when = QDateTime::currentDateTime();
  report.resultsTable = ResultsTable(seam());
  const QSize plot = TForm2::kClientSize;
  report.curve = DrawPumpCurve(plot.width(), plot.height(), seam().LabelText(labels::kShutoffHead),
                               model_.NetworkResistance);
  const std::string label = "Point de fonctionnement : " + seam().LabelText(labels::kTotalFlow) + " l/h ; " +
                            seam().LabelText(labels::kPumpHead) + " kPa";
  const std::vector<DrawOp> mark =
      MarkOperatingPoint(plot.width(), plot.height(), model_.TotalFlow * 100.0L, model_.PumpHead, label);
  report.curve.ops.insert(report.curve.ops.end(), mark.begin(), mark.end());
  return report;
}

void TForm1::ExportReportTo(const QString& file) { ExportReport(file, Report(), *centralWidget()); }

void TForm1::M_ExportercompterenduClick() {
  const QString name = FileNameFrom(opened_ ? opened_->title : QString(), QStringLiteral("compte-rendu"));
  const QString file = ChooseFile(this, FileChoice::ExportReport, exerciseFolder_, name + QStringLiteral(".pdf"));
  if (!file.isEmpty()) ExportReportTo(file);
}

void TForm1::M_ImprimerClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setDocName(QStringLiteral("Compte rendu"));
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  dialog.setWindowTitle(QStringLiteral("Imprimer le compte rendu"));
  if (ExecProgramDialog(dialog) != QDialog::Accepted) return;
  PrintReport(printer, Report(), *centralWidget());
}

void TForm1::M_EnonceClick() {
  if (!opened_) return;
  TStatementDlg statement(opened_->title, opened_->statement, this);
  ExecProgramDialog(statement);
}

// Dropping one exercise file on the window opens it -----------------------------------------

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedExercise(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString file = DroppedExercise(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  // After the drop has finished, so that the statement's dialog does not hold the source.
  QMetaObject::invokeMethod(this, [this, file] { OpenExerciseFile(file); }, Qt::QueuedConnection);
}

}  // namespace ormelage
