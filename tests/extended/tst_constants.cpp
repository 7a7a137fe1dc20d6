// SPDX-License-Identifier: GPL-3.0-or-later
// Every constant of the core is written as the bits of its extended value, so that no
// compiler rounds its decimal form to another format. Here each is checked against what
// this processor's x87 unit makes of that decimal form.
#include <QtTest>

#include "correction/correction.h"
#include "guide/proportional_method.h"
#include "meter/meter.h"
#include "model/component_laws.h"
#include "model/operating_point.h"
#include "x87.h"

using namespace ormelage;
using namespace ormelage::testing;

namespace {

SoftExtended AsSoft(Extended value) {
#if ORMELAGE_PORTABLE_EXTENDED
  return value;
#else
  return Soft(value);
#endif
}

}  // namespace

Q_DECLARE_METATYPE(ormelage::SoftExtended)

class ConstantsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    if (!kHasX87) QSKIP("no x87 unit to compare with on this processor");
  }
  void asTheirDecimalForm_data();
  void asTheirDecimalForm();
};

void ConstantsTest::asTheirDecimalForm_data() {
  QTest::addColumn<SoftExtended>("constant");
  QTest::addColumn<SoftExtended>("decimal");
  // volatile: the x87 unit computes each expression here, not the compiler.
  volatile long double one = 1.0L;
  const auto row = [](const char* name, Extended constant, long double decimal) {
    QTest::newRow(name) << AsSoft(constant) << Soft(decimal);
  };
  row("valve coefficient fully open", kValveFullOpenCoefficient, 0.57735L * one);
  row("valve shape ratio", kValveShapeRatio, 143.0L * one / 357.0L);
  row("valve opening factor", kValveOpeningFactor, 214.0L * one / 357.0L);
  row("valve leak", kValveLeakCoefficient, one / 1e10L);
  row("valve full opening", kValveFullOpening, 4.0L * one);
  row("pump curve", kPumpCurveCoefficient, 0.57L * one);
  row("radiator conductance", kRadiatorConductance, 4.186L * one / 90.0L);
  row("half radiator conductance", kHalfRadiatorConductance, 4.186L * one / 180.0L);
  row("room loss", kRoomLossConductance, 0.598L * one / 9.0L);
  row("mass flow per unit", kMassFlowPerUnit, one / 36.0L);
  row("water heat capacity", kWaterHeatCapacity, 4.186L * one);
  row("supply temperature", kSupplyTemperature, 80.0L * one);
  row("outdoor temperature", kOutdoorTemperature, 15.0L * one);
  row("pascals", kPascalPerKilopascal, 1000.0L * one);
  row("flow units", kFlowUnitsPerCubicMetrePerSecond, 36000.0L * one);
  row("inverse slope", kInverseSlope, (0.57735L * one) * (143.0L * one / 357.0L));
  row("smallest meter reading", kMeterSmallestReadingKpa, 0.3L * one);
  row("agreement", ProportionalGuide::kAgreement, 0.05L * one);
  row("balanced", ProportionalGuide::kBalanced, 0.10L * one);
  row("same ratio", ProportionalGuide::kSameRatio, 0.005L * one);
}

void ConstantsTest::asTheirDecimalForm() {
  QFETCH(SoftExtended, constant);
  QFETCH(SoftExtended, decimal);
  QVERIFY2(SameBits(constant, decimal), qPrintable(Bits(constant) + " != " + Bits(decimal)));
}

QTEST_APPLESS_MAIN(ConstantsTest)
#include "tst_constants.moc"
