// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the changes of the exercise. A recorded command is compared, whole
// window state against whole window state, before and after it: whatever path it took to
// change an input, the change is one step, and undo puts back exactly what was there.

#include <QAction>
#include <QMenu>
#include <QRadioButton>

#include "ui/controls/form_label.h"
#include "ui/controls/up_down.h"
#include "ui/dialogs/error_box.h"
#include "ui/main_window/history_step.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/main_window.h"

namespace ormelage {

// The labels go in the map's iteration order, one text per label. LogChanges finds a label's text
// by its position in that same order, so the map must not change between two snapshots being
// compared.
TForm1::Snapshot TForm1::TakeSnapshot() const {
  Snapshot snapshot;
  snapshot.model = model_;
  snapshot.labels.reserve(labels_.size());
  for (const auto& [name, label] : labels_) snapshot.labels.push_back(label->text());
  for (int k = 0; k < kValveCount; ++k) snapshot.valves[k] = vanne_[k]->position();
  for (int k = 1; k <= kCircuitCount; ++k) snapshot.resistances[k] = resistance_[k]->position();
  snapshot.pumpHead = hpompe_->position();
  snapshot.pumpUsable = hpompe_->isEnabled();
  snapshot.speed = CheckedSpeed();
  return snapshot;
}

// Buttons 1 to 4 are checked in turn, and the first checked one wins; 0 means no speed is
// selected.
int TForm1::CheckedSpeed() const {
  for (int n = 1; n <= 4; ++n) {
    if (radioButton_[n]->isChecked()) return n;
  }
  return 0;
}

// After the inputs are put back, recordedSpeed_ takes the restored speed, so the next BeginStep
// sees it as the speed before. The pump curve is repainted only while it is shown.
void TForm1::Restore(const Snapshot& snapshot) {
  inputs_->PutBack(snapshot);
  recordedSpeed_ = snapshot.speed;
  if (seam().PumpCurveVisible()) seam().RepaintPumpCurve();
  emit resultsShown();
}

// A step already open is kept, so a spinner's changing signal and the handler that follows share
// one snapshot taken before either runs.
void TForm1::BeginStep() {
  if (stepBefore_) return;
  stepBefore_ = TakeSnapshot();
  // A speed button's handler runs once it is already selected: the one before is the one
  // the history last saw.
  if (recordedSpeed_ != 0) stepBefore_->speed = recordedSpeed_;
}

// Without an open step this does nothing. recordedSpeed_ follows the window even when nothing
// changed.
void TForm1::EndStep(const QString& what, bool teacher, const UpDown* spinner, InputChange::Cause cause) {
  if (!stepBefore_) return;
  Snapshot before = std::move(*stepBefore_);
  stepBefore_.reset();
  Snapshot after = TakeSnapshot();
  recordedSpeed_ = after.speed;
  // A command that changed nothing leaves no step to undo and logs nothing.
  if (after == before) return;
  LogChanges(before, after, cause, what, spinner != nullptr ? spinner->gesture() : 0);
  // The push runs the Step's redo, which the first time only marks it done. A Step with the same
  // spinner and gesture as the one on top is merged into it.
  history_.push(new Step(*this, what, teacher, spinner, std::move(before), std::move(after)));
}

void TForm1::RunRecorded(const QString& what, bool teacher, const std::function<void()>& command,
                         InputChange::Cause cause) {
  BeginStep();
  RunCommand(command);
  EndStep(what, teacher, nullptr, cause);
}

// Nothing is logged without listeners, or while history is being restored. Only logged commands
// take a sequence number, and every input that differs calls each log with that same number.
void TForm1::LogChanges(const Snapshot& before, const Snapshot& after, InputChange::Cause cause, const QString& command,
                        std::uint64_t gesture) {
  if (changeLogs_.empty() || restoringHistory_) return;
  const std::uint64_t sequence = ++loggedCommands_;
  using Input = InputChange::Input;
  const auto label = [this](const Snapshot& snapshot, std::string_view name) {
    // The name's position in labels_ is its index in snapshot.labels, because TakeSnapshot filled
    // them in that order.
    return snapshot.labels[static_cast<std::size_t>(std::distance(labels_.begin(), labels_.find(name)))];
  };
  const auto compare = [&](Input input, int index, const QString& from, const QString& to) {
    if (from == to) return;
    const InputChange change{input, index, from, to, cause, command, sequence, gesture};
    for (const auto& log : changeLogs_) log(change);
  };
  for (int k = 0; k < kValveCount; ++k) {
    compare(Input::ValveOpening, k, label(before, labels::kValveOpening[k]), label(after, labels::kValveOpening[k]));
  }
  for (int k = 1; k <= kCircuitCount; ++k) {
    compare(Input::Resistance, k, label(before, labels::kCircuitSetting[k]), label(after, labels::kCircuitSetting[k]));
  }
  for (int k = 1; k <= kCircuitCount; ++k) {
    compare(Input::DesiredFlow, k, label(before, labels::kDesiredFlow[k]), label(after, labels::kDesiredFlow[k]));
  }
  // Speeds compare by button text without the '&' mnemonic marker; speed 0 compares as empty text.
  const auto speed = [this](int n) { return n == 0 ? QString() : radioButton_[n]->text().remove(u'&'); };
  compare(Input::PumpSpeed, 0, speed(before.speed), speed(after.speed));
  // The pump head has no label of record, so it compares by the model's value.
  compare(Input::PumpHead, 0, QString::number(before.model.ShutoffHead), QString::number(after.model.ShutoffHead));
}

void TForm1::RecordSpinnerSteps(UpDown* spinner, const QString& what, bool teacher) {
  // Connected before the handlers, so that the window is taken as the step finds it.
  connect(spinner, &UpDown::changing, this, [this] { BeginStep(); });
  // The step ends on stepped, whatever number of changes the press made.
  connect(spinner, &UpDown::stepped, this,
          [this, spinner, what, teacher] { EndStep(what, teacher, spinner, InputChange::Cause::Control); });
}

void TForm1::TakeStep(bool back) {
  if (back ? !history_.canUndo() : !history_.canRedo()) return;
  // Undo takes the step below the current index and redo the one at it. For example, with three
  // steps all done the index is 3, so undo takes command 2.
  const auto* step = static_cast<const Step*>(history_.command(history_.index() - (back ? 1 : 0)));
  // A teacher's step goes back or again only once the access code is given.
  if (step->teacher() && !AskAccessCode()) return;
  if (back) {
    history_.undo();
  } else {
    history_.redo();
  }
}

void TForm1::M_AnnulerClick() { TakeStep(true); }
void TForm1::M_RetablirClick() { TakeStep(false); }

void TForm1::BuildHistoryEntries(QMenu* fichier) {
  // In a group of their own before Quitter, which stays last.
  mAnnuler_ = new QAction(QStringLiteral("Annuler"), fichier);
  mAnnuler_->setObjectName(QStringLiteral("M_Annuler"));
  mAnnuler_->setShortcut(QKeySequence::Undo);
  mRetablir_ = new QAction(QStringLiteral("Rétablir"), fichier);
  mRetablir_->setObjectName(QStringLiteral("M_Retablir"));
  mRetablir_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  fichier->insertAction(mQuitter_, mAnnuler_);
  fichier->insertAction(mQuitter_, mRetablir_);
  // Separators before Annuler and before Quitter set both entries apart from the menu's other
  // items.
  fichier->insertSeparator(mAnnuler_);
  fichier->insertSeparator(mQuitter_);
  // Usable only with a step to take back or again; the tooltip names it.
  mAnnuler_->setEnabled(false);
  mRetablir_->setEnabled(false);
  mAnnuler_->setToolTip(QStringLiteral("Annuler (Ctrl+Z)"));
  mRetablir_->setToolTip(QStringLiteral("Rétablir (Ctrl+Maj+Z ou Ctrl+Y)"));
  // The stack's signals keep each entry enabled only while it has a step to take.
  connect(&history_, &QUndoStack::canUndoChanged, mAnnuler_, &QAction::setEnabled);
  connect(&history_, &QUndoStack::canRedoChanged, mRetablir_, &QAction::setEnabled);
  connect(&history_, &QUndoStack::undoTextChanged, this,
          [this](const QString& step) { mAnnuler_->setToolTip(QStringLiteral("Annuler : %1 (Ctrl+Z)").arg(step)); });
  connect(&history_, &QUndoStack::redoTextChanged, this, [this](const QString& step) {
    mRetablir_->setToolTip(QStringLiteral("Rétablir : %1 (Ctrl+Maj+Z ou Ctrl+Y)").arg(step));
  });
  // The menu entries run inside RunCommand like the window's other commands.
  connect(mAnnuler_, &QAction::triggered, this, [this] { RunCommand([this] { M_AnnulerClick(); }); });
  connect(mRetablir_, &QAction::triggered, this, [this] { RunCommand([this] { M_RetablirClick(); }); });
}

}  // namespace ormelage
