// SPDX-License-Identifier: GPL-3.0-or-later
// An exercise on the window: applied as the teacher's steps would set it, read back as it
// stands, and the report of what the window shows.

#include "model/detached_window.h"
#include "model/floating_point.h"
#include "model/recompute.h"
#include "settings/exercise_inputs.h"
#include "ui/controls/form_label.h"
#include "ui/controls/up_down.h"
#include "ui/main_window/control_ranges.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/number_text.h"
#include "ui/main_window/results_table.h"
#include "ui/pump_curve/pump_curve_drawing.h"
#include "ui/pump_curve/pump_curve_window.h"

#include <QRadioButton>

namespace ormelage {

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

Exercise TForm1::ExerciseOnScreen() const { return ExerciseOf(ToWorkState(TakeSnapshot())); }

void TForm1::OpenExercise(const Exercise& exercise, const QString& source) {
  const Snapshot before = TakeSnapshot();
  ApplyExercise(exercise);
  SetMeasuring(exercise.measuring);
  // A new exercise: what came before it is not taken back into it.
  history_.clear();
  recordedSpeed_ = CheckedSpeed();
  LogChanges(before, TakeSnapshot(), InputChange::Cause::ExerciseFile, source);
}

ReportInputs TForm1::Report() const {
  ReportInputs report;
  report.programTitle = QString::fromUtf8(kTitle);
  report.when = QDateTime::currentDateTime();
  report.resultsTable = ResultsTable(seam(), Flows());
  const QSize plot = TForm2::kClientSize;
  report.curve =
      DrawPumpCurve(plot.width(), plot.height(), seam().LabelText(labels::kShutoffHead), model_.NetworkResistance);
  const std::string label = "Point de fonctionnement : " + seam().LabelText(labels::kTotalFlow) + " l/h ; " +
                            seam().LabelText(labels::kPumpHead) + " kPa";
  const std::vector<DrawOp> mark =
      MarkOperatingPoint(plot.width(), plot.height(), Extended(model_.TotalFlow) * 100, model_.PumpHead, label);
  report.curve.ops.insert(report.curve.ops.end(), mark.begin(), mark.end());
  return report;
}

}  // namespace ormelage
