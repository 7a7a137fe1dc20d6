// SPDX-License-Identifier: GPL-3.0-or-later
// SoftExtended against this processor's x87 unit, bit for bit and fault for fault.
#include <QtTest>
#include <cmath>

#include "extended/soft_extended.h"
#include "x87.h"

using namespace ormelage;
using namespace ormelage::testing;

// Registered so that SoftExtended values can fill QTest data columns.
Q_DECLARE_METATYPE(ormelage::SoftExtended)

namespace {

// The operations compared. Data rows store them as int, the type their column is declared with.
enum class Op { Add, Subtract, Multiply, Divide, Sqrt, ToDouble, ToInt64, Less, Equal };

// What SoftExtended gives and what the hardware gives, as bits (a double widened exactly, an
// integer as an integer) with the faults each raised.
struct Outcome {
  // Holds the result of the arithmetic operations and is left as constructed for the others.
  SoftExtended value;
  std::int64_t integer = 0;
  // The fault flags the operation raised, as soft_faults::Raised and HardwareFaults report them.
  unsigned faults = 0;
};

Outcome RunSoft(Op op, SoftExtended a, SoftExtended b) {
  // Faults are cleared first so that the flags hold only this operation's.
  ClearAllFaults();
  Outcome out;
  switch (op) {
    case Op::Add:
      out.value = a + b;
      break;
    case Op::Subtract:
      out.value = a - b;
      break;
    case Op::Multiply:
      out.value = a * b;
      break;
    case Op::Divide:
      out.value = a / b;
      break;
    case Op::Sqrt:
      out.value = Sqrt(a);
      break;
    case Op::ToDouble: {
      const double d = static_cast<double>(a);
      // The double's bits are copied rather than its value, so two NaNs agree only with the same
      // payload.
      std::memcpy(&out.integer, &d, sizeof d);
      break;
    }
    case Op::ToInt64:
      out.integer = RoundToInt64(a);
      break;
    case Op::Less:
      out.integer = a < b;
      break;
    case Op::Equal:
      out.integer = a == b;
      break;
  }
  out.faults = soft_faults::Raised();
  return out;
}

Outcome RunNative(Op op, SoftExtended a, SoftExtended b) {
  // volatile: each operation runs here, at run time, on the x87 unit.
  volatile long double x = Native(a);
  volatile long double y = Native(b);
  ClearAllFaults();
  Outcome out;
  // Stays 0 for the conversions and comparisons, whose results go to integer instead.
  volatile long double r = 0;
  switch (op) {
    case Op::Add:
      r = x + y;
      break;
    case Op::Subtract:
      r = x - y;
      break;
    case Op::Multiply:
      r = x * y;
      break;
    case Op::Divide:
      r = x / y;
      break;
    case Op::Sqrt:
      r = std::sqrt(x);
      break;
    case Op::ToDouble: {
      // Storing into a volatile double makes the x87 round to 53 bits at this point, with its
      // faults, instead of keeping the extended value in a register.
      volatile double d = static_cast<double>(x);
      const double kept = d;
      std::memcpy(&out.integer, &kept, sizeof kept);
      break;
    }
    case Op::ToInt64: {
      // llrintl rounds in the current mode, nearest with ties to even by default, matching the
      // half-to-even rows below.
      volatile long long n = std::llrintl(x);
      out.integer = n;
      break;
    }
    case Op::Less: {
      volatile bool less = x < y;
      out.integer = less;
      break;
    }
    case Op::Equal: {
      volatile bool equal = x == y;
      out.integer = equal;
      break;
    }
  }
  // Faults are read before r is converted to SoftExtended, so they are the operation's alone.
  out.faults = HardwareFaults();
  out.value = Soft(r);
  return out;
}

bool Agree(const Outcome& soft, const Outcome& native) {
  // All three must match: the value bits, the integer result and the fault flags.
  return SameBits(soft.value, native.value) && soft.integer == native.integer && soft.faults == native.faults;
}

QString Describe(Op op, SoftExtended a, SoftExtended b, const Outcome& soft, const Outcome& native) {
  return QStringLiteral("op %1 on %2, %3: soft %4 / %5 faults %6, x87 %7 / %8 faults %9")
      .arg(static_cast<int>(op))
      .arg(Bits(a), Bits(b), Bits(soft.value))
      .arg(soft.integer)
      .arg(soft.faults)
      .arg(Bits(native.value))
      .arg(native.integer)
      .arg(native.faults);
}

// The explicit integer bit of the 64-bit significand, set in every normal number.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
SoftExtended X(std::uint16_t signExponent, std::uint64_t significand) {
  return SoftExtended::FromBits(signExponent, significand);
}
// Biased exponent 0x3FFF is 2^0, so kOne is exactly 1. 0x7FFE with an all-ones significand is the
// largest finite value.
const SoftExtended kOne = X(0x3FFF, kTop);
const SoftExtended kLargest = X(0x7FFE, ~std::uint64_t{0});
const SoftExtended kSmallestNormal = X(0x0001, kTop);
const SoftExtended kSmallestSubnormal = X(0x0000, 1);
const SoftExtended kInfinity = X(0x7FFF, kTop);
// An all-ones exponent with the top two significand bits set makes a quiet NaN. kSignallingNan has
// the second bit clear and the sign set.
const SoftExtended kQuietNan = X(0x7FFF, 0xC000000000001234u);
const SoftExtended kSignallingNan = X(0xFFFF, 0x8000000000005678u);

}  // namespace

class SoftExtendedTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    if (!kHasX87) QSKIP("no x87 unit to compare with on this processor");
  }
  void edgeCases_data();
  void edgeCases();
  void randomOperations_data();
  void randomOperations();
  void conversions();
};

void SoftExtendedTest::edgeCases_data() {
  QTest::addColumn<int>("op");
  QTest::addColumn<SoftExtended>("a");
  QTest::addColumn<SoftExtended>("b");
  const auto row = [](const char* name, Op op, SoftExtended a, SoftExtended b = SoftExtended{}) {
    QTest::newRow(name) << static_cast<int>(op) << a << b;
  };
  // Halfway: 1 + 2^-64 lies between 1 and its successor; ties go to the even one.
  row("tie to even, down", Op::Add, kOne, X(0x3FBF, kTop));
  // The last bit is 1 here, so the tie rounds up to the even neighbour kTop | 2.
  row("tie to even, up", Op::Add, X(0x3FFF, kTop | 1), X(0x3FBF, kTop));
  row("just above a tie", Op::Add, kOne, X(0x3FBF, kTop | 1));
  // All ones plus half a step rounds up past the significand. The result becomes 2, with the
  // exponent raised by one.
  row("carry out of the significand", Op::Add, X(0x3FFF, ~std::uint64_t{0}), X(0x3FBF, kTop));
  row("exact cancellation gives +0", Op::Subtract, kOne, kOne);
  row("-0 plus -0", Op::Add, X(0x8000, 0), X(0x8000, 0));
  row("-0 minus +0", Op::Subtract, X(0x8000, 0), X(0x0000, 0));
  row("massive cancellation", Op::Subtract, X(0x3FFF, kTop | 1), kOne);
  // 0x3F00 is 255 below 2^0, far under the last bit of 1, so only the rounding and the inexact
  // fault feel it.
  row("far apart: the small one only rounds", Op::Add, kOne, X(0x3F00, kTop | 5));
  // Subnormal results, rounded where the format's precision runs out.
  row("normal into subnormal", Op::Multiply, kSmallestNormal, X(0x3FFE, 0xC000000000000001u));
  // 0x3FFE with kTop is 0.5; below, 0x3FFF with 0xC000… is 1.5.
  row("half the smallest subnormal rounds to zero", Op::Multiply, kSmallestSubnormal, X(0x3FFE, kTop));
  row("three halves of it round to two", Op::Multiply, kSmallestSubnormal, X(0x3FFF, 0xC000000000000000u));
  // The largest subnormal plus the smallest subnormal gives the smallest normal.
  row("subnormal rounding up into the normals", Op::Add, X(0x0000, ~kTop), X(0x0000, 1));
  row("subnormal divided", Op::Divide, X(0x0000, 0x123456789u), X(0x4005, 0xA000000000000000u));
  row("square root of a subnormal", Op::Sqrt, X(0x0000, 3));
  // Faults.
  row("overflow in a product", Op::Multiply, kLargest, X(0x4000, kTop));
  row("overflow in a sum", Op::Add, kLargest, kLargest);
  // 0x7FBE is 64 below kLargest's exponent, which is half its last step. kLargest's last bit is 1,
  // so the tie rounds up and overflows.
  row("rounding up to overflow", Op::Add, kLargest, X(0x7FBE, kTop));
  row("division by zero", Op::Divide, kOne, X(0x8000, 0));
  row("zero divided by zero", Op::Divide, X(0x0000, 0), X(0x0000, 0));
  row("infinity minus infinity", Op::Subtract, kInfinity, kInfinity);
  row("zero times infinity", Op::Multiply, X(0x8000, 0), kInfinity);
  row("infinity divided by infinity", Op::Divide, kInfinity, X(0xFFFF, kTop));
  row("square root of -1", Op::Sqrt, X(0xBFFF, kTop));
  row("square root of -0", Op::Sqrt, X(0x8000, 0));
  // NaNs: which one an operation gives back, and a signalling one's fault.
  row("quiet NaN plus a number", Op::Add, kOne, kQuietNan);
  row("number minus a NaN", Op::Subtract, kOne, X(0xFFFF, 0xC000000000000001u));
  row("two quiet NaNs", Op::Multiply, kQuietNan, X(0x7FFF, 0xC000000000009999u));
  row("signalling NaN", Op::Divide, kSignallingNan, kOne);
  row("signalling and quiet NaNs", Op::Add, kSignallingNan, kQuietNan);
  row("square root of a NaN", Op::Sqrt, kSignallingNan);
  // To double: ties at 53 bits, the double's subnormals and its overflow.
  row("double tie to even", Op::ToDouble, X(0x3FFF, kTop | 0x400));
  row("double tie up", Op::ToDouble, X(0x3FFF, kTop | 0xC00));
  row("double subnormal", Op::ToDouble, X(0x3BCD, 0xF0F0F0F0F0F0F0F0u));
  // 0x3BCB is 1076 below 2^0, giving 2^-1076. That is under half the smallest double subnormal,
  // 2^-1074.
  row("below half the smallest double", Op::ToDouble, X(0x3BCB, kTop));
  // 0x43FF is 1024 above 2^0, just past the double's range.
  row("double overflow", Op::ToDouble, X(0x43FF, kTop));
  row("rounding up to double overflow", Op::ToDouble, X(0x43FE, ~std::uint64_t{0}));
  row("NaN to double", Op::ToDouble, kQuietNan);
  row("signalling NaN to double", Op::ToDouble, kSignallingNan);
  // To a 64-bit integer, half to even.
  row("2.5 to integer", Op::ToInt64, X(0x4000, 0xA000000000000000u));
  row("-3.5 to integer", Op::ToInt64, X(0xC000, 0xE000000000000000u));
  row("0.5 to integer", Op::ToInt64, X(0x3FFE, kTop));
  row("just above 0.5", Op::ToInt64, X(0x3FFE, kTop | 1));
  // 0x403E with kTop is 2^63. Negated it is INT64_MIN; positive it does not fit.
  row("-2^63 fits", Op::ToInt64, X(0xC03E, kTop));
  row("2^63 does not", Op::ToInt64, X(0x403E, kTop));
  row("NaN to integer", Op::ToInt64, kQuietNan);
  // Comparisons: an order with a NaN is invalid, equality only with a signalling one.
  row("NaN below one", Op::Less, kQuietNan, kOne);
  row("NaN equal to one", Op::Equal, kQuietNan, kOne);
  row("signalling NaN equal to one", Op::Equal, kSignallingNan, kOne);
  row("-0 equals +0", Op::Equal, X(0x8000, 0), X(0x0000, 0));
  row("subnormal below the smallest normal", Op::Less, X(0x0000, ~kTop), kSmallestNormal);
  row("-infinity below the lowest value", Op::Less, X(0xFFFF, kTop), -kLargest);
}

void SoftExtendedTest::edgeCases() {
  QFETCH(int, op);
  QFETCH(SoftExtended, a);
  QFETCH(SoftExtended, b);
  const Outcome soft = RunSoft(static_cast<Op>(op), a, b);
  const Outcome native = RunNative(static_cast<Op>(op), a, b);
  QVERIFY2(Agree(soft, native), qPrintable(Describe(static_cast<Op>(op), a, b, soft, native)));
}

void SoftExtendedTest::randomOperations_data() {
  QTest::addColumn<int>("op");
  QTest::newRow("+") << static_cast<int>(Op::Add);
  QTest::newRow("-") << static_cast<int>(Op::Subtract);
  QTest::newRow("*") << static_cast<int>(Op::Multiply);
  QTest::newRow("/") << static_cast<int>(Op::Divide);
  QTest::newRow("sqrt") << static_cast<int>(Op::Sqrt);
  QTest::newRow("to double") << static_cast<int>(Op::ToDouble);
  QTest::newRow("to integer") << static_cast<int>(Op::ToInt64);
  QTest::newRow("<") << static_cast<int>(Op::Less);
  QTest::newRow("==") << static_cast<int>(Op::Equal);
}

// Two million random operations of each kind.
void SoftExtendedTest::randomOperations() {
  QFETCH(int, op);
  // A fixed seed per operation makes every run repeat the same operands.
  RandomExtended random(0x5EED0000u + static_cast<unsigned>(op));
  constexpr int kCount = 2'000'000;
  int disagreements = 0;
  QString first;
  for (int i = 0; i < kCount; ++i) {
    const SoftExtended a = random.Next();
    const SoftExtended b = random.Near(a);
    const Outcome soft = RunSoft(static_cast<Op>(op), a, b);
    const Outcome native = RunNative(static_cast<Op>(op), a, b);
    // Counting goes on past the first disagreement so the message gives the total, but only the
    // first is described.
    if (!Agree(soft, native) && disagreements++ == 0) first = Describe(static_cast<Op>(op), a, b, soft, native);
  }
  QVERIFY2(disagreements == 0,
           qPrintable(QStringLiteral("%1 disagreements; the first: %2").arg(disagreements).arg(first)));
}

// Loading doubles and integers is exact, as an x87 load is.
void SoftExtendedTest::conversions() {
  std::mt19937_64 random(7);
  for (int i = 0; i < 1'000'000; ++i) {
    // Random 64-bit patterns read as doubles include NaNs and subnormals among the normal values.
    const std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // Faults are cleared before each side's load so the soft and hardware loads are compared fault
    // for fault.
    ClearAllFaults();
    const SoftExtended soft(d);
    const unsigned softFaults = soft_faults::Raised();
    ClearAllFaults();
    volatile double source = d;
    volatile long double native = source;
    QVERIFY2(SameBits(soft, Soft(native)) && softFaults == HardwareFaults(), qPrintable(Bits(soft)));
    // Shifting by a random amount spreads the magnitudes from all 64 bits down to zero, and every
    // other integer is negated.
    const auto integer = static_cast<std::int64_t>(random() >> (random() % 64));
    const std::int64_t signedInteger = i % 2 == 0 ? integer : -integer;
    QVERIFY(SameBits(SoftExtended(signedInteger), Soft(static_cast<long double>(signedInteger))));
    // Converting the unsigned pattern covers values from 0 up to 2^64 − 1.
    QVERIFY(SameBits(SoftExtended(bits), Soft(static_cast<long double>(bits))));
  }
  // INT64_MIN and zero are checked on their own.
  QVERIFY(SameBits(SoftExtended(INT64_MIN), Soft(static_cast<long double>(INT64_MIN))));
  QVERIFY(SameBits(SoftExtended(0), Soft(0.0L)));
}

QTEST_APPLESS_MAIN(SoftExtendedTest)
#include "tst_soft_extended.moc"
