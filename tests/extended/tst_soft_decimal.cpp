// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal conversions of SoftExtended against the C library's on x87 values: strtold
// for reading, printf for the exact expansion.
#include <QtTest>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "extended/big_natural.h"
#include "extended/soft_decimal.h"
#include "x87.h"

using namespace ormelage;
using namespace ormelage::testing;

namespace {

struct Reading {
  SoftExtended value;
  unsigned faults;
};

Reading ReadSoft(const std::string& digits, long exponent) {
  ClearAllFaults();
  const SoftExtended value = SoftFromDecimal(digits, exponent);
  return {value, soft_faults::Raised()};
}

Reading ReadNative(const std::string& digits, long exponent) {
  const std::string text = digits + "e" + std::to_string(exponent);
  ClearAllFaults();
  const long double value = std::strtold(text.c_str(), nullptr);
  return {Soft(value), HardwareFaults()};
}

void CompareReading(const std::string& digits, long exponent) {
  const Reading soft = ReadSoft(digits, exponent);
  const Reading native = ReadNative(digits, exponent);
  QVERIFY2(SameBits(soft.value, native.value) && soft.faults == native.faults,
           qPrintable(QStringLiteral("%1e%2: soft %3 faults %4, strtold %5 faults %6")
                          .arg(QString::fromStdString(digits.substr(0, 60)))
                          .arg(exponent)
                          .arg(Bits(soft.value))
                          .arg(soft.faults)
                          .arg(Bits(native.value))
                          .arg(native.faults)));
}

// The exact decimal digits and exponent of significand × 2^power (digits × 10^exponent).
std::pair<std::string, long> ExactDecimal(BigNatural significand, int power) {
  if (power >= 0) {
    significand.ShiftLeft(power);
    return {significand.Decimal(), 0};
  }
  significand.MultiplyByPowerOfFive(-power);
  return {significand.Decimal(), power};
}

// The point halfway between x (finite, positive) and its successor, exactly in decimal.
std::pair<std::string, long> Midpoint(SoftExtended x) {
  const int biased = x.SignExponent() & 0x7FFF;
  // x = significand × 2^(e − 63) with e the unbiased exponent (−16382 for subnormals).
  const int power = (biased == 0 ? 1 : biased) - 16383 - 63;
  BigNatural twice(x.Significand());
  twice.ShiftLeft(1);
  twice.MultiplyAdd(1, 1);  // 2 × significand + 1, at half the step
  return ExactDecimal(twice, power - 1);
}

std::string Expansion(const char* format, long double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

class SoftDecimalTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    if (!kHasX87) QSKIP("no x87 unit to compare with on this processor");
  }
  void reading_data();
  void reading();
  void randomReading();
  void midpoints();
  void expansion();
};

void SoftDecimalTest::reading_data() {
  QTest::addColumn<QString>("digits");
  QTest::addColumn<int>("exponent");
  QTest::newRow("one") << "1" << 0;
  QTest::newRow("a tenth") << "1" << -1;
  QTest::newRow("3,95") << "395" << -2;
  QTest::newRow("0,57735") << "57735" << -5;
  QTest::newRow("twenty digits") << "12345678901234567890" << -10;
  QTest::newRow("past the exact powers") << "7" << -28;
  QTest::newRow("largest value") << "118973149535723176502" << 4912;
  QTest::newRow("rounds to the largest") << "1189731495357231765055" << 4911;
  QTest::newRow("overflows by rounding") << "118973149535723176509" << 4912;
  QTest::newRow("overflows") << "1" << 4933;
  QTest::newRow("far beyond") << "5" << 9000;
  QTest::newRow("smallest normal") << "336210314311209350626" << -4952;
  QTest::newRow("smallest subnormal") << "36451995318824746025" << -4970;
  QTest::newRow("half the smallest subnormal is zero") << "1822599765941237301" << -4969;
  QTest::newRow("just above that half") << "18225997659412373013" << -4970;
  QTest::newRow("far below") << "9" << -5000;
  QTest::newRow("the decisive digits and more") << QString(12000, '3') << -12000;
}

void SoftDecimalTest::reading() {
  QFETCH(QString, digits);
  QFETCH(int, exponent);
  CompareReading(digits.toStdString(), exponent);
}

// Texts of every length and scale: two hundred thousand of them.
void SoftDecimalTest::randomReading() {
  std::mt19937_64 random(11);
  for (int i = 0; i < 200'000; ++i) {
    const int length = 1 + static_cast<int>(random() % (i % 10 == 0 ? 60 : 22));
    std::string digits(1, static_cast<char>('1' + random() % 9));
    for (int k = 1; k < length; ++k) digits += static_cast<char>('0' + random() % 10);
    const long scale = i % 8 == 0 ? static_cast<long>(random() % 9900) - 4960 : static_cast<long>(random() % 60) - 40;
    CompareReading(digits, scale - length);
    if (QTest::currentTestFailed()) return;
  }
}

// The points halfway between two neighbours, and a digit either side of them: a tie goes to
// the even neighbour, anything off it to the nearer one.
void SoftDecimalTest::midpoints() {
  RandomExtended random(13);
  for (int i = 0; i < 3'000; ++i) {
    SoftExtended x = random.Next();
    if (!x.IsFinite() || x.IsZero() || x.SignExponent() >= 0x7FFE) continue;
    if (x.SignBit()) x = -x;
    auto [digits, exponent] = Midpoint(x);
    CompareReading(digits, exponent);
    CompareReading(digits + "1", exponent - 1);
    std::string below = digits + "0";  // one unit of a further digit below the midpoint
    std::size_t last = below.size() - 1;
    for (; below[last] == '0'; --last) below[last] = '9';
    --below[last];
    CompareReading(below, exponent - 1);
    if (QTest::currentTestFailed()) return;
  }
}

// The exact expansion to 18 digits, ties to even, as glibc's printf gives it. Values far from
// one take thousands of digits to expand: fewer of those.
void SoftDecimalTest::expansion() {
  RandomExtended random(17);
  for (int i = 0; i < 300'000; ++i) {
    SoftExtended x = random.Next();
    if (!x.IsFinite() || x.IsZero()) continue;
    const int distance = std::abs((x.SignExponent() & 0x7FFF) - 16383);
    if (distance > 300 && i % 40 != 0) continue;
    if (x.SignBit()) x = -x;
    const SoftDecimal soft = SoftToDecimal(x, 18);
    // "d.ddddddddddddddddde±x": the same digits and exponent.
    const std::string native = Expansion("%.17Le", Native(x));
    const std::string digits = native.substr(0, 1) + native.substr(2, 17);
    const int exponent = std::atoi(native.c_str() + 20) + 1;
    QVERIFY2(soft.digits == digits && soft.exponent == exponent,
             qPrintable(QStringLiteral("%1: soft %2 e%3, printf %4")
                            .arg(Bits(x), QString::fromStdString(soft.digits))
                            .arg(soft.exponent)
                            .arg(QString::fromStdString(native))));
  }
}

QTEST_APPLESS_MAIN(SoftDecimalTest)
#include "tst_soft_decimal.moc"
