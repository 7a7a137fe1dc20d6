// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo: sequences of the student's and the teacher's changes taken back to the
// start and made again to their end, model and window alike; one press is one step; the
// teacher's steps stay behind the access code.
#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "modal.h"
#include "ui/controls/form_label.h"
#include "ui/controls/up_down.h"
#include "ui/main_window/main_window.h"
#include "window_screen.h"

using namespace ormelage;
using namespace ormelage::testing;

class HistoryTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { form_.reset(); }
  void backToTheStartAndAgain_data();
  void backToTheStartAndAgain();
  void teachersStepsAskForTheCode();
  void keysAndEntries();
  void everyChangeIsLogged();

 private:
  void Act(const QString& action);
  UpDown* Spinner(const QString& name) const { return form_->findChild<UpDown*>(name); }
  QAction* Entry(const char* name) const { return form_->findChild<QAction*>(name); }

  std::unique_ptr<TForm1> form_;
  bool codeOpens_ = true;
};

void HistoryTest::init() {
  form_ = std::make_unique<TForm1>();
  form_->AttachAccessCodePrompt([this] { return codeOpens_; });
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  QTRY_COMPARE(form_->Tag, 1);
  codeOpens_ = true;
}

// One action as the user makes it: "vanne2-" clicks the lower arrow, "hpompe+" the upper one,
// "vanne3 PgDn" is Page Down on the spinner, "vitesse2" and "variable" click a speed,
// "debit1=150" types a desired flow, "raz" and "correction" are the menu's.
void HistoryTest::Act(const QString& action) {
  if (action.endsWith('+') || action.endsWith('-')) {
    UpDown* spinner = Spinner(action.chopped(1).replace("hpompe", "Hpompe").replace("resistance", "Resistance"));
    const int y = action.endsWith('+') ? spinner->height() / 4 : spinner->height() * 3 / 4;
    QTest::mouseClick(spinner, Qt::LeftButton, {}, QPoint(spinner->width() / 2, y));
  } else if (action.endsWith(" PgDn")) {
    UpDown* spinner = Spinner(action.chopped(5));
    spinner->setFocus();
    QTest::keyClick(spinner, Qt::Key_PageDown);
  } else if (action.startsWith("vitesse")) {
    form_->findChild<QRadioButton*>("RadioButton" + action.mid(7))->click();
  } else if (action == "variable") {
    form_->findChild<QRadioButton*>("RadioButton4")->click();
  } else if (action.startsWith("debit")) {
    const QString circuit = action.mid(5, 1);
    WhenModal<QWidget>([typed = action.mid(7)](QWidget* box) {
      auto* edit = box->findChild<QLineEdit*>("Edit");
      edit->setText(typed);
      QTest::keyClick(edit, Qt::Key_Return);
    });
    emit form_->findChild<FormLabel*>("E_Ti" + circuit)->clicked();
  } else if (action == "raz") {
    Entry("M_RAZ")->trigger();
  } else if (action == "correction") {
    Entry("M_Correction")->trigger();
  } else {
    QFAIL(qPrintable("unknown action " + action));
  }
}

void HistoryTest::backToTheStartAndAgain_data() {
  QTest::addColumn<QStringList>("actions");
  QTest::addColumn<int>("steps");
  QTest::newRow("valve clicks, each a step") << QStringList{"vanne2-", "vanne2-", "vanne0-"} << 3;
  QTest::newRow("Page Down, one step of ten") << QStringList{"vanne3 PgDn", "vanne3-"} << 2;
  QTest::newRow("the pump") << QStringList{"vitesse2", "vitesse3", "variable", "hpompe-", "hpompe-"} << 5;
  QTest::newRow("desired flows") << QStringList{"debit1=150", "vanne1-", "debit4=80,5"} << 3;
  QTest::newRow("nothing changed, no step") << QStringList{"vanne0+", "variable"} << 0;
  QTest::newRow("R.A.Z after valves") << QStringList{"vanne1-", "vanne5 PgDn", "raz"} << 3;
  QTest::newRow("the Correction under a fixed speed")
      << QStringList{"debit2=60", "vitesse2", "vanne4-", "correction", "vanne1-"} << 5;
  QTest::newRow("a resistance") << QStringList{"resistance3+", "resistance3+", "vanne3-"} << 3;
  // The percentage divides by the flow of 0 and ends the command with an error: what it
  // changed before is one step, taken back label for label.
  QTest::newRow("a command ended by an error") << QStringList{"vanne2-", "debit3=0", "vanne2-"} << 3;
}

void HistoryTest::backToTheStartAndAgain() {
  QFETCH(QStringList, actions);
  QFETCH(int, steps);
  const ErrorBoxWatch errors;
  const NetworkState start = form_->model();
  const QStringList startScreen = Screen(*form_);
  for (const QString& action : actions) Act(action);
  const NetworkState end = form_->model();
  const QStringList endScreen = Screen(*form_);
  QCOMPARE(form_->history().count(), steps);
  // The keys are the window's: back to it, as after any dialog.
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));

  for (int i = 0; i < steps; ++i) QTest::keySequence(form_.get(), QKeySequence::Undo);
  QVERIFY(!form_->history().canUndo());
  QVERIFY(form_->model() == start);
  QCOMPARE(Screen(*form_), startScreen);
  for (int i = 0; i < steps; ++i) QTest::keyClick(form_.get(), Qt::Key_Y, Qt::ControlModifier);
  QVERIFY(!form_->history().canRedo());
  QVERIFY(form_->model() == end);
  QCOMPARE(Screen(*form_), endScreen);
}

void HistoryTest::teachersStepsAskForTheCode() {
  Act("vanne2-");
  Act("correction");
  const QStringList corrected = Screen(*form_);
  codeOpens_ = false;
  Entry("M_Annuler")->trigger();
  QCOMPARE(Screen(*form_), corrected);  // refused: nothing changes
  codeOpens_ = true;
  Entry("M_Annuler")->trigger();
  QCOMPARE(form_->findChild<FormLabel*>("Posvanne2")->text(), QStringLiteral("3,95"));
  codeOpens_ = false;
  Entry("M_Retablir")->trigger();
  QCOMPARE(form_->findChild<FormLabel*>("Posvanne2")->text(), QStringLiteral("3,95"));
  // The student's own step needs no code.
  Entry("M_Annuler")->trigger();
  QCOMPARE(form_->findChild<FormLabel*>("Posvanne2")->text(), QStringLiteral("4,00"));
}

void HistoryTest::keysAndEntries() {
  QAction* undo = Entry("M_Annuler");
  QAction* redo = Entry("M_Retablir");
  QVERIFY(!undo->isEnabled() && !redo->isEnabled());
  QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
  QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
  Act("vanne2-");
  QVERIFY(undo->isEnabled() && !redo->isEnabled());
  QCOMPARE(undo->toolTip(), QStringLiteral("Annuler : vanne 2 (Ctrl+Z)"));
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing to redo
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(!undo->isEnabled() && redo->isEnabled());
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(form_->findChild<FormLabel*>("Posvanne2")->text(), QStringLiteral("3,95"));
}

// Each input that a command changed is told once, with its texts and its cause.
void HistoryTest::everyChangeIsLogged() {
  using Input = InputChange::Input;
  using Cause = InputChange::Cause;
  std::vector<InputChange> log;
  form_->AddChangeLog([&log](const InputChange& change) { log.push_back(change); });
  Act("vanne2-");
  Act("vitesse2");
  Act("raz");
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  Act("correction");
  const std::vector<InputChange> start{
      {Input::ValveOpening, 2, "4,00", "3,95", Cause::Control, "vanne 2"},
      {Input::PumpSpeed, 0, "Variable", "Vitesse 2", Cause::Control, "vitesse 2"},
      {Input::PumpHead, 0, "100", "200", Cause::Control, "vitesse 2"},
      {Input::ValveOpening, 2, "3,95", "4,00", Cause::Reset, "R.A.Z"},
      // R.A.Z takes its head from the spinner, which a speed leaves where it was.
      {Input::PumpHead, 0, "200", "100", Cause::Reset, "R.A.Z"},
      {Input::ValveOpening, 2, "4,00", "3,95", Cause::Undo, "R.A.Z"},
      {Input::PumpHead, 0, "100", "200", Cause::Undo, "R.A.Z"},
  };
  QVERIFY(log.size() > start.size());
  for (std::size_t i = 0; i < start.size(); ++i) {
    QVERIFY2(log[i] == start[i], qPrintable(QStringLiteral("record %1: %2 %3 → %4 (%5)")
                                                .arg(i)
                                                .arg(log[i].index)
                                                .arg(log[i].from, log[i].to, log[i].command)));
  }
  // The Correction: every circuit valve but the index one, and the head.
  for (std::size_t i = start.size(); i < log.size(); ++i) {
    QCOMPARE(log[i].cause, Cause::Correction);
    QVERIFY(log[i].input == Input::ValveOpening || log[i].input == Input::PumpHead);
  }
  QCOMPARE(log.back().input, Input::PumpHead);
}

QTEST_MAIN(HistoryTest)
#include "tst_history.moc"
