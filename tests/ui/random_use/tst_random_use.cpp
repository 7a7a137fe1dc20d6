// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of random actions through the real widgets, everything a user can do with the
// mouse and the keyboard, from the program's real start-up. After each one it checks what is
// true independently of how the program computes it: the physics of the network from the
// fields (network_checks.h), the result labels against the fields within their rounding, the
// window's own state (spinners against their labels, check marks against what is shown, the
// head in force against the selected speed) and what the action itself must have done. After
// an error the user gives the network valid inputs again and resets, and that must work.
//
// A failure prints the seed and the action; ORMELAGE_RANDOM_SEED and ORMELAGE_RANDOM_ACTIONS
// replay or lengthen a run (the test's time limit grows with the number of actions).
// planted_faults.tsv lists faults this test must catch; scripts/plant-faults shows it does.

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTextBrowser>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>

#include "fake_window.h"
#include "modal.h"
#include "model/floating_point.h"
#include "network_checks.h"
#include "result_labels.h"
#include "ui/controls/form_label.h"
#include "ui/controls/up_down.h"
#include "ui/dialogs/about_box.h"
#include "ui/exercise/exercise_dialogs.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/number_text.h"
#include "ui/main_window/results_display.h"
#include "ui/start_up/start_up.h"
#include "ui/windows/windows.h"
#include "window_screen.h"

using namespace ormelage;
using ormelage::testing::FakeWindow;
using ormelage::testing::kResultLabels;
using ormelage::testing::NetworkChecks;
using ormelage::testing::Screen;

namespace {

constexpr unsigned kDefaultSeed = 20261215u;
constexpr int kHeldFirstMs = 40;  // the test's repeat delay of a held arrow
constexpr int kDefaultActions = 20000;

// Answers every modal window at once: error boxes with OK (recording their text), the
// other dialogs with the answer planned for the action under way.
class Answerer : public QObject {
 public:
  Answerer() {
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, &Answerer::answer);
    timer_.start();
  }
  std::function<void(QWidget*)> planned;
  QStringList errors;
  QStringList unexpected;

 private:
  void answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      errors << box->text();
      box->buttons().first()->click();
    } else if (planned) {
      std::exchange(planned, nullptr)(modal);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      unexpected << modal->objectName();
      dialog->reject();
    }
  }
  QTimer timer_;
};

// Makes a window the active one, as a click on its frame would: shortcuts and the keyboard
// focus go to the active window.
void Activate(QWidget* window) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
}

// Types text key by key; characters beyond ASCII come as a keyboard layout sends them: a key
// Qt does not name, with its text.
void TypeText(QWidget* field, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 128) {
      QTest::keyClick(field, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

// What one action did, and what it must have left behind when it ran without an error.
struct Outcome {
  QString what;
  std::function<QString()> expected;
};

}  // namespace

class RandomUseTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void randomActions();
  void cleanupTestCase() { windows_.reset(); }

 private:
  Outcome Act(std::mt19937& random);
  Outcome StepSpinner(UpDown* spinner, int direction, const std::function<void()>& step);
  Outcome EnterDesiredFlow(std::mt19937& random, bool byKeyboard);
  // Plans the answer to the access-code dialog; says how, and whether the code is right.
  std::pair<QString, bool> Code(std::mt19937& random);
  QStringList Openings();
  void TypeDesiredFlow(int circuit, const QString& text);
  QString Recover();
  QString CheckRecord();
  QString CheckFieldsAgainstRecord();
  QString CheckResults();
  QString CheckWindowState();
  Outcome TakeBackOrAgain(std::mt19937& random, bool back);
  void RememberState(bool consistent);

  TForm1& form() { return windows_->form1; }
  QString Text(const QString& name) { return form().findChild<FormLabel*>(name)->text(); }
  UpDown* Spinner(const QString& name) { return form().findChild<UpDown*>(name); }
  QAction* Entry(const char* name) { return form().findChild<QAction*>(name); }
  QRadioButton* Speed(int n) { return form().findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(n)); }

  QTemporaryDir home_;
  RunningWindows windows_;
  // The window as it stood at each index of the history, and whether its results were
  // those of its inputs (a command ended by an error leaves them as they were).
  std::map<int, std::pair<QStringList, bool>> states_;
  Answerer* answerer_ = nullptr;
  bool curveClosedByBox_ = false;  // its close box hides it and leaves the mark as it was
};

// The real start-up, with the access code "vorpik" in the user's settings; the machine's
// and the user's settings are the test's own, so that a code a teacher set on this machine
// does not reach it. Hashed at the cheapest cost to keep thousands of checks fast.
void RandomUseTest::initTestCase() {
  const AccessCodeLocations locations{home_.filePath("etc/ormelage.ini"), home_.filePath("config/ormelage.ini"), {}};
  QDir().mkpath(QFileInfo(locations.user).absolutePath());
  {
    QSettings settings(locations.user, QSettings::IniFormat);
    settings.setValue(kAccessCodeSettingKey, QString::fromStdString(HashAccessCode("vorpik", HashCost::Minimum)));
  }
  windows_ = StartProgram({}, locations, Preferences(home_.filePath("config/preferences.ini")));
  // A held arrow repeats after 40 ms instead of 400: the test holds it a tenth as long.
  for (UpDown* spinner : form().findChildren<UpDown*>()) spinner->setRepeatDelays(kHeldFirstMs, kHeldFirstMs / 4);
  QTRY_COMPARE(form().Tag, 1);
}

Outcome RandomUseTest::StepSpinner(UpDown* spinner, int direction, const std::function<void()>& step) {
  const bool usable = spinner->isVisible() && spinner->isEnabled();
  const int before = spinner->position();
  step();
  const QString what = QStringLiteral("%1 step %2").arg(spinner->objectName()).arg(direction);
  return {
      what, [=] {
        const int want =
            usable ? std::clamp(before + direction * spinner->increment(), spinner->minimum(), spinner->maximum())
                   : before;
        return spinner->position() == want
                   ? QString()
                   : QStringLiteral("%1 at %2, not %3").arg(spinner->objectName()).arg(spinner->position()).arg(want);
      }};
}

QStringList RandomUseTest::Openings() {
  QStringList openings;
  for (int k = 0; k <= 5; ++k) openings << Text(QStringLiteral("Posvanne%1").arg(k));
  return openings;
}

std::pair<QString, bool> RandomUseTest::Code(std::mt19937& random) {
  static const QStringList codes{"vorpik", "vorpik", "Vorpik", "", " vorpik", "faux"};
  const QString typed = codes[std::uniform_int_distribution<int>(0, codes.size() - 1)(random)];
  const int closing = std::uniform_int_distribution<int>(0, 4)(random);
  answerer_->planned = [typed, closing](QWidget* modal) {
    auto* dialog = qobject_cast<TPasswordDlg*>(modal);
    if (dialog == nullptr) return;
    QTest::keyClicks(dialog->Password, typed);
    switch (closing) {
      case 0:
        dialog->OKBtn->click();
        break;
      case 1:
        dialog->CancelBtn->click();
        break;
      case 2:
        QTest::keyClick(dialog->Password, Qt::Key_Return);
        break;
      case 3:
        QTest::keyClick(dialog->Password, Qt::Key_Escape);
        break;
      default:
        dialog->close();
        break;
    }
  };
  return {QStringLiteral("code '%1' closed by %2").arg(typed).arg(closing), typed == "vorpik"};
}

// A desired flow through the input box, opened by a click on the room temperature or by the
// keyboard (Tab from the last valve to the room temperature, then Enter or Space), answered by
// typing, editing or pasting, and closed in every way the box allows.
Outcome RandomUseTest::EnterDesiredFlow(std::mt19937& random, bool byKeyboard) {
  const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  static const QStringList texts{"50",      "100", "33.3", "12,5", "0",    "-20", QString(300, '9'), "abc", "", "1e3",
                                 " 75 l/h", "200", "5-0",  "٣٣",   "５０", "½",   "1 000,5"};
  const QString text = texts[pick(texts.size())];
  const int edit = pick(4);     // 0 replace, 1 append, 2 paste over, 3 leave as it is
  const int closing = pick(6);  // OK twice as often: most answers are confirmed
  answerer_->planned = [text, edit, closing](QWidget* box) {
    auto* field = box->findChild<QLineEdit*>("Edit");
    if (field == nullptr) return;
    switch (edit) {
      case 0:
        TypeText(field, text);
        break;  // the default text is selected: typing replaces it
      case 1:
        QTest::keyClick(field, Qt::Key_End);
        TypeText(field, text);
        break;
      case 2:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
      default:
        break;
    }
    using ormelage::testing::BoxClosing;
    static const BoxClosing ways[] = {BoxClosing::Ok,     BoxClosing::Ok,     BoxClosing::Enter,
                                      BoxClosing::Cancel, BoxClosing::Escape, BoxClosing::CloseBox};
    ormelage::testing::CloseInputBox(box, field, ways[closing]);
  };
  const int k = 1 + pick(5);
  const QString label = QStringLiteral("DebitVoulu%1").arg(k);
  const QString before = Text(label);
  auto* temperature = form().findChild<FormLabel*>(QStringLiteral("E_Ti%1").arg(k));
  QString how;
  if (byKeyboard) {
    // The tab order: the six valves, then the room temperatures.
    Activate(&form());
    Spinner("vanne5")->setFocus();
    for (int i = 0; i < k && QApplication::focusWidget() != nullptr; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    if (QApplication::focusWidget() != temperature) {
      answerer_->planned = nullptr;
      return {"Tab to a room temperature", [k] { return QStringLiteral("Tab did not reach E_Ti%1").arg(k); }};
    }
    QTest::keyClick(temperature, pick(2) ? Qt::Key_Return : Qt::Key_Space);
    how = "keyboard";
  } else {
    QTest::mouseClick(temperature, Qt::LeftButton, {}, QPoint(3, 3));
    how = "click";
  }
  answerer_->planned = nullptr;
  const bool unchanged = edit == 3 || closing >= 3;
  return {QStringLiteral("desired flow %1 by %2: '%3' edit %4 closed by %5")
              .arg(k)
              .arg(how, text.left(20))
              .arg(edit)
              .arg(closing),
          [=, this] {
            return !unchanged || Text(label) == before
                       ? QString()
                       : QStringLiteral("%1 changed from %2 to %3 without an edit").arg(label, before, Text(label));
          }};
}

Outcome RandomUseTest::Act(std::mt19937& random) {
  const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const auto click = [](QWidget* widget, QPoint at = {}) {
    if (widget->isVisible() && widget->isEnabled()) {
      QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }
  };
  const auto arrow = [&](UpDown* spinner, int direction) {
    return StepSpinner(spinner, direction, [=] {
      click(spinner, QPoint(spinner->width() / 2, direction > 0 ? 2 : spinner->height() - 3));
    });
  };
  const auto key = [&](UpDown* spinner, int direction) {
    return StepSpinner(spinner, direction, [=] {
      if (!spinner->isVisible() || !spinner->isEnabled()) return;
      spinner->setFocus();
      QTest::keyClick(spinner, direction > 0 ? Qt::Key_Up : Qt::Key_Down);
    });
  };
  const int direction = pick(2) ? 1 : -1;
  TForm2& curve = windows_->form2;

  // What the student and the teacher do, with how often (out of the sum of the weights).
  const std::vector<std::pair<int, std::function<Outcome()>>> actions{
      {28, [&]() -> Outcome { return arrow(Spinner(QStringLiteral("vanne%1").arg(pick(6))), direction); }},
      {5, [&]() -> Outcome { return arrow(Spinner(QStringLiteral("Resistance%1").arg(1 + pick(5))), direction); }},
      {5, [&]() -> Outcome { return arrow(Spinner("Hpompe"), direction); }},
      {6,
       [&]() -> Outcome {
         static const QStringList spinners{"vanne0", "vanne3", "vanne5", "Hpompe", "Resistance2", "Resistance4"};
         return key(Spinner(spinners[pick(spinners.size())]), direction);
       }},
      {6,
       [&]() -> Outcome {
         const int n = 1 + pick(4);
         const bool usable = Speed(n)->isVisible() && Speed(n)->isEnabled();
         click(Speed(n));
         return {QStringLiteral("speed button %1").arg(n), [=, this] {
                   return !usable || Speed(n)->isChecked() ? QString() : QStringLiteral("speed %1 not selected").arg(n);
                 }};
       }},
      {3,
       [&]() -> Outcome {
         // The arrow keys move between the speeds, from the selected one, and select where they land.
         int selected = 1;
         while (!Speed(selected)->isChecked()) ++selected;
         Activate(&form());
         Speed(selected)->setFocus();
         static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
         QTest::keyClick(Speed(selected), keys[pick(4)]);
         return {QStringLiteral("arrow key from speed %1").arg(selected), [this] {
                   auto* focused = qobject_cast<QRadioButton*>(QApplication::focusWidget());
                   return focused == nullptr || focused->isChecked()
                              ? QString()
                              : QStringLiteral("the speed the key reached is not selected");
                 }};
       }},
      {13, [&]() -> Outcome { return EnterDesiredFlow(random, false); }},
      {3, [&]() -> Outcome { return EnterDesiredFlow(random, true); }},
      {3,
       [&]() -> Outcome {
         Entry("M_RAZ")->trigger();
         return {"R.A.Z", [this] {
                   for (int k = 0; k <= 5; ++k) {
                     if (Text(QStringLiteral("Posvanne%1").arg(k)) != "4,00" ||
                         Spinner(QStringLiteral("vanne%1").arg(k))->position() != 400) {
                       return QStringLiteral("valve %1 is not fully open after the reset").arg(k);
                     }
                   }
                   return form().model().ShutoffHead == Spinner("Hpompe")->position()
                              ? QString()
                              : QStringLiteral("the reset did not take the head from the spinner");
                 }};
       }},
      {4,
       [&]() -> Outcome {
         const auto [how, opens] = Code(random);
         const QStringList before = Openings();
         Entry("M_Correction")->trigger();
         answerer_->planned = nullptr;
         return {"Correction, " + how, [=, this] {
                   if (!opens)
                     return Openings() == before ? QString() : QStringLiteral("a wrong code moved the valves");
                   return Text("Posvanne0") == "4,00" ? QString()
                                                      : QStringLiteral("the correction moved the main valve");
                 }};
       }},
      {3,
       [&]() -> Outcome {
         const auto [how, opens] = Code(random);
         const bool marked = Entry("M_Resistancesdesrseaux")->isChecked();
         Entry("M_Resistancesdesrseaux")->trigger();
         answerer_->planned = nullptr;
         return {"resistance view, " + how, [=, this] {
                   return Entry("M_Resistancesdesrseaux")->isChecked() == (opens ? !marked : marked)
                              ? QString()
                              : QStringLiteral("the resistance view did not follow the code");
                 }};
       }},
      {7,
       [&]() -> Outcome {
         static const char* views[] = {"M_Affichelesrapports", "M_Caractristiquespompe", "M_Graphique"};
         const char* view = views[pick(3)];
         Entry(view)->trigger();
         if (Entry("M_Graphique")->isChecked() && curve.isVisible()) curveClosedByBox_ = false;
         return {QString::fromLatin1(view), {}};
       }},
      {3,
       [&]() -> Outcome {
         if (curve.isVisible()) curveClosedByBox_ = true;
         curve.close();
         return {"curve window closed by its close box", {}};
       }},
      {3,
       [&]() -> Outcome {
         curve.resize(184 + pick(600), 161 + pick(500));
         return {"curve window resized", {}};
       }},
      {3,
       [&]() -> Outcome {
         if (curve.isVisible())
           QTest::mouseClick(&curve, Qt::LeftButton, {}, QPoint(pick(curve.width()), pick(curve.height())));
         return {"click in the curve window", {}};
       }},
      {2,
       [&]() -> Outcome {
         QGuiApplication::clipboard()->clear();
         Activate(&form());
         QTest::keyClick(&form(), Qt::Key_C, Qt::ControlModifier);
         return {"Ctrl+C in the exercise window", [this] {
                   const QString copied = QGuiApplication::clipboard()->text();
                   return copied.contains(QStringLiteral("Débit de la pompe (l/h)\t") + Text("debit0") + "\n") &&
                                  copied.contains(QStringLiteral("\n5\t") + Text("Posvanne5") + "\t")
                              ? QString()
                              : QStringLiteral("the copied table does not show the window: ") + copied.left(80);
                 }};
       }},
      {1,
       [&]() -> Outcome {
         if (!curve.isVisible()) return {"Ctrl+C in the hidden curve window", {}};
         QGuiApplication::clipboard()->clear();
         Activate(&curve);
         QTest::keyClick(&curve, Qt::Key_C, Qt::ControlModifier);
         return {"Ctrl+C in the curve window", [&curve] {
                   const QImage image = QGuiApplication::clipboard()->image();
                   return image.size() == curve.size() * curve.devicePixelRatio()
                              ? QString()
                              : QStringLiteral("the copied plot is %1x%2").arg(image.width()).arg(image.height());
                 }};
       }},
      {1,
       [&]() -> Outcome {
         bool shown = false;
         answerer_->planned = [&shown](QWidget* modal) {
           auto* box = qobject_cast<TAboutBox*>(modal);
           if (box == nullptr) return;
           shown = box->ProductName->text().startsWith("Ormelage");
           box->OKButton->click();
         };
         Entry("mapropos")->trigger();
         answerer_->planned = nullptr;
         return {"About box", [shown] { return shown ? QString() : QStringLiteral("the About box did not show"); }};
       }},
      {1,
       [&]() -> Outcome {
         Entry("M_aide")->trigger();
         auto* viewer = form().findChild<QTextBrowser*>("HelpViewer");
         const bool shown = viewer != nullptr && viewer->isVisible() && !viewer->toPlainText().isEmpty();
         if (viewer != nullptr) viewer->close();
         return {"help", [shown] { return shown ? QString() : QStringLiteral("the help did not show"); }};
       }},
      {2,
       [&]() -> Outcome {
         // One of the example exercises, its statement closed: its values are the window's.
         static const QStringList examples{"exercice-de-base", "resistances-inegales", "debits-inegaux"};
         const QString file = QStringLiteral(ORMELAGE_SOURCE_DATA_DIR "/exercises/%1.ormelage").arg(examples[pick(3)]);
         answerer_->planned = [](QWidget* modal) {
           if (auto* statement = qobject_cast<TStatementDlg*>(modal)) statement->accept();
         };
         windows_->exercise.OpenExerciseFile(file);
         answerer_->planned = nullptr;
         return {QStringLiteral("open ") + file.section('/', -1), [file, this] {
                   const Exercise exercise = *ReadExerciseFile(file).exercise;
                   for (int k = 1; k <= 5; ++k) {
                     if (Text(QStringLiteral("E_resistance%1").arg(k)) != QString::number(exercise.resistance[k]) ||
                         Text(QStringLiteral("DebitVoulu%1").arg(k)) != QString::number(exercise.desiredFlow[k]) ||
                         Spinner(QStringLiteral("Resistance%1").arg(k))->position() != exercise.resistance[k]) {
                       return QStringLiteral("circuit %1 is not the exercise's").arg(k);
                     }
                   }
                   if (!Speed(static_cast<int>(*exercise.pump) + 1)->isChecked()) return QStringLiteral("not its pump");
                   return Openings() == QStringList(6, "4,00") ? QString() : QStringLiteral("not its openings");
                 }};
       }},
      {3, [&]() -> Outcome { return TakeBackOrAgain(random, true); }},
      {2, [&]() -> Outcome { return TakeBackOrAgain(random, false); }},
      // The event loop left to run: timers, repaints.
      {11,
       [&]() -> Outcome {
         if (curve.isVisible()) curve.update();
         QApplication::processEvents();
         return {"events", {}};
       }},
      {2,
       // An arrow held down long enough to repeat, on a valve or on the pump; it takes a
       // moment, so three times in four the event loop runs instead.
       [&]() -> Outcome {
         if (pick(4) != 0) {
           if (curve.isVisible()) curve.update();
           QApplication::processEvents();
           return {"events", {}};
         }
         UpDown* spinner = Spinner(pick(2) ? QStringLiteral("vanne%1").arg(pick(6)) : QStringLiteral("Hpompe"));
         const QPoint at(spinner->width() / 2, direction > 0 ? 2 : spinner->height() - 3);
         const bool usable = spinner->isVisible() && spinner->isEnabled();
         const int before = spinner->position();
         if (usable) {  // the mouse cannot reach a hidden spinner
           QTest::mousePress(spinner, Qt::LeftButton, {}, at);
           QTest::qWait(kHeldFirstMs * 5 / 2);  // the first repeat and a few more
           QTest::mouseRelease(spinner, Qt::LeftButton, {}, at);
         }
         return {QStringLiteral("held arrow on %1").arg(spinner->objectName()), [=] {
                   const bool atEnd = spinner->position() == (direction > 0 ? spinner->maximum() : spinner->minimum());
                   const int moved = (spinner->position() - before) * direction;
                   if (!usable)
                     return moved == 0 ? QString() : QStringLiteral("a held arrow moved an unusable spinner");
                   return atEnd || moved >= 2 * spinner->increment()
                              ? QString()
                              : QStringLiteral("a held arrow did not repeat its step");
                 }};
       }},
  };
  int total = 0;
  for (const auto& [weight, act] : actions) total += weight;
  int roll = pick(total);
  for (const auto& [weight, act] : actions) {
    if (roll < weight) return act();
    roll -= weight;
  }
  return {"nothing", {}};
}

// Ctrl+Z or Ctrl+Y (or Ctrl+Shift+Z): the window comes back exactly as it stood at that step
// of the history; a teacher's step asks for the code first. A step that an error ended is
// left at once by the same recovery as after an error.
Outcome RandomUseTest::TakeBackOrAgain(std::mt19937& random, bool back) {
  const QUndoStack& history = form().history();
  const int from = history.index();
  const bool possible = back ? history.canUndo() : history.canRedo();
  const auto [how, opens] = Code(random);
  Activate(&form());
  if (back) {
    QTest::keyClick(&form(), Qt::Key_Z, Qt::ControlModifier);
  } else {
    const bool shifted = random() % 2 != 0;  // Ctrl+Shift+Z, or else Ctrl+Y
    QTest::keyClick(&form(), shifted ? Qt::Key_Z : Qt::Key_Y,
                    shifted ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
  }
  answerer_->planned = nullptr;
  const int to = history.index();
  const auto state = states_.find(to);
  const QString what = QStringLiteral("%1 from step %2 (%3)").arg(back ? "undo" : "redo").arg(from).arg(how);
  if (to != from && state != states_.end() && !state->second.second) Recover();
  return {what, [=, this] {
            if (!possible) return to == from ? QString() : QStringLiteral("moved without a step to take");
            if (to == from) return opens ? QStringLiteral("a step did not move") : QString();
            if (to != from + (back ? -1 : 1)) return QStringLiteral("moved %1 steps").arg(to - from);
            if (state == states_.end() || !state->second.second) return QString();
            return Screen(form()) == state->second.first
                       ? QString()
                       : QStringLiteral("the window is not as it was at step %1").arg(to);
          }};
}

void RandomUseTest::RememberState(bool consistent) {
  if (form().history().count() == 0) states_.clear();
  states_[form().history().index()] = {Screen(form()), consistent};
}

void RandomUseTest::TypeDesiredFlow(int circuit, const QString& text) {
  answerer_->planned = [text](QWidget* box) {
    auto* edit = box->findChild<QLineEdit*>("Edit");
    if (edit == nullptr) return;
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  };
  QTest::mouseClick(form().findChild<QWidget*>(QStringLiteral("E_Ti%1").arg(circuit)), Qt::LeftButton, {},
                    QPoint(3, 3));
  answerer_->planned = nullptr;
}

// After an error, what a user does to go on: give every circuit whose desired flow is zero
// a flow again, then reset. That reset must run clean.
QString RandomUseTest::Recover() {
  for (int k = 1; k <= 5; ++k) {
    if (ParseDecimal(Text(QStringLiteral("DebitVoulu%1").arg(k)).toStdString()) == 0) TypeDesiredFlow(k, "100");
  }
  const int before = answerer_->errors.size();
  Entry("M_RAZ")->trigger();
  if (answerer_->errors.size() != before) return "the reset after an error failed: " + answerer_->errors.last();
  return {};
}

// The labels of record always hold numbers the recompute can read.
QString RandomUseTest::CheckRecord() try {
  for (int k = 0; k <= 5; ++k) ParseDecimal(Text(QStringLiteral("Posvanne%1").arg(k)).toStdString());
  for (int k = 1; k <= 5; ++k) {
    ParseDecimal(Text(QStringLiteral("DebitVoulu%1").arg(k)).toStdString());
    ParseInteger(Text(QStringLiteral("E_resistance%1").arg(k)).toStdString());
  }
  return {};
} catch (const std::exception& error) {
  return QString::fromUtf8(error.what());
}

// The model computes with exactly what the labels of record show.
QString RandomUseTest::CheckFieldsAgainstRecord() {
  const NetworkState& s = form().model();
  for (int k = 0; k <= 5; ++k) {
    if (s.ValveOpening[k] != StoreDouble(ParseDecimal(Text(QStringLiteral("Posvanne%1").arg(k)).toStdString()))) {
      return QStringLiteral("opening %1 differs from its label").arg(k);
    }
  }
  for (int k = 1; k <= 5; ++k) {
    const long double shown = ParseDecimal(Text(QStringLiteral("DebitVoulu%1").arg(k)).toStdString());
    if (s.DesiredFlow[k] != StoreDouble(shown / 100.0L)) return QStringLiteral("desired flow %1 differs").arg(k);
    if (s.CircuitResistance[k] != ParseInteger(Text(QStringLiteral("E_resistance%1").arg(k)).toStdString())) {
      return QStringLiteral("resistance %1 differs from its label").arg(k);
    }
  }
  return {};
}

QString RandomUseTest::CheckResults() {
  const NetworkState& s = form().model();
  const std::string physics = NetworkChecks::Check(s);
  if (!physics.empty()) return QString::fromStdString(physics);
  const std::string shown = NetworkChecks::CheckShown(s, form().seam());
  if (!shown.empty()) return QString::fromStdString(shown);
  FakeWindow expected;
  RefreshDisplay(s, expected);
  for (const QString& name : kResultLabels) {
    const QString want = QString::fromStdString(expected[name.toStdString()]);
    if (Text(name) != want) return QStringLiteral("%1 shows '%2', the model gives '%3'").arg(name, Text(name), want);
  }
  return {};
}

QString RandomUseTest::CheckWindowState() {
  const NetworkState& s = form().model();
  for (int k = 0; k <= 5; ++k) {
    // The correction writes openings to the hundredth; the spinner holds the nearest step.
    const long double opening = ParseDecimal(Text(QStringLiteral("Posvanne%1").arg(k)).toStdString());
    const int position = Spinner(QStringLiteral("vanne%1").arg(k))->position();
    const bool agrees = opening <= 4.0L ? std::fabs(position - opening * 100.0L) <= 0.5000001L : position == 400;
    if (!agrees)
      return QStringLiteral("valve spinner %1 at %2 against its label %3").arg(k).arg(position).arg(double(opening));
  }
  for (int k = 1; k <= 5; ++k) {
    const int setting = ParseInteger(Text(QStringLiteral("E_resistance%1").arg(k)).toStdString());
    if (Spinner(QStringLiteral("Resistance%1").arg(k))->position() != setting) {
      return QStringLiteral("resistance spinner %1 against its label").arg(k);
    }
  }
  UpDown* pump = Spinner("Hpompe");
  if (pump->isEnabled() != Speed(4)->isChecked()) return "the pump spinner is usable exactly when Variable is not";
  static const int kSpeedHeads[] = {0, 100, 200, 500};
  for (int n = 1; n <= 3; ++n) {
    // A fixed speed's head, or the spinner's after a reset or a correction under that speed.
    if (Speed(n)->isChecked() && s.ShutoffHead != kSpeedHeads[n] && s.ShutoffHead != pump->position()) {
      return QStringLiteral("speed %1 selected with a head of %2").arg(n).arg(s.ShutoffHead);
    }
  }
  if (Speed(4)->isChecked() && s.ShutoffHead != pump->position())
    return "Variable selected, the head is not the spinner's";

  const auto visible = [this](const char* name) { return form().findChild<QWidget*>(name)->isVisible(); };
  const bool percentages = Entry("M_Affichelesrapports")->isChecked();
  for (const char* name : {"Pourcent1", "Pourcent5", "Pourcentage"}) {
    if (visible(name) != percentages) return QStringLiteral("%1 against the mark of Pourcentages").arg(name);
  }
  const bool resistances = Entry("M_Resistancesdesrseaux")->isChecked();
  for (const char* name : {"Resistance1", "Resistance5", "E_resistance3"}) {
    if (visible(name) != resistances) return QStringLiteral("%1 against the mark of Résistances").arg(name);
  }
  const bool pumpShown = Entry("M_Caractristiquespompe")->isChecked();
  for (const char* name : {"Caractpompe", "E_puissance_pompe"}) {
    if (visible(name) != pumpShown) return QStringLiteral("%1 against the mark of Caractéristiques").arg(name);
  }
  const bool curveMarked = Entry("M_Graphique")->isChecked();
  if (windows_->form2.isVisible() != (curveMarked && !curveClosedByBox_)) return "the curve window against its mark";
  return {};
}

void RandomUseTest::randomActions() {
  const unsigned seed = qEnvironmentVariableIsSet("ORMELAGE_RANDOM_SEED")
                            ? qEnvironmentVariable("ORMELAGE_RANDOM_SEED").toUInt()
                            : kDefaultSeed;
  const int actions = qEnvironmentVariableIntValue("ORMELAGE_RANDOM_ACTIONS") > 0
                          ? qEnvironmentVariableIntValue("ORMELAGE_RANDOM_ACTIONS")
                          : kDefaultActions;
  Answerer answerer;
  answerer_ = &answerer;
  std::mt19937 random(seed);

  int clean = 0;
  for (int i = 0; i < actions; ++i) {
    const int errorsBefore = answerer.errors.size();
    const Outcome outcome = Act(random);
    const QString where = QStringLiteral("seed %1, action %2 (%3)").arg(seed).arg(i).arg(outcome.what);
    QVERIFY2(form().isVisible(), qPrintable(where + ": the main window is gone"));
    QVERIFY2(answerer.unexpected.isEmpty(), qPrintable(where + ": unexpected dialog " + answerer.unexpected.join(',')));
    const QString record = CheckRecord();
    QVERIFY2(record.isEmpty(), qPrintable(where + ": " + record));
    RememberState(answerer.errors.size() == errorsBefore);
    if (answerer.errors.size() == errorsBefore) {
      ++clean;
      const QString missed = outcome.expected ? outcome.expected() : QString();
      QVERIFY2(missed.isEmpty(), qPrintable(where + ": " + missed));
    } else {
      const QString recovered = Recover();
      QVERIFY2(recovered.isEmpty(), qPrintable(where + ": " + recovered));
      RememberState(true);
    }
    for (const QString& broken : {CheckFieldsAgainstRecord(), CheckResults(), CheckWindowState()}) {
      QVERIFY2(broken.isEmpty(), qPrintable(where + ": " + broken));
    }
  }
  qInfo("seed %u: %d actions, %d without an error, %lld errors shown", seed, actions, clean,
        static_cast<long long>(answerer.errors.size()));
  QVERIFY(clean > actions / 3);
}

// The program's settings and data in folders of the test's own, set before anything reads
// them; and a time limit for the test function that grows with a lengthened run.
int main(int argc, char* argv[]) {
  QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
  qputenv("ORMELAGE_DATA_DIR", ORMELAGE_SOURCE_DATA_DIR);
  const int actions = qEnvironmentVariableIntValue("ORMELAGE_RANDOM_ACTIONS");
  if (actions > 0 && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
    qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(std::max(300000LL, actions * 20LL)));  // ms
  }
  QApplication application(argc, argv);
  RandomUseTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_random_use.moc"
