// SPDX-License-Identifier: GPL-3.0-or-later
// The proportional method as the guide teaches it: a scripted student who follows it on the
// example networks reaches every desired flow within ±10 %, and one who takes a step out of
// order is warned.
#include <QtTest>
#include <cmath>

#include "guide/proportional_method.h"
#include "solved_network.h"

using namespace ormelage;
using ormelage::testing::Inputs;
using ormelage::testing::Solve;

namespace {

using Flows = std::array<double, kCircuitCount + 1>;

// What the student sees of a solved network: every circuit measured, its ratio.
GuideObservation Observe(const Inputs& in, const Flows& desired) {
  const NetworkState s = Solve(in);
  GuideObservation now;
  for (int k = 1; k <= kCircuitCount; ++k) {
    now.ratio[k] = s.CircuitFlow[k] * 100.0L / desired[k];
    now.measured[k] = true;
  }
  return now;
}

// A valve turned one step (0,05 turn) towards closed (-1) or open (+1), as the spinner does.
void Turn(Inputs& in, int valve, int direction) {
  in.openings[valve] = std::clamp(std::round(in.openings[valve] * 20 + direction) / 20, 0.0, 4.0);
}

// The scripted student's third step: each circuit in its turn, one valve step at a time
// towards the reference's ratio, as the guide asks. Returns the circuits in the order set.
std::vector<int> SetCircuits(ProportionalGuide& guide, Inputs& inputs, const Flows& desired) {
  std::vector<int> order;
  for (int turns = 0; guide.phase() == ProportionalGuide::Phase::Circuits && turns < 400; ++turns) {
    const int k = guide.circuit();
    if (order.empty() || order.back() != k) order.push_back(k);
    const GuideObservation now = Observe(inputs, desired);
    Turn(inputs, k, now.ratio[k] > now.ratio[guide.reference()] ? -1 : +1);
    if (!guide.Changed(GuideInput::CircuitValve, k, Observe(inputs, desired)).empty()) return {};
  }
  return order;
}

}  // namespace

class GuideTest : public QObject {
  Q_OBJECT

 private slots:
  void scriptedStudent_data();
  void scriptedStudent();
  void outOfOrderIsWarned_data();
  void outOfOrderIsWarned();
};

void GuideTest::scriptedStudent_data() {
  QTest::addColumn<Inputs>("inputs");
  QTest::addColumn<Flows>("desired");
  // The three example exercises, every valve open.
  QTest::newRow("base") << Inputs{{4, 4, 4, 4, 4, 4}, {0, 1, 1, 1, 1, 1}, 100} << Flows{0, 100, 100, 100, 100, 100};
  QTest::newRow("unequal resistances") << Inputs{{4, 4, 4, 4, 4, 4}, {0, 2, 10, 30, 5, 40}, 200}
                                       << Flows{0, 100, 100, 100, 100, 100};
  QTest::newRow("unequal flows") << Inputs{{4, 4, 4, 4, 4, 4}, {0, 5, 5, 5, 5, 5}, 150}
                                 << Flows{0, 150, 80, 120, 60, 100};
}

void GuideTest::scriptedStudent() {
  QFETCH(Inputs, inputs);
  QFETCH(Flows, desired);
  ProportionalGuide guide(Observe(inputs, desired));
  QCOMPARE(guide.phase(), ProportionalGuide::Phase::Reference);
  const auto pass = [&](GuideInput input, int circuit) {
    const std::string warning = guide.Changed(input, circuit, Observe(inputs, desired));
    QVERIFY2(warning.empty(), warning.c_str());
  };
  QCOMPARE(guide.ChooseReference(ProportionalGuide::LowestRatio(Observe(inputs, desired)), Observe(inputs, desired)),
           std::string());
  const int reference = guide.reference();
  // Each circuit in its turn, from the far end back.
  const std::vector<int> order = SetCircuits(guide, inputs, desired);
  QVERIFY(!order.empty());
  // (Done already when the pump happens to give the right flows.)
  QVERIFY(guide.phase() == ProportionalGuide::Phase::Total || guide.phase() == ProportionalGuide::Phase::Done);
  for (std::size_t i = 1; i < order.size(); ++i) QVERIFY(order[i] < order[i - 1]);  // towards the pump
  QVERIFY(std::find(order.begin(), order.end(), reference) == order.end());
  // Then the pump, a kilopascal at a time.
  for (int steps = 0; guide.phase() == ProportionalGuide::Phase::Total; ++steps) {
    QVERIFY2(steps < 500, "the pump never brings the circuits to 100 %");
    inputs.shutoffHead += Observe(inputs, desired).ratio[reference] < 1 ? 1 : -1;
    QVERIFY(inputs.shutoffHead >= 1 && inputs.shutoffHead <= 500);
    pass(GuideInput::Pump, 0);
  }
  QCOMPARE(guide.phase(), ProportionalGuide::Phase::Done);
  const GuideObservation end = Observe(inputs, desired);
  for (int k = 1; k <= kCircuitCount; ++k) {
    QVERIFY2(std::fabs(end.ratio[k] - 1) <= 0.10L, qPrintable(QStringLiteral("circuit %1").arg(k)));
  }
}

void GuideTest::outOfOrderIsWarned_data() {
  QTest::addColumn<int>("phase");  // how far the student went: 0 nothing, 1 the reference, 2 balanced
  QTest::addColumn<int>("input");
  QTest::addColumn<int>("circuit");
  QTest::addColumn<QString>("warning");
  const auto input = [](GuideInput i) { return static_cast<int>(i); };
  QTest::newRow("a valve before the reference") << 0 << input(GuideInput::CircuitValve) << 3 << "mesurez d'abord";
  QTest::newRow("the pump before the ratios agree") << 1 << input(GuideInput::Pump) << 0 << "ne se règle qu'à la fin";
  QTest::newRow("the main valve before") << 1 << input(GuideInput::MainValve) << 0 << "la vanne principale ne se";
  QTest::newRow("circuit 1 before circuit 4")
      << 1 << input(GuideInput::CircuitValve) << 1 << "c'est le tour du circuit 4, pas du circuit 1";
  QTest::newRow("the reference's valve") << 1 << input(GuideInput::CircuitValve) << 5
                                         << "la vanne du circuit de référence 5 reste ouverte";
  QTest::newRow("a circuit once they agree") << 2 << input(GuideInput::CircuitValve) << 2 << "ne touchez plus";
  QTest::newRow("the pump at the end") << 2 << input(GuideInput::Pump) << 0 << "";
  QTest::newRow("a desired flow") << 1 << input(GuideInput::Other) << 2 << "";
}

void GuideTest::outOfOrderIsWarned() {
  QFETCH(int, phase);
  QFETCH(int, input);
  QFETCH(int, circuit);
  QFETCH(QString, warning);
  // Five identical circuits, every valve open: circuit 5, at the far end, gets the least.
  Inputs inputs;
  const Flows desired{0, 100, 100, 100, 100, 100};
  ProportionalGuide guide(Observe(inputs, desired));
  if (phase >= 1) QCOMPARE(guide.ChooseReference(5, Observe(inputs, desired)), std::string());
  if (phase >= 1) QCOMPARE(guide.circuit(), 4);
  if (phase >= 2) {
    QVERIFY(!SetCircuits(guide, inputs, desired).empty());
    QCOMPARE(guide.phase(), ProportionalGuide::Phase::Total);
  }
  const std::string said = guide.Changed(static_cast<GuideInput>(input), circuit, Observe(inputs, desired));
  QVERIFY2(QString::fromStdString(said).contains(warning), said.c_str());
  QCOMPARE(said.empty(), warning.isEmpty());
}

QTEST_APPLESS_MAIN(GuideTest)
#include "tst_guide.moc"
