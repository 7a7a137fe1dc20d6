// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>
#include <cmath>

#include "model/component_laws.h"
#include "model/network_state.h"
#include "model/operating_point.h"
#include "solved_network.h"
#include "test_strings.h"

using namespace ormelage;
using ormelage::testing::Exact;
using ormelage::testing::Inputs;
using ormelage::testing::Solve;
using ormelage::testing::ThreeDigits;

namespace {

using Five = std::array<double, 5>;

}  // namespace

// Registers the five-value array with Qt's meta-type system, so one data column can carry a value
// for each of circuits 1 to 5.
Q_DECLARE_METATYPE(Five)

#define COMPARE_3(actual, expected) QCOMPARE(ThreeDigits(actual), ThreeDigits(expected))

class NetworkModelTest : public QObject {
  Q_OBJECT

 private slots:
  void valveLaw_data();
  void valveLaw();
  void valveLawAtItsMarks();
  void circuitAndPipeResistances();
  void workedExample();
  void operatingPoint_data();
  void operatingPoint();
  void closedMainValve();
  void invariants_data();
  void invariants();
  void radiatorLaw();
};

// Each row gives an opening in turns, with the coefficient and resistance expected to three
// digits. The resistance is one over the coefficient squared: 1 / 0.0680² ≈ 216 at one turn, and
// at zero turns the 1e-10 leak gives 1 / (1e-10)² = 1e20.
void NetworkModelTest::valveLaw_data() {
  QTest::addColumn<double>("opening");
  QTest::addColumn<double>("coefficient");
  QTest::addColumn<double>("resistance");
  QTest::newRow("0.00") << 0.00 << 1e-10 << 1e20;
  QTest::newRow("0.05") << 0.05 << 2.91e-3 << 1.18e5;
  QTest::newRow("0.50") << 0.50 << 3.12e-2 << 1.02e3;
  QTest::newRow("1.00") << 1.00 << 6.80e-2 << 216.0;
  QTest::newRow("1.50") << 1.50 << 0.112 << 79.9;
  QTest::newRow("2.00") << 2.00 << 0.165 << 36.7;
  QTest::newRow("2.50") << 2.50 << 0.231 << 18.7;
  QTest::newRow("3.00") << 3.00 << 0.315 << 10.1;
  QTest::newRow("3.50") << 3.50 << 0.426 << 5.52;
  QTest::newRow("3.95") << 3.95 << 0.560 << 3.19;
  QTest::newRow("4.00") << 4.00 << 0.577 << 3.00;
  QTest::newRow("4.50") << 4.50 << 0.799 << 1.57;
}

void NetworkModelTest::valveLaw() {
  QFETCH(double, opening);
  QFETCH(double, coefficient);
  QFETCH(double, resistance);
  // Every valve, the main valve included, obeys the same law.
  Inputs in;
  in.openings.fill(opening);
  const NetworkState s = Solve(in);
  for (int k = 0; k < kValveCount; ++k) {
    COMPARE_3(s.ValveFlowCoefficient[k], coefficient);
    COMPARE_3(s.ValveResistance[k], resistance);
    QCOMPARE(s.ValveResistance[k], s.ValveResistance[0]);
  }
}

void NetworkModelTest::valveLawAtItsMarks() {
  Inputs in;
  in.openings = {0.0, 4.0, 2.0, 4.0, 4.0, 4.0};
  const NetworkState s = Solve(in);
  // Closed: exactly the leak, and a large but finite resistance.
  QCOMPARE(s.ValveFlowCoefficient[0], 1e-10);
  QVERIFY(std::isfinite(s.ValveResistance[0]));
  // Fully open: just above 3.
  QVERIFY2(std::fabs(s.ValveResistance[1] - 3.0 - 2.8e-6) < 0.05e-6, qPrintable(Exact(s.ValveResistance[1])));
  // Half open by turns: 0.286 times the full coefficient, plus the leak.
  QVERIFY(std::fabs(s.ValveFlowCoefficient[2] - (0.286 * 0.57735 + 1e-10)) < 1e-16);
}

void NetworkModelTest::circuitAndPipeResistances() {
  NetworkState s;
  // Slot 0 of the settings is unused, matching the circuit-indexed arrays; each setting becomes
  // its circuit resistance, and every pipe resistance must come out as 1.
  ComputeCircuitResistances(s, {0, 100, 12, 1, 50, 7});
  const CircuitArray expected{0, 100.0, 12.0, 1.0, 50.0, 7.0};
  QCOMPARE(s.CircuitResistance, expected);
  for (int j = 1; j <= kCircuitCount; ++j) QCOMPARE(s.PipeResistance[j], 1.0);
}

// With the default inputs, each branch's 4.00 is the valve's 3.00 at four turns plus a circuit
// resistance of 1. The segment flow falls from the total 4.40 to circuit 5's 0.444.
void NetworkModelTest::workedExample() {
  const NetworkState s = Solve(Inputs{});
  const double ladder[] = {0, 0.606, 0.625, 0.709, 1.11, 4.00};
  const double segment[] = {0, 4.40, 2.68, 1.62, 0.940, 0.444};
  const double ratio[] = {0, 0.627, 0.589, 0.542, 0.499, 0.483};
  for (int k = 1; k <= kCircuitCount; ++k) {
    COMPARE_3(s.BranchResistance[k], 4.00);
    COMPARE_3(s.LadderResistance[k], ladder[k]);
    COMPARE_3(s.SegmentFlow[k], segment[k]);
    COMPARE_3(s.RadiatorConductanceRatio[k], ratio[k]);
  }
  // Nothing lies beyond circuit 5, so its ladder resistance must be its branch resistance exactly.
  QCOMPARE(s.LadderResistance[5], s.BranchResistance[5]);
  // Power is head times flow scaled to watts: 89 × 1000 × 4.40 / 36000 ≈ 10.9.
  COMPARE_3(s.PumpPower, 10.9);
}

// Each row changes one input from the defaults. The head is resistance times flow squared and lies
// on H0 − 0.57 Q²: after start-up, 4.61 × 4.40² ≈ 89.2 and 100 − 0.57 × 4.40² ≈ 89.0.
void NetworkModelTest::operatingPoint_data() {
  QTest::addColumn<Inputs>("inputs");
  QTest::addColumn<double>("networkResistance");
  QTest::addColumn<double>("totalFlow");
  QTest::addColumn<double>("pumpHead");
  QTest::addColumn<Five>("circuitFlow");
  QTest::addColumn<Five>("roomTemperature");

  Inputs in;
  QTest::newRow("after start-up") << in << 4.61 << 4.40 << 89.0 << Five{1.71, 1.06, 0.683, 0.496, 0.444}
                                  << Five{21.6, 20.2, 18.4, 16.6, 15.9};
  in = Inputs{};
  // With valve 1 closed, circuit 1 carries only leak-sized flow, and its room falls to −15.0, the
  // room temperature at zero flow.
  in.openings[1] = 0.0;
  QTest::newRow("valve 1 closed") << in << 5.62 << 4.02 << 90.8 << Five{5.12e-10, 1.59, 1.02, 0.743, 0.664}
                                  << Five{-15.0, 21.4, 20.1, 18.8, 18.2};
  in = Inputs{};
  in.openings[0] = 2.0;
  // The start-up resistance of 4.61 is the main valve's 3.00 plus 1.61 from the rest. At two turns
  // the valve gives 36.7, so the total is 36.7 + 1.61 ≈ 38.3.
  QTest::newRow("main valve at 2.00") << in << 38.3 << 1.60 << 98.5 << Five{0.625, 0.387, 0.249, 0.181, 0.162}
                                      << Five{17.9, 15.0, 11.6, 8.71, 7.66};
  in = Inputs{};
  in.shutoffHead = 500;
  // Only the pump changes, so the resistance stays 4.61 while the flow rises: 4.61 × 9.83² ≈ 445.
  QTest::newRow("shut-off head 500") << in << 4.61 << 9.83 << 445.0 << Five{3.83, 2.37, 1.53, 1.11, 0.992}
                                     << Five{23.0, 22.3, 21.3, 20.4, 20.0};
  in = Inputs{};
  in.settings[5] = 100;
  QTest::newRow("circuit 5 setting 100") << in << 4.62 << 4.39 << 89.0 << Five{1.73, 1.10, 0.772, 0.663, 0.130}
                                         << Five{21.6, 20.3, 18.9, 18.2, 5.53};
}

void NetworkModelTest::operatingPoint() {
  QFETCH(Inputs, inputs);
  QFETCH(double, networkResistance);
  QFETCH(double, totalFlow);
  QFETCH(double, pumpHead);
  QFETCH(Five, circuitFlow);
  QFETCH(Five, roomTemperature);
  const NetworkState s = Solve(inputs);
  COMPARE_3(s.NetworkResistance, networkResistance);
  COMPARE_3(s.TotalFlow, totalFlow);
  COMPARE_3(s.PumpHead, pumpHead);
  for (int k = 1; k <= kCircuitCount; ++k) {
    COMPARE_3(s.CircuitFlow[k], circuitFlow[k - 1]);
    COMPARE_3(s.RoomTemperature[k], roomTemperature[k - 1]);
  }
}

void NetworkModelTest::closedMainValve() {
  Inputs in;
  in.openings[0] = 0.0;
  const NetworkState s = Solve(in);
  // The leak holds the flow near 1e-9, and 0.57 × (1e-9)² is far below half an ulp of 100, so the
  // head equals the shut-off head exactly.
  COMPARE_3(s.TotalFlow, 1e-9);
  QCOMPARE(s.PumpHead, 100.0);
  for (int k = 1; k <= kCircuitCount; ++k) {
    QVERIFY(s.CircuitFlow[k] > 0 && s.CircuitFlow[k] < 4e-10);
    COMPARE_3(s.RoomTemperature[k], -15.0);
  }
}

void NetworkModelTest::invariants_data() {
  QTest::addColumn<Inputs>("inputs");
  Inputs in;
  QTest::newRow("start-up") << in;
  in.openings = {3.5, 0.05, 4.0, 1.0, 2.35, 0.0};
  in.settings = {0, 3, 100, 1, 17, 42};
  in.shutoffHead = 437;
  QTest::newRow("mixed") << in;
  in.openings = {4.0, 5.0, 6.5, 4.42, 2.13, 6.67};
  in.settings = {0, 1, 1, 1, 1, 1};
  in.shutoffHead = 1;
  QTest::newRow("above full opening, near the pole") << in;
}

void NetworkModelTest::invariants() {
  QFETCH(Inputs, inputs);
  const NetworkState s = Solve(inputs);
  for (int k = 0; k < kValveCount; ++k) {
    QCOMPARE(s.ValveResistance[k], 1.0 / (s.ValveFlowCoefficient[k] * s.ValveFlowCoefficient[k]));
  }
  QCOMPARE(s.LadderResistance[5], s.BranchResistance[5]);
  QCOMPARE(s.CircuitFlow[5], s.SegmentFlow[5]);
  QCOMPARE(s.SegmentFlow[1], s.TotalFlow);
  double sum = 0;
  for (int k = 1; k <= kCircuitCount; ++k) sum += s.CircuitFlow[k];
  // The five circuit flows must add up to the total within 1e-13 of it, so no flow is lost at the
  // junctions.
  QVERIFY(std::fabs(sum - s.TotalFlow) <= 1e-13 * s.TotalFlow);
  const double networkSide = s.NetworkResistance * s.TotalFlow * s.TotalFlow;
  QVERIFY(std::fabs(s.PumpHead - networkSide) <= 1e-12 * s.PumpHead);
}

// The values fit the heat balance r (80 − T) = T + 15, so T = (80r − 15) / (r + 1). Then r = 7/12
// gives 20, r = 1/2 gives 50/3 and r = 0 gives −15. As the flow grows, r tends to 0.7, giving
// 41/1.7.
void NetworkModelTest::radiatorLaw() {
  QVERIFY(std::fabs(RadiatorConductanceRatioAt(1.0L) - 7.0L / 12.0L) < 1e-17L);
  QVERIFY(std::fabs(RoomTemperatureAt(RadiatorConductanceRatioAt(1.0L)) - 20.0L) < 1e-15L);
  QVERIFY(std::fabs(RadiatorConductanceRatioAt(0.5L) - 0.5L) < 1e-17L);
  QVERIFY(std::fabs(RoomTemperatureAt(RadiatorConductanceRatioAt(0.5L)) - 50.0L / 3.0L) < 1e-15L);
  QCOMPARE(RoomTemperatureAt(RadiatorConductanceRatioAt(0.0L)), -15.0L);
  QVERIFY(std::fabs(RoomTemperatureAt(RadiatorConductanceRatioAt(1e12L)) - 41.0L / 1.7L) < 1e-9L);
}

QTEST_GUILESS_MAIN(NetworkModelTest)
#include "tst_network_model.moc"
