// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise files and the report: opening an exercise (menu, command line, drop), saving one
// behind the teacher's lock, its statement, and the report exported as PDF or printed.

#include <QAction>
#include <QDate>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <algorithm>

#include "files/checked_file.h"
#include "model/errors.h"
#include "settings/class_summary.h"
#include "settings/target_verdict.h"
#include "ui/class_summary/class_summary_window.h"
#include "ui/controls/fonts.h"
#include "ui/controls/program_windows.h"
#include "ui/dialogs/error_box.h"
#include "ui/exercise/exercise_dialogs.h"
#include "ui/exercise/report.h"
#include "ui/exercise_commands/exercise_commands.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/main_window.h"

namespace ormelage {
namespace {

const QString kExtension = QStringLiteral(".ormelage");

// What a measuring exercise's line under the window says, then in full to a screen reader.
const QString kMeasuringLine = QStringLiteral("Exercice de mesure : débits à mesurer au débitmètre (M sur une vanne)");
const QString kMeasuringWords = QStringLiteral(
    "Exercice de mesure : les débits et les pourcentages des circuits ne sont pas affichés ; mesurez-les au "
    "débitmètre (Affichage > Débitmètre, ou la touche M sur une vanne)");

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

ExerciseCommands::ExerciseCommands(TForm1& form) : QObject(&form), form_(form) {
  // In "Fichier", after the entries of the layout and before the undo entries (and Quitter,
  // which stays last); each in a group of its own.
  auto* fichier = form.findChild<QMenu*>(QStringLiteral("M_Fichier"));
  auto* aide = form.findChild<QMenu*>(QStringLiteral("M_Info"));
  const QList<QAction*> entries = fichier->actions();
  const auto undo = std::find_if(entries.begin(), entries.end(),
                                 [](const QAction* entry) { return entry->objectName() == "M_Annuler"; });
  QAction* const before = *(undo - 1);  // the separator above "Annuler"
  entries_.emplace_back(fichier->insertSeparator(before));
  const auto add = [&](QMenu* menu, QAction* next, const char* name, const QString& text, QKeySequence key,
                       void (ExerciseCommands::*handler)()) {
    auto* action = new QAction(text, menu);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    menu->insertAction(next, action);
    entries_.emplace_back(action);
    connect(action, &QAction::triggered, this,
            [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
    return action;
  };
  add(fichier, before, "M_Ouvrirexercice", QStringLiteral("Ouvrir un exercice…"), QKeySequence::Open,
      &ExerciseCommands::M_OuvrirexerciceClick);
  add(fichier, before, "M_Enregistrerexercice", QStringLiteral("Enregistrer l'exercice…"), QKeySequence::Save,
      &ExerciseCommands::M_EnregistrerexerciceClick);
  add(fichier, before, "M_Enregistrertravail", QStringLiteral("Enregistrer mon travail…"),
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &ExerciseCommands::M_EnregistrertravailClick);
  add(fichier, before, "M_Exportercompterendu", QStringLiteral("Exporter le compte rendu (PDF)…"), {},
      &ExerciseCommands::M_ExportercompterenduClick);
  add(fichier, before, "M_Imprimer", QStringLiteral("Imprimer…"), QKeySequence::Print,
      &ExerciseCommands::M_ImprimerClick);
  add(fichier, before, "M_Eleve", QStringLiteral("Élève…"), {}, &ExerciseCommands::M_EleveClick);
  add(fichier, before, "M_Bilan", QStringLiteral("Bilan de la classe…"), {}, &ExerciseCommands::M_BilanClick);

  // Right after "Aide"; only an opened exercise has a statement of its own.
  mEnonce_ = add(aide, form.findChild<QAction*>(QStringLiteral("mapropos")), "M_Enonce",
                 QStringLiteral("Énoncé de l'exercice"), {}, &ExerciseCommands::M_EnonceClick);
  mEnonce_->setEnabled(false);

  form.setAcceptDrops(true);
  form.installEventFilter(this);

  // Even a Correction that changes nothing gave the answer away.
  connect(&form, &TForm1::correctionApplied, this, [this] { correctionUsed_ = true; });

  // The student's steps. The window may outlive these commands: it then tells nobody.
  started_ = QDateTime::currentDateTime();
  form.AddChangeLog([self = QPointer<ExerciseCommands>(this)](const InputChange& change) {
    // An exercise opened starts the work afresh, its own settings no step of the student's.
    if (!self) return;
    if (change.cause != InputChange::Cause::ExerciseFile) {
      InputChange step = change;
      step.sequence += self->sequenceBase_;
      if (step.gesture != 0) step.gesture += self->gestureBase_;
      self->steps_.push_back({QDateTime::currentDateTime(), step});
    }
    self->ShowVerdict();
  });
}

ExerciseCommands::~ExerciseCommands() {
  for (const QPointer<QAction>& entry : entries_) delete entry.data();
  delete verdict_.data();
  delete measuring_.data();
}

QLabel* ExerciseCommands::StatusLine(QPointer<QLabel>& line, const char* name) {
  if (line == nullptr) {
    // Below the window's client area, so that no control of the layout moves.
    line = new QLabel(form_.statusBar());
    line->setObjectName(QString::fromLatin1(name));
    line->setTextFormat(Qt::PlainText);
    form_.statusBar()->addWidget(line, 1);
    form_.statusBar()->setSizeGripEnabled(false);
  }
  return line;
}

void ExerciseCommands::ShowVerdict() {
  const bool measuring = opened_ && opened_->measuring;
  // In a measuring exercise the marks would give the percentages away: the verdict is the
  // report's only.
  const bool judged = opened_ && opened_->target && !measuring;
  if (measuring) {
    QLabel* line = StatusLine(measuring_, "E_Mesure");
    line->setText(kMeasuringLine);
    line->setAccessibleName(kMeasuringWords);
    line->setToolTip(kMeasuringWords);
  }
  if (measuring_ != nullptr) measuring_->setVisible(measuring);
  if (judged) {
    const Exercise::Target& target = *opened_->target;
    const Verdict verdict = Judge(target, form_.seam());
    const QString words = VerdictWords(target, verdict, form_.seam());
    QLabel* line = StatusLine(verdict_, "E_Cible");
    line->setText(VerdictMarks(target, verdict));
    line->setAccessibleName(words);
    line->setToolTip(words);
  }
  if (verdict_ != nullptr) verdict_->setVisible(judged);
  ScaleVerdict();
  if (verdict_ != nullptr || measuring_ != nullptr) form_.statusBar()->setVisible(measuring || judged);
}

void ExerciseCommands::ScaleVerdict() {
  // The window's own text size, at its zoom.
  const QFont font = PixelFont(form_.font().family(), qRound(form_.font().pixelSize() * form_.Zoom() / 100.0));
  for (QLabel* line : {verdict_.data(), measuring_.data()}) {
    if (line != nullptr && line->font() != font) line->setFont(font);
  }
}

void ExerciseCommands::ShowExerciseTitle() {
  QString title = QString::fromUtf8(TForm1::kTitle);
  if (opened_ && !opened_->title.isEmpty()) title += QStringLiteral(" — ") + opened_->title;
  if (workInProgress_ && student_) title += QStringLiteral(" — travail en cours de ") + student_->name;
  form_.setWindowTitle(title);
  mEnonce_->setEnabled(opened_.has_value());
}

void ExerciseCommands::OpenExerciseFile(const QString& file) {
  bool opened = false;
  RunCommand([&] {
    const QString shown = QDir::toNativeSeparators(file);
    const WorkReading reading = ReadExerciseOrWorkFile(shown);
    if (reading.work) {
      OpenWork(*reading.work, file);
      opened = true;
      return;
    }
    if (!reading.exercise) throw Error(reading.error.toStdString());
    try {
      form_.OpenExercise(*reading.exercise, QFileInfo(file).fileName());
    } catch (const std::exception& failure) {
      throw Error(QStringLiteral("Le fichier d'exercice %1 est refusé : %2")
                      .arg(shown, QString::fromUtf8(failure.what()))
                      .toStdString());
    }
    exerciseFolder_ = QFileInfo(file).absolutePath();
    opened_ = *reading.exercise;
    steps_.clear();
    started_ = QDateTime::currentDateTime();
    correctionUsed_ = false;
    workInProgress_ = false;
    ShowExerciseTitle();
    ShowVerdict();
    if (putBackReadings_) putBackReadings_({});
    opened = true;
  });
  if (opened) RunCommand([this] { M_EnonceClick(); });
}

void ExerciseCommands::OpenWork(const Work& work, const QString& file) {
  const QString shown = QDir::toNativeSeparators(file);
  // Every saved result must be the program's own: a file edited by hand is refused, not shown.
  std::vector<NetworkState> models;
  models.reserve(work.states.size());
  std::vector<WorkState> states = work.states;
  RecomputedState previous;
  for (std::size_t i = 0; i < states.size(); ++i) {
    RecomputedState state = RecomputeState(states[i], i > 0 ? &previous : nullptr);
    if (!state.agrees) {
      throw Error(QStringLiteral("Le fichier de travail %1 est refusé : les résultats de l'état %2 de l'historique ne "
                                 "sont pas ceux que le programme calcule (le fichier a été modifié)")
                      .arg(shown, QString::number(i))
                      .toStdString());
    }
    // A measuring exercise's flows and percentages were kept as a digest, which the results
    // just computed match: the window holds them as it would have.
    if (!states[i].concealedDigest.isEmpty()) {
      for (std::size_t r = 0; r < labels::kResults.size(); ++r) {
        states[i].results[r] = QString::fromStdString(state.texts.find(labels::kResults[r])->second);
      }
      states[i].concealedDigest.clear();
    }
    models.push_back(state.model);
    previous = std::move(state);
  }
  try {
    form_.RestoreHistory({states, work.history, work.current}, models);
  } catch (const std::exception& failure) {
    throw Error(QStringLiteral("Le fichier de travail %1 est refusé : %2")
                    .arg(shown, QString::fromUtf8(failure.what()))
                    .toStdString());
  }
  exerciseFolder_ = QFileInfo(file).absolutePath();
  opened_ = work.exercise;
  student_ = work.student;
  steps_ = work.steps;
  sequenceBase_ = 0;
  gestureBase_ = 0;
  for (const WorkStep& step : steps_) {
    sequenceBase_ = std::max(sequenceBase_, step.change.sequence);
    gestureBase_ = std::max(gestureBase_, step.change.gesture);
  }
  form_.SetMeasuring(work.exercise.measuring);
  started_ = QDateTime::currentDateTime().addSecs(-work.seconds);
  correctionUsed_ = work.correctionUsed;
  workInProgress_ = true;
  ShowExerciseTitle();
  ShowVerdict();
  if (putBackReadings_) putBackReadings_(work.readings);
}

Work ExerciseCommands::CurrentWork() const {
  Work work;
  TForm1::SavedHistory history = form_.History();
  work.states = std::move(history.states);
  work.history = std::move(history.steps);
  work.current = history.current;
  // Without an exercise opened, the one the work began from: the history's first state.
  work.exercise = opened_ ? *opened_ : ExerciseOf(work.states.front());
  work.student = student_.value_or(Student{});
  work.steps = steps_;
  work.saved = QDateTime::currentDateTime();
  work.seconds = std::max<qint64>(0, started_.secsTo(work.saved));
  work.correctionUsed = correctionUsed_;
  if (readings_) work.readings = readings_();
  return work;
}

void ExerciseCommands::SaveWorkTo(const QString& file) {
  const QString shown = QDir::toNativeSeparators(file);
  const QByteArray content = WriteWork(CurrentWork());
  // What is written must open again.
  if (const WorkReading back = ParseExerciseOrWork(content, shown); !back.work) {
    throw Error(QStringLiteral("Le travail ne peut pas être enregistré : %1").arg(back.error).toStdString());
  }
  if (const int failure = WriteFileAtomically(QFile::encodeName(file).toStdString(),
                                              std::string_view(content.constData(), content.size()));
      failure != 0) {
    throw Error(QStringLiteral("Le travail ne peut pas être enregistré dans %1 : %2 ; aucun fichier n'a été changé")
                    .arg(shown, QString::fromStdString(FileFailureReason(failure)))
                    .toStdString());
  }
  workInProgress_ = true;
  ShowExerciseTitle();
}

void ExerciseCommands::M_EnregistrertravailClick() {
  if (!KnowStudent()) return;
  const QString file =
      ChooseFile(&form_, FileChoice::SaveWork, ReportFolder(), SuggestedFileName(QStringLiteral(".ormelage")));
  if (!file.isEmpty()) SaveWorkTo(file);
}

// The menu entries ---------------------------------------------------------------------------

void ExerciseCommands::M_OuvrirexerciceClick() {
  const QString file = ChooseFile(&form_, FileChoice::OpenExercise, exerciseFolder_);
  if (!file.isEmpty()) OpenExerciseFile(file);
}

void ExerciseCommands::M_EnregistrerexerciceClick() {
  if (!form_.AskAccessCode()) return;
  Exercise exercise = ExerciseOnScreen();
  TExerciseDetailsDlg details(exercise.title, exercise.statement, &form_);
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
                      .arg(QString::fromStdString(form_.seam().LabelText(labels::kDesiredFlow[k])))
                      .toStdString());
    }
  }

  const QString name = FileNameFrom(exercise.title, QStringLiteral("exercice"));
  const QString file = ChooseFile(&form_, FileChoice::SaveExercise, exerciseFolder_, name + kExtension);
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

ReportInputs ExerciseCommands::Report() const {
  ReportInputs report = form_.Report();
  if (opened_) report.exerciseTitle = opened_->title;
  if (student_) {
    report.studentName = student_->name;
    report.studentClass = student_->group;
  }
  if (opened_) report.statement = opened_->statement;
  if (opened_ && opened_->target) {
    report.verdict = VerdictWords(*opened_->target, Judge(*opened_->target, form_.seam()), form_.seam(), form_.Flows());
  }
  report.correctionUsed = correctionUsed_;
  report.steps = StepLines(steps_);
  if (readings_) {
    for (const MeterNote& note : readings_()) report.readings << MeterNoteLine(note);
  }
  if (!report.readings.isEmpty() || (opened_ && opened_->measuring)) report.characteristic = characteristic_;
  report.timeSpent = DurationText(started_.secsTo(report.when));
  return report;
}

Exercise ExerciseCommands::ExerciseOnScreen() const {
  Exercise exercise = form_.ExerciseOnScreen();
  if (opened_) {
    exercise.title = opened_->title;
    exercise.statement = opened_->statement;
    exercise.target = opened_->target;
  }
  return exercise;
}

void ExerciseCommands::ExportReportTo(const QString& file) { ExportReport(file, Report(), *form_.centralWidget()); }

void ExerciseCommands::M_ExportercompterenduClick() {
  if (!KnowStudent()) return;
  const QString file =
      ChooseFile(&form_, FileChoice::ExportReport, ReportFolder(), SuggestedFileName(QStringLiteral(".pdf")));
  if (!file.isEmpty()) ExportReportTo(file);
}

QString ExerciseCommands::SuggestedFileName(const QString& extension) const {
  QStringList parts;
  if (student_) parts << student_->name;
  parts << (opened_ && !opened_->title.isEmpty() ? opened_->title : QStringLiteral("compte-rendu"));
  parts << QDate::currentDate().toString(Qt::ISODate);
  return FileNameFrom(parts.join(QStringLiteral(" - ")), QStringLiteral("compte-rendu")) + extension;
}

QString ExerciseCommands::ReportFolder() const {
  // A shared drive's exercise folder is often read-only for students.
  if (!exerciseFolder_.isEmpty()) {
    const QFileInfo folder(exerciseFolder_);
    if (folder.isDir() && folder.isWritable()) return exerciseFolder_;
  }
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

bool ExerciseCommands::KnowStudent() { return student_.has_value() || AskStudent(); }

bool ExerciseCommands::AskStudent() {
  const Student offered = student_ ? *student_ : preferences_ != nullptr ? preferences_->LastStudent() : Student{};
  TStudentDlg dialog(offered, &form_);
  if (ExecProgramDialog(dialog) != QDialog::Accepted) return false;
  const Student typed = dialog.student();
  if (typed.name.isEmpty()) return false;
  for (const QString& field : {typed.name, typed.group}) {
    if (const QString control = TitleControlCharacter(field); !control.isEmpty()) {
      throw Error(
          QStringLiteral("Le nom ou la classe contient un caractère de contrôle (%1) : ils n'ont pas été changés")
              .arg(control)
              .toStdString());
    }
  }
  student_ = typed;
  // Offered again next time on this account; a file that cannot be written is said once the
  // command is done, which goes on with the name typed.
  if (preferences_ != nullptr) {
    if (const QString failure = preferences_->SetLastStudent(typed); !failure.isEmpty()) {
      const QString said = QStringLiteral(
                               "Le nom de l'élève ne peut pas être retenu dans %1 (%2) ; il sera redemandé "
                               "au prochain démarrage")
                               .arg(QDir::toNativeSeparators(preferences_->file()), failure);
      QMetaObject::invokeMethod(
          this, [said] { RunCommand([&] { throw Error(said.toStdString()); }); }, Qt::QueuedConnection);
    }
  }
  return true;
}

void ExerciseCommands::M_BilanClick() {
  const QStringList files = ChooseFiles(&form_, FileChoice::OpenWorks, exerciseFolder_);
  if (files.isEmpty()) return;
  const std::vector<SummaryRow> rows = SummariseWorks(files);
  // The percentages of a measuring exercise are what its students are to find: shown to the
  // teacher only.
  const bool measuring = std::any_of(rows.begin(), rows.end(), [](const SummaryRow& row) { return row.measuring; });
  if (measuring && !form_.AskAccessCode()) return;
  TClassSummaryDlg summary(rows, &form_);
  ExecProgramDialog(summary);
}

void ExerciseCommands::M_EleveClick() {
  if (AskStudent()) ShowExerciseTitle();
}

void ExerciseCommands::M_ImprimerClick() {
  if (!KnowStudent()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  // The print queue names the job after the student, for a shared printer.
  printer.setDocName(QStringLiteral("Compte rendu — %1").arg(student_->name));
  QPrintDialog dialog(&printer, &form_);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  dialog.setWindowTitle(QStringLiteral("Imprimer le compte rendu"));
  if (ExecProgramDialog(dialog) != QDialog::Accepted) return;
  // « Imprimer dans un fichier »: QPrinter would write the file in place and report nothing,
  // so the page goes through the export's checked writer instead.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    ExportReportTo(printer.outputFileName());
    return;
  }
  PrintReport(printer, Report(), *form_.centralWidget());
}

void ExerciseCommands::M_EnonceClick() {
  if (!opened_) return;
  TStatementDlg statement(opened_->title, opened_->statement, &form_);
  ExecProgramDialog(statement);
}

// Dropping one exercise file on the window opens it -----------------------------------------

// Any files or addresses are taken, so that what cannot be opened is said rather than
// silently turned away.
bool ExerciseCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &form_) return false;
  // A zoom resizes the window: the verdict's line follows it, for a projector.
  if (event->type() == QEvent::Resize) ScaleVerdict();
  if (event->type() == QEvent::DragEnter) {
    auto* enter = static_cast<QDragEnterEvent*>(event);
    if (enter->mimeData() != nullptr && enter->mimeData()->hasUrls()) enter->acceptProposedAction();
    return true;
  }
  if (event->type() != QEvent::Drop) return false;
  auto* drop = static_cast<QDropEvent*>(event);
  const Dropped dropped = DroppedExercise(drop->mimeData());
  drop->acceptProposedAction();
  // After the drop has finished, so that a dialog does not hold the source.
  if (dropped.file.isEmpty()) {
    QMetaObject::invokeMethod(
        this, [refusal = dropped.refusal] { RunCommand([&] { throw Error(refusal.toStdString()); }); },
        Qt::QueuedConnection);
  } else {
    QMetaObject::invokeMethod(
        this, [this, file = dropped.file] { OpenExerciseFile(file); }, Qt::QueuedConnection);
  }
  return true;
}

}  // namespace ormelage
