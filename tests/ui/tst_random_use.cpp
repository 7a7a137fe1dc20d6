// Thousands of random actions through the real widgets, everything a user can do, with the
// network's invariants and every result label checked after each one. After an error the
// user gives the network valid inputs again and resets, and that must work. A failure
// prints the seed and the action; ORMELAGE_RANDOM_SEED and ORMELAGE_RANDOM_ACTIONS replay or
// lengthen a run.

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <cmath>
#include <functional>
#include <random>

#include "fake_window.h"
#include "result_labels.h"
#include "model/floating_point.h"
#include "ui/main_window/number_text.h"
#include "ui/main_window/results_display.h"
#include "windows_fixture.h"

using namespace ormelage;
using ormelage::testing::kResultLabels;
using ormelage::testing::FakeWindow;
using ormelage::testing::WindowsFixture;

namespace {

// Answers every modal window at once: error boxes with OK (recording their text), the
// other dialogs with the answer planned for the action under way.
class Answerer : public QObject {
 public:
  // The 1 ms timer makes answer() run whenever events are processed, including inside the event
  // loop of a modal window that a click or trigger opened and that blocks it. This is how each
  // action gets past the windows it opens.
  Answerer() {
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, &Answerer::answer);
    timer_.start();
  }
  // Set just before an action that opens a dialog and cleared after it. answer() takes it with
  // std::exchange, so it runs at most once; a second dialog from the same action falls through to
  // the other branches.
  std::function<void(QWidget*)> planned;
  // Text of each message box answered; randomActions compares its size before and after an action
  // to tell whether that action raised an error.
  QStringList errors;
  // Object names of dialogs that came with no plan. These are rejected, and the run fails on the
  // first one.
  QStringList unexpected;

 private:
  void answer() {
    QWidget* modal = QApplication::activeModalWidget();
    // Nothing modal, or not shown yet: the timer tries again a millisecond later.
    if (modal == nullptr || !modal->isVisible()) return;
    // Message boxes are tested before planned, so a box never consumes the plan meant for the
    // dialog that follows.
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

}  // namespace

// Holds the random run; f_ and answerer_ are set in randomActions and used by the helpers, which
// only work while that slot runs.
class RandomUseTest : public QObject {
  Q_OBJECT

 private slots:
  void randomActions();

 private:
  QString Act(std::mt19937& random);
  void TypeDesiredFlow(int circuit, const QString& text);
  QString Recover();
  QString CheckInvariants();
  QString CheckRecordStillParses();

  std::unique_ptr<WindowsFixture> f_;
  Answerer* answerer_ = nullptr;
};

QString RandomUseTest::Act(std::mt19937& random) {
  // pick(n) draws uniformly from 0 to n - 1, so n must be at least 1.
  const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  TForm1& form = f_->form();
  // Like a real mouse, it does nothing to a hidden or disabled widget; a null point means the
  // widget's centre.
  const auto click = [](QWidget* widget, QPoint at = {}) {
    if (widget->isVisible() && widget->isEnabled()) QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
  };
  // Up clicks 2 pixels below the top, down 3 above the bottom: a 20-pixel spinner is clicked at y
  // = 2 or y = 17.
  const auto arrow = [&](UpDown* spinner, int direction) {
    click(spinner, QPoint(spinner->width() / 2, direction > 0 ? 2 : spinner->height() - 3));
  };
  // Plans the answer to the access-code dialog: one of six texts, the first listed twice so it
  // comes up 2 times in 6, and one of five ways to close. The plan does nothing unless the modal
  // is a TPasswordDlg.
  const auto code = [&]() -> QString {
    static const QStringList codes{"vorpik", "vorpik", "Vorpik", "", " vorpik", "faux"};
    const QString typed = codes[pick(codes.size())];
    const int closing = pick(5);
    answerer_->planned = [typed, closing](QWidget* modal) {
      auto* dialog = qobject_cast<TPasswordDlg*>(modal);
      if (dialog == nullptr) return;
      QTest::keyClicks(dialog->Password, typed);
      switch (closing) {
        case 0: dialog->OKBtn->click(); break;
        case 1: dialog->CancelBtn->click(); break;
        case 2: QTest::keyClick(dialog->Password, Qt::Key_Return); break;
        case 3: QTest::keyClick(dialog->Password, Qt::Key_Escape); break;
        default: dialog->close(); break;
      }
    };
    return QStringLiteral("code '%1' closed by %2").arg(typed).arg(closing);
  };

  // The thresholds share 0..99 out as 30 valve arrows, 6 resistance arrows, 6 pump arrows, 4 keys,
  // 6 speed buttons, 16 desired flows, 4 resets, 5 corrections, 4 resistance views, 7 other views,
  // 4 closes, 5 resizes and 3 for the last branch.
  const int action = pick(100);
  if (action < 30) {
    const int k = pick(6);
    const int direction = pick(2) ? 1 : -1;
    arrow(f_->Spinner(QStringLiteral("vanne%1").arg(k)), direction);
    return QStringLiteral("valve %1 step %2").arg(k).arg(direction);
  }
  if (action < 36) {
    const int k = 1 + pick(5);
    const int direction = pick(2) ? 1 : -1;
    arrow(f_->Spinner(QStringLiteral("Resistance%1").arg(k)), direction);
    return QStringLiteral("resistance %1 step %2").arg(k).arg(direction);
  }
  if (action < 42) {
    const int direction = pick(2) ? 1 : -1;
    arrow(f_->Spinner("Hpompe"), direction);
    return QStringLiteral("pump step %1").arg(direction);
  }
  if (action < 46) {
    UpDown* spinner = f_->Spinner(pick(2) ? QStringLiteral("vanne%1").arg(pick(6)) : QStringLiteral("Hpompe"));
    // Same guard as click: keys reach only a control a user could reach.
    if (spinner->isVisible() && spinner->isEnabled()) {
      spinner->setFocus();
      QTest::keyClick(spinner, pick(2) ? Qt::Key_Up : Qt::Key_Down);
    }
    return QStringLiteral("key on %1").arg(spinner->objectName());
  }
  if (action < 52) {
    const int n = 1 + pick(4);
    click(form.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(n)));
    return QStringLiteral("speed button %1").arg(n);
  }
  if (action < 68) {
    // Valid numbers, a decimal comma, zero, a negative, 255 nines, letters, empty, an exponent, a
    // trailing unit and an inner minus. Empty clears the field; other texts are typed after
    // whatever it holds.
    static const QStringList typed{"50", "100", "33.3", "12,5", "0", "-20", QString(255, '9'), "abc", "", "1e3",
                                   " 75 l/h", "200", "5-0"};
    const QString text = typed[pick(typed.size())];
    const int closing = pick(6);
    answerer_->planned = [text, closing](QWidget* box) {
      auto* edit = box->findChild<QLineEdit*>("Edit");
      if (edit == nullptr) return;
      if (text.isEmpty()) edit->clear();
      QTest::keyClicks(edit, text);
      // Cases 0 and 1 both press OK, so OK is chosen 2 times in 6.
      switch (closing) {
        case 0:
        case 1: box->findChild<QPushButton*>("OKButton")->click(); break;
        case 2: QTest::keyClick(edit, Qt::Key_Return); break;
        case 3: box->findChild<QPushButton*>("CancelButton")->click(); break;
        case 4: QTest::keyClick(edit, Qt::Key_Escape); break;
        default: box->close(); break;
      }
    };
    const int k = 1 + pick(5);
    click(form.findChild<QWidget*>(QStringLiteral("E_Ti%1").arg(k)), QPoint(3, 3));
    // Cleared so that a plan left unused cannot answer a dialog of a later action.
    answerer_->planned = nullptr;
    // Only 20 characters of the text go into the message, which keeps the 255-digit entry short.
    return QStringLiteral("desired flow %1: '%2' closed by %3").arg(k).arg(text.left(20)).arg(closing);
  }
  if (action < 72) {
    f_->Entry("M_RAZ")->trigger();
    return "R.A.Z";
  }
  if (action < 77) {
    const QString how = code();
    f_->Entry("M_Correction")->trigger();
    answerer_->planned = nullptr;
    return "Correction, " + how;
  }
  if (action < 81) {
    const QString how = code();
    f_->Entry("M_Resistancesdesrseaux")->trigger();
    answerer_->planned = nullptr;
    return "resistance view, " + how;
  }
  if (action < 88) {
    static const char* views[] = {"M_Affichelesrapports", "M_Caractristiquespompe", "M_Graphique"};
    const char* view = views[pick(3)];
    f_->Entry(view)->trigger();
    return QString::fromLatin1(view);
  }
  TForm2& curve = f_->windows->form2;
  if (action < 92) {
    curve.close();
    return "curve window closed";
  }
  if (action < 97) {
    // Width 184 to 783 and height 161 to 660.
    curve.resize(184 + pick(600), 161 + pick(500));
    return "curve window resized";
  }
  // Action 99 falls through only when pick(5) is 0, so a held arrow comes about once in 500
  // actions.
  if (action < 99 || pick(5) != 0) {  // an arrow held down takes half a second: rarely
    if (curve.isVisible()) curve.update();
    QApplication::processEvents();
    return "events";
  }
  // An arrow held down long enough to repeat.
  UpDown* spinner = f_->Spinner(QStringLiteral("vanne%1").arg(pick(6)));
  const QPoint at(spinner->width() / 2, pick(2) ? 2 : spinner->height() - 3);
  QTest::mousePress(spinner, Qt::LeftButton, {}, at);
  // Long enough for the held arrow to repeat before release.
  QTest::qWait(520);
  QTest::mouseRelease(spinner, Qt::LeftButton, {}, at);
  return QStringLiteral("held arrow on %1").arg(spinner->objectName());
}

// Types text and Return into the entry opened by clicking E_Ti<circuit> near its corner, without
// clearing what the field holds.
void RandomUseTest::TypeDesiredFlow(int circuit, const QString& text) {
  answerer_->planned = [text](QWidget* box) {
    auto* edit = box->findChild<QLineEdit*>("Edit");
    if (edit == nullptr) return;
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  };
  QTest::mouseClick(f_->form().findChild<QWidget*>(QStringLiteral("E_Ti%1").arg(circuit)), Qt::LeftButton, {},
                    QPoint(3, 3));
  answerer_->planned = nullptr;
}

// After an error, what a user does to go on: give every circuit whose desired flow is zero
// a flow again, then reset. That reset must run clean.
QString RandomUseTest::Recover() {
  for (int k = 1; k <= 5; ++k) {
    // Each circuit whose label shows a desired flow of zero is given 100.
    if (ParseDecimal(f_->Text(QStringLiteral("DebitVoulu%1").arg(k)).toStdString()) == 0) TypeDesiredFlow(k, "100");
  }
  // A new message box during the reset means it failed; its text is the last one recorded.
  const int before = answerer_->errors.size();
  f_->Entry("M_RAZ")->trigger();
  if (answerer_->errors.size() != before) return "the reset after an error failed: " + answerer_->errors.last();
  return {};
}

// Every opening, desired-flow and resistance label must still parse. The first exception's message
// is returned; an empty string means all of them parsed.
QString RandomUseTest::CheckRecordStillParses() {
  try {
    for (int k = 0; k <= 5; ++k) ParseDecimal(f_->Text(QStringLiteral("Posvanne%1").arg(k)).toStdString());
    for (int k = 1; k <= 5; ++k) {
      ParseDecimal(f_->Text(QStringLiteral("DebitVoulu%1").arg(k)).toStdString());
      ParseInteger(f_->Text(QStringLiteral("E_resistance%1").arg(k)).toStdString());
    }
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
  return {};
}

// The function-try-block turns any exception from the checks into a failure message instead of
// ending the run.
QString RandomUseTest::CheckInvariants() try {
  const NetworkState& s = f_->form().model();
  double sum = 0;
  for (int k = 1; k <= 5; ++k) sum += s.CircuitFlow[k];
  // Tolerance is relative above 1 and absolute below: a total of 500 allows 5e-10.
  if (std::fabs(sum - s.TotalFlow) > 1e-12 * std::max(1.0, s.TotalFlow)) return "the circuit flows do not add up";
  if (std::fabs(s.PumpHead - s.NetworkResistance * s.TotalFlow * s.TotalFlow) > 1e-9 * std::max(1.0, std::fabs(s.PumpHead))) {
    return "the two sides of the operating point differ";
  }
  for (int k = 0; k <= 5; ++k) {
    // Labels are parsed and passed through StoreDouble, so equality is exact.
    if (s.ValveOpening[k] != StoreDouble(ParseDecimal(f_->Text(QStringLiteral("Posvanne%1").arg(k)).toStdString()))) {
      return QStringLiteral("opening %1 differs from its label").arg(k);
    }
  }
  for (int k = 1; k <= 5; ++k) {
    const long double shown = ParseDecimal(f_->Text(QStringLiteral("DebitVoulu%1").arg(k)).toStdString());
    // The label shows the flow times 100 of the stored value: "150" must equal StoreDouble(1.5).
    if (s.DesiredFlow[k] != StoreDouble(shown / 100.0L)) return QStringLiteral("desired flow %1 differs").arg(k);
  }
  // Every result label is recomputed from the model on a FakeWindow and compared text for text.
  FakeWindow expected;
  RefreshDisplay(s, expected);
  for (const QString& name : kResultLabels) {
    const QString want = QString::fromStdString(expected[name.toStdString()]);
    if (f_->Text(name) != want) return QStringLiteral("%1 shows '%2', the model gives '%3'").arg(name, f_->Text(name), want);
  }
  return {};
} catch (const std::exception& error) {
  return QStringLiteral("checking raised: ") + QString::fromUtf8(error.what());
}

void RandomUseTest::randomActions() {
  // toUInt gives 0 for text that is not a number, so a bad seed variable runs with seed 0.
  const unsigned seed = qEnvironmentVariableIsSet("ORMELAGE_RANDOM_SEED")
                            ? qEnvironmentVariable("ORMELAGE_RANDOM_SEED").toUInt()
                            : 20261215u;
  const int actions = qEnvironmentVariableIntValue("ORMELAGE_RANDOM_ACTIONS") > 0
                          ? qEnvironmentVariableIntValue("ORMELAGE_RANDOM_ACTIONS")
                          : 20000;
  f_ = std::make_unique<WindowsFixture>();
  // Waits until the form's Tag reaches 1 before any action.
  QTRY_COMPARE(f_->form().Tag, 1);
  // Lives on the stack for the whole loop; answerer_ points at it only during this slot.
  Answerer answerer;
  answerer_ = &answerer;
  std::mt19937 random(seed);

  int clean = 0;
  for (int i = 0; i < actions; ++i) {
    // Taken before the action so that only boxes raised by this action count as its errors.
    const int errorsBefore = answerer.errors.size();
    const QString action = Act(random);
    const QString where = QStringLiteral("seed %1, action %2 (%3)").arg(seed).arg(i).arg(action);
    QVERIFY2(f_->form().isVisible(), qPrintable(where + ": the main window is gone"));
    QVERIFY2(answerer.unexpected.isEmpty(), qPrintable(where + ": unexpected dialog " + answerer.unexpected.join(',')));
    const QString record = CheckRecordStillParses();
    QVERIFY2(record.isEmpty(), qPrintable(where + ": " + record));
    if (answerer.errors.size() == errorsBefore) {
      ++clean;
    } else {
      // Recovery runs before the invariant check, so a failed action is judged on the reset
      // network.
      const QString recovered = Recover();
      QVERIFY2(recovered.isEmpty(), qPrintable(where + ": " + recovered));
    }
    const QString broken = CheckInvariants();
    QVERIFY2(broken.isEmpty(), qPrintable(where + ": " + broken));
  }
  qInfo("seed %u: %d actions, %d without an error, %lld errors shown", seed, actions, clean,
        static_cast<long long>(answerer.errors.size()));
  // More than a third of actions must raise no error box: over 6666 of 20000.
  QVERIFY(clean > actions / 3);
  // The fixture goes first, while the local answerer still exists to answer anything that closing
  // opens.
  f_.reset();
}

QTEST_MAIN(RandomUseTest)
#include "tst_random_use.moc"
