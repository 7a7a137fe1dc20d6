// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>
#include <cfenv>
#include <cmath>

#include "model/errors.h"
#include "model/floating_point.h"

using namespace ormelage;

namespace {
// volatile keeps the compiler from folding the faulty arithmetic away.
volatile long double zero = 0.0L;
// Multiplying by the volatile one makes each faulty expression below run at run time, so the
// hardware sets its fault flags.
volatile long double one = 1.0L;
volatile long double huge = 1e4000L;
}  // namespace

class FloatingPointTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test function, so a flag left by an earlier test is not reported by the next
  // one.
  void init() { ResetFloatingPointFaults(); }
  void faultsAreReported_data();
  void faultsAreReported();
  void underflowIsSilent();
  void roundHalfEven_data();
  void roundHalfEven();
  void eachCheckStartsAfresh();
};

// The fault column picks a case in the switch of faultsAreReported, and message is the text its
// FloatingPointError must carry.
void FloatingPointTest::faultsAreReported_data() {
  QTest::addColumn<int>("fault");
  QTest::addColumn<QString>("message");
  QTest::newRow("division by zero") << 0 << "Division par zéro en virgule flottante";
  QTest::newRow("square root of a negative number") << 1 << "Opération en virgule flottante incorrecte";
  QTest::newRow("zero divided by zero") << 2 << "Opération en virgule flottante incorrecte";
  QTest::newRow("extended overflow") << 3 << "Débordement en virgule flottante";
  QTest::newRow("too large for a double") << 4 << "Débordement en virgule flottante";
  // 1e19 is above the largest 64-bit integer, about 9.22e18, so rounding it counts as an invalid
  // operation.
  QTest::newRow("rounding beyond 64 bits") << 5 << "Opération en virgule flottante incorrecte";
  // Infinity minus infinity also raises the invalid flag, so this row checks that division by zero
  // is reported first.
  QTest::newRow("infinity turned into NaN reports the division") << 6 << "Division par zéro en virgule flottante";
}

void FloatingPointTest::faultsAreReported() {
  QFETCH(int, fault);
  QFETCH(QString, message);
  try {
    switch (fault) {
      case 0:
        Checked(one / zero);
        break;
      case 1:
        StoreDouble(std::sqrt(-one));
        break;
      case 2:
        Checked(zero / zero);
        break;
      case 3:
        Checked(huge * huge);
        break;
      case 4:
        // 1e400 fits the extended format but is past the largest double, about 1.8e308.
        StoreDouble(1e400L * one);
        break;
      case 5:
        RoundHalfEven(1e19L * one);
        break;
      case 6:
        Checked(one / zero - one / zero);
        break;
    }
    // Reached only when the case threw nothing.
    QFAIL("no error raised");
  } catch (const FloatingPointError& error) {
    QCOMPARE(QString::fromUtf8(error.what()), message);
  }
}

void FloatingPointTest::underflowIsSilent() {
  // 1e-400 is below the smallest denormal double, about 4.9e-324, so it becomes zero with no
  // error.
  QCOMPARE(StoreDouble(1e-400L * one), 0.0);
  QVERIFY(Checked(1e-4940L * one * 1e-10L) >= 0.0L);
  QVERIFY(StoreDouble(4e-320L * one) > 0.0);  // a denormal double
}

void FloatingPointTest::roundHalfEven_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<qint64>("rounded");
  QTest::newRow("2.5 goes down to even") << 2.5 << qint64(2);
  QTest::newRow("3.5 goes up to even") << 3.5 << qint64(4);
  QTest::newRow("-2.5") << -2.5 << qint64(-2);
  QTest::newRow("not a half") << 2.51 << qint64(3);
  // Halfway cases further from zero: 16.5 goes to 16 and 17.5 to 18, each to the even neighbour.
  QTest::newRow("16.5 margin") << 16.5 << qint64(16);
  QTest::newRow("17.5 margin") << 17.5 << qint64(18);
}

void FloatingPointTest::roundHalfEven() {
  QFETCH(double, value);
  QFETCH(qint64, rounded);
  QCOMPARE(RoundHalfEven(value), rounded);
}

void FloatingPointTest::eachCheckStartsAfresh() {
  // A fault left by code outside the arithmetic is forgotten at the start of a command,
  // and a reported fault is not reported twice.
  volatile long double leftover = one / zero;
  (void)leftover;
  // Without this reset, the division flag from leftover would make StoreDouble throw.
  ResetFloatingPointFaults();
  QCOMPARE(StoreDouble(2.0L), 2.0);
  QVERIFY_THROWS_EXCEPTION(FloatingPointError, Checked(one / zero));
  // Passes only if the flag from the previous Checked was cleared when it was reported.
  QCOMPARE(Checked(3.0L), 3.0L);
}

QTEST_GUILESS_MAIN(FloatingPointTest)
#include "tst_floating_point.moc"
