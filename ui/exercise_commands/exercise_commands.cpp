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
#include <QRadioButton>
#include <QRegularExpression>

#include "files/checked_file.h"
#include "model/detached_window.h"
#include "model/errors.h"
#include "model/floating_point.h"
#include "model/recompute.h"
#include "settings/application.h"
#include "settings/exercise_inputs.h"
#include "ui/controls/form_label.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/up_down.h"
#include "ui/dialogs/error_box.h"
#include "ui/exercise/exercise_dialogs.h"
#include "ui/exercise/report.h"
#include "ui/main_window/control_ranges.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/number_text.h"
#include "ui/main_window/results_table.h"
#include "ui/pump_curve/pump_curve_window.h"

namespace ormelage {
namespace {

const QString kExtension = QStringLiteral(".ormelage");

// The one exercise file among dropped data, or why there is none (a French sentence).
struct Dropped {
  QString file;
  QString refusal;
};
Dropped DroppedExercise(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) {
    return {{}, QStringLiteral("Seul un fichier d'exercice (.ormelage) peut être déposé sur la fenêtre")};
  }
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1) {
    return {{},
            QStringLiteral("Un seul exercice s'ouvre à la fois : %1 fichiers ont été déposés, aucun n'a été ouvert")
                .arg(urls.size())};
  }
  const QUrl& url = urls.constFirst();
  if (!url.isLocalFile()) {
    return {{},
            QStringLiteral("%1 n'est pas un fichier de cet ordinateur : enregistrez-le d'abord, puis ouvrez-le ; rien "
                           "n'a été ouvert")
                .arg(url.toDisplayString())};
  }
  if (!url.toLocalFile().endsWith(kExtension, Qt::CaseInsensitive)) {
    return {{},
            QStringLiteral("%1 n'est pas un fichier d'exercice (.ormelage) ; rien n'a été ouvert")
                .arg(QDir::toNativeSeparators(url.toLocalFile()))};
  }
  return {url.toLocalFile(), {}};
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
    connect(action, &QAction::triggered, this,
            [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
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
  // The head the spinner takes, and with it the start-up initialisation: a fixed speed's own
  // (or the one the Correction left), so that the reset keeps the exercise's pump.
  std::int32_t head = hpompe_->position();
  const int selected = exercise.pump ? static_cast<int>(*exercise.pump) + 1 : 0;  // RadioButton1..4
  if (exercise.pump) {
    head = *exercise.pump == Exercise::Pump::Variable ? exercise.variableHead
                                                      : exercise.fixedHead.value_or(controls::kSpeedHead[selected]);
  }

  // Tried first on a copy of the model and of the labels: an exercise whose texts cannot be
  // read back or whose network cannot be computed changes nothing on screen.
  {
    DetachedWindow::Texts texts;
    for (const auto& [name, label] : labels_) texts.emplace(name, label->text().toStdString());
    DetachedWindow trialWindow(std::move(texts));
    NetworkState trial = model_;
    SeamInputs trialInputs(trial, trialWindow);
    WriteExerciseInputs(exercise, head, trialInputs);
    ormelage::Recompute(trial, trialWindow);
  }

  // The controls, as the teacher's steps set them.
  for (int k = 1; k <= kCircuitCount; ++k) inputs_->MoveResistance(k, exercise.resistance[k]);
  if (exercise.pump) {
    // Selected quietly: the speeds' handlers would each recompute, and the one recompute
    // comes after the initialisation below.
    inputs_->SelectSpeed(selected);
    inputs_->SetPumpHeadUsable(*exercise.pump == Exercise::Pump::Variable);
    inputs_->MovePumpHead(head);
  }
  // Without openings every valve is fully open, as at start-up.
  std::array<int, kValveCount> fullyOpen{};
  fullyOpen.fill(controls::kValveFullyOpen);
  const std::array<int, kValveCount> positions =
      exercise.positions.value_or(DefaultValvePositions(exercise.openings.value_or(fullyOpen)));
  for (int k = 0; k < kValveCount; ++k) inputs_->MoveValve(k, positions[k]);
  WriteExerciseInputs(exercise, hpompe_->position(), *inputs_);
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
  if (exercise.pump && *exercise.pump != Exercise::Pump::Variable &&
      model_.ShutoffHead != controls::kSpeedHead[static_cast<int>(*exercise.pump) + 1]) {
    exercise.fixedHead = model_.ShutoffHead;  // the Correction's head under a fixed speed
  }
  // The openings as their labels show them (the Correction may pass 4,00 or leave the
  // spinner's steps), the spinners where they stand if that is elsewhere.
  std::array<int, kValveCount> openings{};
  std::array<int, kValveCount> positions{};
  for (int k = 0; k < kValveCount; ++k) {
    openings[k] = static_cast<int>(
        RoundHalfEven(ParseDecimal(posvanne_[k]->text().toStdString()) * controls::kValvePositionsPerTurn));
    positions[k] = vanne_[k]->position();
  }
  exercise.openings = openings;
  if (positions != DefaultValvePositions(openings)) exercise.positions = positions;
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
    const QString shown = QDir::toNativeSeparators(file);
    const ExerciseReading reading = ReadExerciseFile(shown);
    if (!reading.exercise) throw Error(reading.error.toStdString());
    const Snapshot before = TakeSnapshot();
    try {
      ApplyExercise(*reading.exercise);
    } catch (const std::exception& failure) {
      throw Error(QStringLiteral("Le fichier d'exercice %1 est refusé : %2")
                      .arg(shown, QString::fromUtf8(failure.what()))
                      .toStdString());
    }
    exerciseFolder_ = QFileInfo(file).absolutePath();
    opened_ = *reading.exercise;
    ShowExerciseTitle();
    // A new exercise: what came before it is not taken back into it.
    history_.clear();
    recordedSpeed_ = CheckedSpeed();
    LogChanges(before, TakeSnapshot(), InputChange::Cause::ExerciseFile, QFileInfo(file).fileName());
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
  if (const QString control = TitleControlCharacter(exercise.title); !control.isEmpty()) {
    throw Error(QStringLiteral("Le titre contient un caractère de contrôle (%1) : l'exercice n'est pas enregistré")
                    .arg(control)
                    .toStdString());
  }
  // A circuit that wants no flow cannot be balanced, nor read back from the file.
  for (int k = 1; k <= kCircuitCount; ++k) {
    if (!(exercise.desiredFlow[k] > 0)) {
      throw Error(QStringLiteral("Le débit souhaité du circuit %1 est de %2 l/h : un exercice demande un débit "
                                 "positif dans chaque circuit ; l'exercice n'est pas enregistré")
                      .arg(k)
                      .arg(debitVoulu_[k]->text())
                      .toStdString());
    }
  }

  const QString name = FileNameFrom(exercise.title, QStringLiteral("exercice"));
  const QString file = ChooseFile(this, FileChoice::SaveExercise, exerciseFolder_, name + kExtension);
  if (file.isEmpty()) return;
  // What is written must open again as it stands on screen.
  const QByteArray content = WriteExercise(exercise);
  if (const ExerciseReading back = ParseExercise(content, QDir::toNativeSeparators(file)); !back.exercise) {
    throw Error(QStringLiteral("L'exercice ne peut pas être enregistré : %1").arg(back.error).toStdString());
  }
  // Written whole or not at all: a failure leaves any file of that name as it was.
  if (const int failure = WriteFileAtomically(QFile::encodeName(file).toStdString(),
                                              std::string_view(content.constData(), content.size()));
      failure != 0) {
    throw Error(QStringLiteral("L'exercice ne peut pas être enregistré dans %1 : %2 ; aucun fichier n'a été changé")
                    .arg(QDir::toNativeSeparators(file), QString::fromStdString(FileFailureReason(failure)))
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
  report.curve =
      DrawPumpCurve(plot.width(), plot.height(), seam().LabelText(labels::kShutoffHead), model_.NetworkResistance);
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
  // « Imprimer dans un fichier »: QPrinter would write the file in place and report nothing,
  // so the page goes through the export's checked writer instead.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    ExportReportTo(printer.outputFileName());
    return;
  }
  PrintReport(printer, Report(), *centralWidget());
}

void TForm1::M_EnonceClick() {
  if (!opened_) return;
  TStatementDlg statement(opened_->title, opened_->statement, this);
  ExecProgramDialog(statement);
}

// Dropping one exercise file on the window opens it -----------------------------------------

// Any files or addresses are taken, so that what cannot be opened is said rather than
// silently turned away.
void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData() != nullptr && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const Dropped dropped = DroppedExercise(event->mimeData());
  event->acceptProposedAction();
  // After the drop has finished, so that a dialog does not hold the source.
  if (dropped.file.isEmpty()) {
    QMetaObject::invokeMethod(
        this, [refusal = dropped.refusal] { RunCommand([&] { throw Error(refusal.toStdString()); }); },
        Qt::QueuedConnection);
    return;
  }
  QMetaObject::invokeMethod(
      this, [this, file = dropped.file] { OpenExerciseFile(file); }, Qt::QueuedConnection);
}

}  // namespace ormelage
