// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "correction/correction.h"
#include "fake_window.h"
#include "model/recompute.h"
#include "test_strings.h"

using namespace ormelage;
using ormelage::testing::FakeWindow;
using ormelage::testing::Q;

namespace {

// The main window as the correction sees it: labels, spinner positions and the cycle.
class FakeCorrectionWindow : public CorrectionSeam {
 public:
  // Every valve starts at position 400, the fully open "4,00" of the labels. Positions count
  // hundredths of a turn, as the tests' 207 for "2,07" shows.
  FakeCorrectionWindow() { valves.fill(400); }

  // The spinner holds 0 to 400. An opening beyond four turns therefore shows in the label but
  // leaves the position at 400.
  void SetValvePosition(int valve, int position) override { valves[valve] = std::clamp(position, 0, 400); }
  void SetOpeningText(int valve, const std::string& text) override {
    labels["Posvanne" + std::to_string(valve)] = text;
  }
  // The head is clamped to 1..500 and handed back, so the correction sees the head the spinner
  // actually took. With 200 l/h everywhere the correction asks for more and the head ends at 500.
  int SetPumpHeadPosition(int position) override { return pump = std::clamp(position, 1, 500); }
  // Runs the model with the fake labels standing in for the window's text fields.
  void Recompute() override { ormelage::Recompute(state, labels); }

  // The reset that precedes every correction: valves fully open, head from the spinner.
  void Reset() {
    // The head is taken from the spinner before recomputing, so a head left by an earlier
    // correction carries nothing over.
    state.ShutoffHead = pump;
    valves.fill(400);
    for (int k = 0; k <= 5; ++k) labels["Posvanne" + std::to_string(k)] = "4,00";
    Recompute();
  }

  NetworkState state;
  FakeWindow labels;
  std::array<int, 6> valves{};
  int pump = 100;
};

using Texts = QStringList;

}  // namespace

class CorrectionTest : public QObject {
  Q_OBJECT

 private slots:
  void inverseValveLaw();
  void balances_data();
  void balances();
  void workedExampleResults();
  void independentOfEarlierSettings();
};

void CorrectionTest::inverseValveLaw() {
  // A resistance of 3 lies a hair above 4 turns; the law and its inverse agree.
  const long double full = InverseValveLaw(3.0L);
  QVERIFY(full > 4.0L && full - 4.0L < 1e-6L);
  for (const long double opening : {0.5L, 2.0L, 3.47L, 5.0L}) {
    // The valve law is written out for one opening. The test checks that InverseValveLaw, given
    // the resistance 1/c², gives that opening back within 1e-15 turns.
    const long double c = 0.57735L * opening * (143.0L / 357.0L) / (4.0L - (214.0L / 357.0L) * opening);
    QVERIFY(std::fabs(InverseValveLaw(1.0L / (c * c)) - opening) < 1e-15L);
  }
}

void CorrectionTest::balances_data() {
  QTest::addColumn<Texts>("desired");
  QTest::addColumn<Texts>("openings");
  QTest::addColumn<QList<int>>("positions");
  QTest::addColumn<int>("head");
  // Each row gives the five circuits' desired flows, the opening labels and spinner positions
  // expected, and the pump head the correction must pick.
  QTest::newRow("100 l/h everywhere") << Texts{"100", "100", "100", "100", "100"}
                                      << Texts{"2,07", "2,58", "3,19", "3,77", "4,00"}
                                      << QList<int>{207, 258, 319, 377, 400} << 134;
  QTest::newRow("50 l/h everywhere") << Texts{"50", "50", "50", "50", "50"}
                                     << Texts{"1,91", "2,25", "2,58", "2,79", "2,86"}
                                     << QList<int>{191, 225, 258, 279, 286} << 36;
  QTest::newRow("200 l/h: beyond full opening and the pump's range")
      << Texts{"200", "200", "200", "200", "200"} << Texts{"2,13", "2,69", "3,47", "4,42", "5,00"}
      << QList<int>{213, 269, 347, 400, 400} << 500;
  // Circuit 5 asks for twice the others' flow. It needs 5,00 turns, which its label shows though
  // its spinner stops at 400, and the head rises to 210.
  QTest::newRow("unequal desired flows") << Texts{"100", "100", "100", "100", "200"}
                                         << Texts{"1,59", "1,87", "2,19", "2,49", "5,00"}
                                         << QList<int>{159, 187, 219, 249, 400} << 210;
}

void CorrectionTest::balances() {
  QFETCH(Texts, desired);
  QFETCH(Texts, openings);
  QFETCH(QList<int>, positions);
  QFETCH(int, head);
  FakeCorrectionWindow w;
  for (int k = 1; k <= 5; ++k) w.labels["DebitVoulu" + std::to_string(k)] = desired[k - 1].toStdString();
  w.Reset();
  ApplyCorrection(w.state, w);
  for (int k = 1; k <= 5; ++k) {
    QCOMPARE(Q(w.labels["Posvanne" + std::to_string(k)]), openings[k - 1]);
    QCOMPARE(w.valves[k], positions[k - 1]);
    QCOMPARE(w.state.ValveOpening[k], openings[k - 1].replace(',', '.').toDouble());
  }
  QCOMPARE(Q(w.labels["Posvanne0"]), QStringLiteral("4,00"));  // the main valve stays open
  QCOMPARE(w.pump, head);
  QCOMPARE(w.state.ShutoffHead, head);
  // The chosen head must agree in three places: the spinner, the state and the HMnul label.
  QCOMPARE(Q(w.labels["HMnul"]), QString::number(head));
}

void CorrectionTest::workedExampleResults() {
  FakeCorrectionWindow w;
  w.Reset();
  ApplyCorrection(w.state, w);
  // These results come from the labels' own desired flows, since no DebitVoulu is set here.
  QCOMPARE(testing::ThreeDigits(w.state.NetworkResistance), QStringLiteral("5.36"));
  QCOMPARE(Q(w.labels["debit0"]), QStringLiteral("475"));
  for (int k = 1; k <= 5; ++k) {
    QCOMPARE(Q(w.labels["debit" + std::to_string(k)]), QStringLiteral("95"));
    QCOMPARE(Q(w.labels["Pourcent" + std::to_string(k)]), QStringLiteral("95 %"));
  }
  QCOMPARE(Q(w.labels["Hmreelle"]), QStringLiteral("121"));
  QCOMPARE(Q(w.labels["PuissancePompe"]), QStringLiteral("16 Watts"));

  // With 50 l/h, every circuit ends near 47.9 l/h (the openings are cut to hundredths of a
  // turn, so the circuits differ by a few tenths), 95 to 96 %.
  FakeCorrectionWindow half;
  for (int k = 1; k <= 5; ++k) half.labels["DebitVoulu" + std::to_string(k)] = "50";
  half.Reset();
  ApplyCorrection(half.state, half);
  for (int k = 1; k <= 5; ++k) {
    // CircuitFlow counts hundreds of litres per hour, hence the ×100 to compare it with 47.9 l/h.
    QVERIFY(std::fabs(half.state.CircuitFlow[k] * 100 - 47.9) < 0.2);
    QCOMPARE(Q(half.labels["debit" + std::to_string(k)]), QStringLiteral("48"));
  }
}

void CorrectionTest::independentOfEarlierSettings() {
  FakeCorrectionWindow fresh;
  fresh.Reset();
  ApplyCorrection(fresh.state, fresh);

  FakeCorrectionWindow used;
  used.pump = 100;  // the reset takes the head from the spinner, as the window's does
  // Closes valve 3 to 0,35 turns and recomputes, leaving a state that the reset must wipe before
  // the correction runs.
  used.labels["Posvanne3"] = "0,35";
  used.Recompute();
  used.Reset();
  ApplyCorrection(used.state, used);
  // The whole state and every label text must equal the fresh run's, so nothing of the earlier
  // setting survives.
  QVERIFY(used.state == fresh.state);
  QVERIFY(used.labels.texts() == fresh.labels.texts());

  // Running it again gives the same result, however large the desired flows.
  FakeCorrectionWindow huge;
  // Desired flows of 1E6 push the head to the spinner's cap of 500. A second reset and correction
  // must then land on the same state.
  for (int k = 1; k <= 5; ++k) huge.labels["DebitVoulu" + std::to_string(k)] = "1E6";
  huge.Reset();
  ApplyCorrection(huge.state, huge);
  QCOMPARE(huge.state.ShutoffHead, 500);
  const NetworkState first = huge.state;
  huge.Reset();
  ApplyCorrection(huge.state, huge);
  QVERIFY(huge.state == first);
}

QTEST_GUILESS_MAIN(CorrectionTest)
#include "tst_correction.moc"
