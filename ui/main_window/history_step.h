// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUndoCommand>

#include "ui/controls/up_down.h"
#include "ui/main_window/main_window.h"

namespace ormelage {

// One step of the history: the window before and after a command. The steps of one press of
// a spinner's arrows or keys (a held arrow, Page Up) join into one.
class TForm1::Step : public QUndoCommand {
 public:
  Step(TForm1& form, const QString& what, bool teacher, const UpDown* spinner, Snapshot before, Snapshot after)
      : QUndoCommand(what),
        form_(form),
        teacher_(teacher),
        spinner_(spinner),
        gesture_(spinner != nullptr ? spinner->gesture() : 0),
        before_(std::move(before)),
        after_(std::move(after)) {}

  void undo() override {
    form_.Restore(before_);
    form_.LogChanges(after_, before_, InputChange::Cause::Undo, text());
  }
  void redo() override {
    // Pushed after the command has run: the first redo finds the window already there.
    if (done_) {
      form_.Restore(after_);
      form_.LogChanges(before_, after_, InputChange::Cause::Redo, text());
    }
    done_ = true;
  }
  int id() const override { return spinner_ != nullptr ? 1 : -1; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const Step*>(other);
    if (next->spinner_ != spinner_ || next->gesture_ != gesture_) return false;
    after_ = next->after_;
    return true;
  }
  bool teacher() const { return teacher_; }
  const Snapshot& before() const { return before_; }
  const Snapshot& after() const { return after_; }

 private:
  TForm1& form_;
  bool teacher_;
  const UpDown* spinner_;
  quint64 gesture_;
  Snapshot before_;
  Snapshot after_;
  bool done_ = false;
};

}  // namespace ormelage
