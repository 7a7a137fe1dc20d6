// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history as saved work keeps it, and put back when the work is opened again.

#include "model/errors.h"
#include "ui/controls/form_label.h"
#include "ui/main_window/history_step.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/main_window.h"

namespace ormelage {

WorkState TForm1::ToWorkState(const Snapshot& snapshot) const {
  // A label's index in snapshot.labels is its position in labels_, the order in which
  // FromWorkState pushes the texts.
  const auto label = [&](std::string_view name) {
    return snapshot.labels[static_cast<std::size_t>(std::distance(labels_.begin(), labels_.find(name)))];
  };
  WorkState state;
  // Openings run from 0, the main valve, while settings and desired flows use circuits 1 to
  // kCircuitCount.
  for (int k = 0; k < kValveCount; ++k) state.openings[k] = label(labels::kValveOpening[k]);
  for (int k = 1; k <= kCircuitCount; ++k) {
    state.settings[k] = label(labels::kCircuitSetting[k]);
    state.desiredFlows[k] = label(labels::kDesiredFlow[k]);
  }
  for (std::size_t i = 0; i < labels::kResults.size(); ++i) state.results[i] = label(labels::kResults[i]);
  state.valves = snapshot.valves;
  state.resistances = snapshot.resistances;
  state.pumpHeadPosition = snapshot.pumpHead;
  state.pumpHeadUsable = snapshot.pumpUsable;
  state.speed = snapshot.speed;
  // The shutoff head is taken from the model, not from a label.
  state.shutoffHead = snapshot.model.ShutoffHead;
  return state;
}

TForm1::Snapshot TForm1::FromWorkState(const WorkState& state, const NetworkState& model) const {
  Snapshot snapshot;
  snapshot.model = model;
  const DetachedWindow::Texts texts = StateTexts(state);
  // Rejects a work whose label count differs from the window's; each window label must then also
  // be found by name.
  if (texts.size() != labels_.size()) throw Error("Les étiquettes d'un travail ne sont pas celles de la fenêtre");
  for (const auto& [name, label] : labels_) {
    const auto text = texts.find(name);
    if (text == texts.end()) throw Error("Étiquette inconnue de la fenêtre principale : " + name);
    snapshot.labels.push_back(QString::fromStdString(text->second));
  }
  snapshot.valves = state.valves;
  snapshot.resistances = state.resistances;
  snapshot.pumpHead = state.pumpHeadPosition;
  snapshot.pumpUsable = state.pumpHeadUsable;
  snapshot.speed = state.speed;
  return snapshot;
}

TForm1::SavedHistory TForm1::History() const {
  SavedHistory saved;
  // With no step recorded, the saved history is the screen alone: one state and no step.
  if (history_.count() == 0) {
    saved.states.push_back(ToWorkState(TakeSnapshot()));
    return saved;
  }
  // State 0 is the first step's before; state i+1 is step i's after, so this branch saves one
  // state more than steps.
  saved.states.push_back(ToWorkState(static_cast<const Step*>(history_.command(0))->before()));
  for (int i = 0; i < history_.count(); ++i) {
    const auto* step = static_cast<const Step*>(history_.command(i));
    saved.states.push_back(ToWorkState(step->after()));
    saved.steps.push_back({step->text(), step->teacher()});
  }
  // current is the history index, the state shown on screen.
  saved.current = history_.index();
  // What is on screen, should a change have escaped the history.
  saved.states[static_cast<std::size_t>(saved.current)] = ToWorkState(TakeSnapshot());
  return saved;
}

void TForm1::RestoreHistory(const SavedHistory& saved, const std::vector<NetworkState>& models) {
  // The checks mirror History: one model per state, one step fewer than states, and current inside
  // the states.
  if (saved.states.empty() || models.size() != saved.states.size() || saved.steps.size() + 1 != saved.states.size() ||
      saved.current < 0 || static_cast<std::size_t>(saved.current) >= saved.states.size()) {
    throw Error("L'historique d'un travail est incomplet");
  }
  // Every state is made before the window is touched: one that cannot be shown changes nothing.
  std::vector<Snapshot> snapshots;
  snapshots.reserve(saved.states.size());
  for (std::size_t i = 0; i < saved.states.size(); ++i) snapshots.push_back(FromWorkState(saved.states[i], models[i]));

  // The flag is raised only while steps are pushed and the index moved, and is down again before
  // Restore shows the current snapshot.
  restoringHistory_ = true;
  history_.clear();
  for (std::size_t i = 0; i < saved.steps.size(); ++i) {
    // Step i is given snapshot i as its before and i+1 as its after, as History read them.
    history_.push(
        new Step(*this, saved.steps[i].what, saved.steps[i].teacher, nullptr, snapshots[i], snapshots[i + 1]));
  }
  history_.setIndex(saved.current);
  restoringHistory_ = false;
  // The screen is set from the saved current state, the one History wrote from the screen.
  Restore(snapshots[static_cast<std::size_t>(saved.current)]);
  recordedSpeed_ = CheckedSpeed();
  Tag = 1;
}

}  // namespace ormelage
