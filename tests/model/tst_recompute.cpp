// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "fake_window.h"
#include "model/errors.h"
#include "model/recompute.h"
#include "test_strings.h"
#include "ui/main_window/label_names.h"

using namespace ormelage;
using ormelage::testing::FakeWindow;
using ormelage::testing::Q;

namespace {

// A vector of std::string, so it compares directly with FakeWindow::writes.
const std::vector<std::string> kResultLabels(labels::kResults.begin(), labels::kResults.end());

// The state and window right after the first activation of the main window.
struct Started {
  NetworkState state;
  FakeWindow window;
  Started() {
    // Recompute writes the shut-off head label from the state, as the repaint reading 250 shows,
    // so the state must hold 100 before the first cycle.
    state.ShutoffHead = 100;
    Recompute(state, window);
  }
};

// Runs one cycle and returns the Error's message, or an empty string when none is thrown; state
// and window stay as the failure left them.
QString ErrorOf(NetworkState& state, FakeWindow& window) {
  try {
    Recompute(state, window);
  } catch (const Error& error) {
    return QString::fromUtf8(error.what());
  }
  return {};
}

}  // namespace

class RecomputeTest : public QObject {
  Q_OBJECT

 private slots:
  void startUpLabels();
  void inputsComeFromTheLabels_data();
  void inputsComeFromTheLabels();
  void secondCycleChangesNothing();
  void pumpCurveFollowsOnlyWhenShown();
  void zeroDesiredFlowStopsAtItsPercentage();
  void unreadableOpeningKeepsTheRest();
  void unreadableSettingKeepsTheResistances();
};

void RecomputeTest::startUpLabels() {
  Started s;
  const std::vector<QString> expected{"440",     "171",     "106",  "68",   "50",      "44",      "171 %",
                                      "106 %",   "68 %",    "50 %", "44 %", "21,6 °c", "20,2 °c", "18,4 °c",
                                      "16,6 °c", "15,9 °c", "100",  "89",   "11 Watts"};
  QCOMPARE(s.window.writes, kResultLabels);  // written once each, in this order
  for (std::size_t i = 0; i < kResultLabels.size(); ++i) QCOMPARE(Q(s.window[kResultLabels[i]]), expected[i]);
  // The label's 100 is read as a percentage, giving 1.0.
  QCOMPARE(s.state.DesiredFlow[3], 1.0);
  QCOMPARE(s.state.ValveOpening[0], 4.0);
}

// Openings are read as turns with a comma decimal; desired flows are divided by 100, and negative
// ones are accepted.
void RecomputeTest::inputsComeFromTheLabels_data() {
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("valve");    // -1: a desired flow
  QTest::addColumn<int>("circuit");  // -1: an opening
  QTest::addColumn<double>("value");
  QTest::newRow("opening 3,47") << "Posvanne2"
                                << "3,47" << 2 << -1 << 3.47;
  QTest::newRow("opening 4,00 is exactly 4") << "Posvanne0"
                                             << "4,00" << 0 << -1 << 4.0;
  QTest::newRow("desired flow 50") << "DebitVoulu1"
                                   << "50" << -1 << 1 << 0.5;
  QTest::newRow("desired flow 12,5") << "DebitVoulu4"
                                     << "12,5" << -1 << 4 << 0.125;
  QTest::newRow("negative desired flow") << "DebitVoulu5"
                                         << "-20" << -1 << 5 << -0.2;
}

void RecomputeTest::inputsComeFromTheLabels() {
  QFETCH(QString, label);
  QFETCH(QString, text);
  QFETCH(int, valve);
  QFETCH(int, circuit);
  QFETCH(double, value);
  Started s;
  s.window[label.toStdString()] = text.toStdString();
  s.state.ValveOpening.fill(1.23);  // whatever a handler stored, the labels win
  Recompute(s.state, s.window);
  // The valve column picks which field to check; the 4,00 row requires the conversion to be exact.
  QCOMPARE(valve >= 0 ? s.state.ValveOpening[valve] : s.state.DesiredFlow[circuit], value);
}

// A second cycle on the labels the first one left must leave every field and every text unchanged.
void RecomputeTest::secondCycleChangesNothing() {
  Started s;
  s.window["Posvanne3"] = "1,35";
  s.window["E_resistance2"] = "17";
  Recompute(s.state, s.window);
  const NetworkState state = s.state;
  const auto texts = s.window.texts();
  Recompute(s.state, s.window);
  QVERIFY(s.state == state);
  QVERIFY(s.window.texts() == texts);
  QCOMPARE(s.state.CircuitResistance[2], 17.0);
}

void RecomputeTest::pumpCurveFollowsOnlyWhenShown() {
  Started s;
  // The hidden curve got no repaint during Started's cycle.
  QVERIFY(s.window.repaints.empty());
  s.window.curveVisible = true;
  s.state.ShutoffHead = 250;
  Recompute(s.state, s.window);
  // Repainted once, after the labels, so it reads the new shut-off head.
  QCOMPARE(s.window.repaints, std::vector<std::string>{"250"});
}

// Circuit 3's percentage divides by a desired flow of zero. The labels up to Pourcent2 are
// written, Pourcent3 and the ones after keep their old texts, and the repaint, which comes after
// the labels, never happens.
void RecomputeTest::zeroDesiredFlowStopsAtItsPercentage() {
  Started s;
  const auto before = s.window.texts();
  s.window.curveVisible = true;
  s.state.ShutoffHead = 500;
  s.window["DebitVoulu3"] = "0";

  // The same cycle with a computable desired flow, for the expected fields and texts.
  Started reference;
  reference.state.ShutoffHead = 500;
  Recompute(reference.state, reference.window);
  // The failing cycle stored the zero read from DebitVoulu3, the one field where the two cycles
  // differ.
  reference.state.DesiredFlow[3] = 0.0;

  QCOMPARE(ErrorOf(s.state, s.window), QString("Division par zéro en virgule flottante"));
  QVERIFY(s.state == reference.state);  // every field is computed before the display fails
  for (std::size_t i = 0; i < kResultLabels.size(); ++i) {
    const std::string& name = kResultLabels[i];
    const bool updated = i < 8;  // debit0..debit5, Pourcent1, Pourcent2
    QCOMPARE(Q(s.window[name]), Q(updated ? reference.window[name] : before.at(name)));
  }
  QVERIFY(s.window.repaints.empty());
  // Every later cycle fails at the same place until the desired flow changes.
  QCOMPARE(ErrorOf(s.state, s.window), QString("Division par zéro en virgule flottante"));
}

// The empty opening text cannot be converted, so the cycle stops before any desired flow is read
// or any label written: DebitVoulu1's 50 is not stored.
void RecomputeTest::unreadableOpeningKeepsTheRest() {
  Started s;
  const NetworkState before = s.state;
  const auto texts = s.window.texts();
  s.window.curveVisible = true;
  s.window["Posvanne0"] = "3,00";
  s.window["Posvanne1"] = "2,00";
  s.window["Posvanne2"] = "";
  s.window["DebitVoulu1"] = "50";

  QCOMPARE(ErrorOf(s.state, s.window), QString("'' n'est pas une valeur en virgule flottante correcte"));
  NetworkState expected = before;
  expected.ValveOpening[0] = 3.0;  // converted before the failing text
  expected.ValveOpening[1] = 2.0;
  QVERIFY(s.state == expected);
  for (const std::string& name : kResultLabels) QCOMPARE(Q(s.window[name]), Q(texts.at(name)));
  QVERIFY(s.window.repaints.empty());
}

// Settings are read after the openings and desired flows. A setting that is not a whole number
// leaves every circuit resistance as it was, even circuit 1's readable 5.
void RecomputeTest::unreadableSettingKeepsTheResistances() {
  Started s;
  const NetworkState before = s.state;
  s.window["Posvanne0"] = "3,00";
  s.window["DebitVoulu1"] = "50";
  s.window["E_resistance1"] = "5";
  s.window["E_resistance3"] = "2,5";

  QCOMPARE(ErrorOf(s.state, s.window), QString("'2,5' n'est pas une valeur entière correcte"));
  NetworkState expected = before;
  expected.ValveOpening[0] = 3.0;  // all inputs of record were read first
  expected.DesiredFlow[1] = 0.5;
  QVERIFY(s.state == expected);  // circuit 1 keeps its old resistance
}

QTEST_GUILESS_MAIN(RecomputeTest)
#include "tst_recompute.moc"
