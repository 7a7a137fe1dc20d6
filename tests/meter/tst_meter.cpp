// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>
#include <cmath>

#include "meter/meter.h"
#include "model/component_laws.h"
#include "solved_network.h"
#include "ui/main_window/number_text.h"

using namespace ormelage;
using ormelage::testing::Inputs;
using ormelage::testing::Solve;

namespace {

// The valve law written out again, in doubles, from its published form.
double Coefficient(double opening) {
  return 1e-10 + 0.57735 * opening * (143.0 / 357.0) / (4.0 - 214.0 / 357.0 * opening);
}

}  // namespace

class MeterTest : public QObject {
  Q_OBJECT

 private slots:
  void readings_data();
  void readings();
  void characteristic();
  void texts();
};

void MeterTest::readings_data() {
  QTest::addColumn<Inputs>("inputs");
  QTest::newRow("at start, all open") << Inputs{};
  QTest::newRow("throttled near the pump") << Inputs{{4, 1.5, 2, 2.5, 3, 4}, {0, 1, 1, 1, 1, 1}, 100};
  QTest::newRow("a strong pump, mixed circuits") << Inputs{{3.5, 0.8, 1.2, 4, 2.25, 3.95}, {0, 3, 10, 1, 50, 7}, 500};
  QTest::newRow("a weak pump") << Inputs{{4, 4, 4, 4, 4, 4}, {0, 100, 100, 100, 100, 100}, 1};
  QTest::newRow("one valve nearly shut") << Inputs{{4, 0.05, 4, 4, 4, 4}, {0, 1, 1, 1, 1, 1}, 200};
  QTest::newRow("one valve shut") << Inputs{{4, 4, 4, 0, 4, 4}, {0, 1, 1, 1, 1, 1}, 200};
}

// Each valve's reading is R·Q² of the model, shown to 0,1 kPa; from the shown reading and the
// printed characteristic a student finds the meter's flow, and the meter's flow is the
// model's within what the display's rounding allows. Reading changes nothing.
void MeterTest::readings() {
  QFETCH(Inputs, inputs);
  const NetworkState state = Solve(inputs);
  const NetworkState before = state;
  const std::vector<CharacteristicRow> characteristic = ValveCharacteristic();
  for (int valve = 0; valve < kValveCount; ++valve) {
    const QByteArray where = "valve " + QByteArray::number(valve);
    const double flow = valve == 0 ? state.TotalFlow : state.CircuitFlow[valve];
    const double resistance = 1.0 / (Coefficient(state.ValveOpening[valve]) * Coefficient(state.ValveOpening[valve]));
    const double drop = resistance * flow * flow;
    QVERIFY2(std::abs(static_cast<double>(ValvePressureDrop(state, valve)) - drop) <= 1e-9 * std::max(1.0, drop),
             where);

    const MeterReading reading = ReadMeter(state, valve);
    QVERIFY2(std::abs(static_cast<double>(reading.pressureDrop) - drop) <= 0.05 + 1e-9, where);
    QCOMPARE(reading.readable, reading.pressureDrop >= 0.3L);
    if (!reading.readable) {
      QCOMPARE(PressureDropText(reading), std::string("trop faible"));
      continue;
    }
    // By hand: the printed coefficient at the valve's opening times the root of the reading.
    const auto row = std::find_if(characteristic.begin(), characteristic.end(), [&](const CharacteristicRow& r) {
      return static_cast<double>(r.opening) == state.ValveOpening[valve];
    });
    QVERIFY2(row != characteristic.end(), where);
    const double printed = static_cast<double>(ParseDecimal(CoefficientText(row->coefficient)));
    const double byHand = printed * std::sqrt(static_cast<double>(reading.pressureDrop)) * 100.0;
    const double shown =
        static_cast<double>(ParseDecimal(MeterFlowText(reading).substr(0, MeterFlowText(reading).find(' '))));
    QVERIFY2(std::abs(byHand - shown) <= 0.5 + 0.00005 * std::sqrt(drop + 0.05) * 100.0 + 1e-9, where);
    // Against the model: the flow whose drop rounds to the reading.
    const double model = flow * 100.0;
    const double kv = Coefficient(state.ValveOpening[valve]);
    const double allowed = kv * (std::sqrt(drop + 0.05) - std::sqrt(std::max(0.0, drop - 0.05))) * 100.0 + 0.5;
    QVERIFY2(std::abs(shown - model) <= allowed,
             where + ": " + QByteArray::number(shown) + " l/h for " + QByteArray::number(model));
  }
  QVERIFY(state == before);
}

// The printed characteristic: every opening the spinner can take, the model's own
// coefficient at each, rising from the leak of a shut valve to 0,5774 fully open.
void MeterTest::characteristic() {
  const std::vector<CharacteristicRow> rows = ValveCharacteristic();
  QCOMPARE(rows.size(), std::size_t{81});
  QCOMPARE(static_cast<double>(rows.front().opening), 0.0);
  QCOMPARE(static_cast<double>(rows.back().opening), 4.0);
  QCOMPARE(CoefficientText(rows.back().coefficient), std::string("0,5774"));
  QCOMPARE(CoefficientText(rows.front().coefficient), std::string("0,0000"));
  for (std::size_t i = 1; i < rows.size(); ++i) QVERIFY(rows[i].coefficient > rows[i - 1].coefficient);
  for (const CharacteristicRow& row : rows) {
    NetworkState state;
    state.ValveOpening.fill(static_cast<double>(row.opening));
    ComputeValveResistances(state);
    QCOMPARE(static_cast<double>(row.coefficient), state.ValveFlowCoefficient[0]);
  }
}

void MeterTest::texts() {
  MeterReading reading{true, 8.8L, 171.4L};
  QCOMPARE(PressureDropText(reading), std::string("8,8 kPa"));
  QCOMPARE(MeterFlowText(reading), std::string("171 l/h"));
  reading.readable = false;
  QCOMPARE(PressureDropText(reading), std::string("trop faible"));
  QCOMPARE(MeterFlowText(reading), std::string("\u2014"));
}

QTEST_APPLESS_MAIN(MeterTest)
#include "tst_meter.moc"
