// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>
#include <climits>
#include <cmath>
#include <random>

#include "test_strings.h"
#include "ui/main_window/decimal_expansion.h"
#include "ui/main_window/error_text.h"
#include "ui/main_window/number_text.h"

using namespace ormelage;
using ormelage::testing::Exact;
using ormelage::testing::Q;

// Each private slot runs as one test case, and a slot ending in _data supplies the rows for the
// slot of the same name, which reads them with QFETCH.
class NumberTextTest : public QObject {
  Q_OBJECT

 private slots:
  void expansionMatchesTheExactConversion_data();
  void expansionMatchesTheExactConversion();
  void formatFixed_data();
  void formatFixed();
  void formatShortest_data();
  void formatShortest();
  void formatInteger();
  void parseDecimal_data();
  void parseDecimal();
  void parseDecimalRejects_data();
  void parseDecimalRejects();
  void parseInteger_data();
  void parseInteger();
  void parseIntegerRejects_data();
  void parseIntegerRejects();
  void openingTextsReadBackExactly();
  void errorBoxText_data();
  void errorBoxText();
};

void NumberTextTest::expansionMatchesTheExactConversion_data() {
  QTest::addColumn<int>("lowestExponent");
  QTest::addColumn<int>("highestExponent");
  QTest::newRow("the values shown") << -70 << 70;
  // The mantissa lies between 2^63 and 2^64, so ldexp(mantissa, e - 64) lies between 2^(e-1) and
  // 2^e. This row therefore spreads values over exponents from about -16400 to 16380, while the
  // first row stays within -70 to 70.
  QTest::newRow("the whole range") << -16400 << 16380;
}

void NumberTextTest::expansionMatchesTheExactConversion() {
  QFETCH(int, lowestExponent);
  QFETCH(int, highestExponent);
  // Random mantissas and exponents, plus values whose 19th digit is an exact 5 (ties).
  std::mt19937_64 random(20261215);
  // The seed is fixed, so each run draws the same 200000 values and a failure can be repeated.
  std::uniform_int_distribution<int> exponent(lowestExponent, highestExponent);
  // The large integers and the last fraction put an exact 5 in the 19th significant digit, so both
  // expansions must settle the same tie. The other entries are plain openings and small values.
  std::vector<long double> values{0.5L,
                                  1.0L,
                                  3.95L,
                                  1e-18L,
                                  0.3L,
                                  1234567890123456785.0L,
                                  1234567890123456775.0L,
                                  9999999999999999995.0L,
                                  18446744073709551615.0L,
                                  0.1234567890123456785L};
  for (int i = 0; i < 200000; ++i) {
    // Setting the top bit keeps every random mantissa at 64 significant bits, so the exponent
    // alone decides the size of the value.
    const auto mantissa = static_cast<long double>(random() | (1ull << 63));
    // Odd i gives a negative value, so the sign handling of both expansions is checked on half of
    // the values.
    values.push_back(std::ldexp(mantissa, exponent(random) - 64) * (i % 2 ? -1 : 1));
  }
  for (const long double value : values) {
    const DecimalExpansion fast = ExpandDecimal(value);
    const DecimalExpansion exact = ExpandDecimalSlowly(value);
    // Digits, exponent and sign must all match, and the message prints both expansions next to the
    // value itself.
    QVERIFY2(fast.digits == exact.digits && fast.exponent == exact.exponent && fast.negative == exact.negative,
             qPrintable(Exact(value) + ": " + Q(fast.digits) + " E" + QString::number(fast.exponent) +
                        " != " + Q(exact.digits) + " E" + QString::number(exact.exponent)));
  }
}

// Columns are value, precision (significant digits), decimals (places after the comma) and the
// expected text, which uses a comma as the decimal mark.
void NumberTextTest::formatFixed_data() {
  QTest::addColumn<long double>("value");
  QTest::addColumn<int>("precision");
  QTest::addColumn<int>("decimals");
  QTest::addColumn<QString>("expected");
  // Rounding is half away from zero on the decimal digits.
  QTest::newRow("12.5 rounds up") << 12.5L << 5 << 0 << "13";
  QTest::newRow("2.5 rounds up, not to even") << 2.5L << 5 << 0 << "3";
  // -0.4 rounds to zero, and a zero result is written without a sign.
  QTest::newRow("-0.4 shows no minus sign") << -0.4L << 5 << 0 << "0";
  QTest::newRow("-0.5 rounds away from zero") << -0.5L << 5 << 0 << "-1";
  QTest::newRow("0.05 to one decimal") << 0.05L << 5 << 1 << "0,1";
  QTest::newRow("carry through nines") << 99.96L << 5 << 1 << "100,0";
  // Precision 3 keeps 12,3, and the decimals then pad it to 12,30.
  QTest::newRow("three significant digits then zeros") << 12.345L << 3 << 2 << "12,30";
  QTest::newRow("general form") << 2.5e5L << 5 << 0 << "2,5E5";
  // 99999.5 rounds to 100000, which needs six integer digits when the precision is 5, so the
  // general form is used.
  QTest::newRow("99999.5 carries into the general form") << 99999.5L << 5 << 0 << "1E5";
  QTest::newRow("one hundred thousand") << 100000.0L << 5 << 0 << "1E5";
  QTest::newRow("99999.4 stays fixed") << 99999.4L << 5 << 0 << "99999";
  // The general form still keeps 5 significant digits: 1,23457 is cut to 1,2346.
  QTest::newRow("general form keeps its precision") << 123456.7L << 5 << 0 << "1,2346E5";
  // With 2 decimals the exponent is written with two digits, as E07.
  QTest::newRow("general form exponent padded to the decimals") << 1.5e7L << 5 << 2 << "1,5E07";
  QTest::newRow("negative general form") << -99999.5L << 5 << 0 << "-1E5";
  QTest::newRow("zero") << 0.0L << 5 << 0 << "0";
  QTest::newRow("negative zero") << -0.0L << 5 << 0 << "0";
  QTest::newRow("zero with decimals") << 0.0L << 3 << 2 << "0,00";
  QTest::newRow("opening 3,95") << 3.95L << 3 << 2 << "3,95";
  QTest::newRow("opening 4,00") << 4.0L << 3 << 2 << "4,00";
  QTest::newRow("opening 0,05") << 0.05L << 3 << 2 << "0,05";
  QTest::newRow("negative opening") << -3.95L << 3 << 2 << "-3,95";
  QTest::newRow("small negative rounds to unsigned zero") << -0.004L << 5 << 2 << "0,00";
  QTest::newRow("far below the last decimal") << 1e-20L << 5 << 2 << "0,00";
  QTest::newRow("pump flow") << 439.54L << 5 << 0 << "440";
  QTest::newRow("circuit flow") << 171.14L << 5 << 0 << "171";
  QTest::newRow("percentage") << 49.6L << 5 << 0 << "50";
  QTest::newRow("room temperature half") << 19.25L << 5 << 1 << "19,3";
  QTest::newRow("pump head") << 88.99L << 5 << 0 << "89";
  QTest::newRow("pump power") << 10.9L << 5 << 0 << "11";
  // Precision is clamped to the range 2 to 18, so 1 behaves as 2 and 1,23456789 becomes 1,2 padded
  // to five decimals.
  QTest::newRow("precision below 2 counts as 2") << 1.23456789L << 1 << 5 << "1,20000";
  QTest::newRow("precision above 18 counts as 18") << 1.0L / 3.0L << 30 << 18 << "0,333333333333333333";
  // The 18-digit expansion comes first: 9.995L lies a hair below 9.995 but has the 18
  // digits 9.99500000000000000, which the cut then rounds up.
  QTest::newRow("eighteen digits before the cut") << 9.995L << 3 << 2 << "10,00";
  // NaN and infinity skip the digits and come out as NAN and a signed INF.
  QTest::newRow("not a number") << static_cast<long double>(NAN) << 5 << 0 << "NAN";
  QTest::newRow("infinity") << -static_cast<long double>(INFINITY) << 5 << 0 << "-INF";
}

void NumberTextTest::formatFixed() {
  QFETCH(long double, value);
  QFETCH(int, precision);
  QFETCH(int, decimals);
  QFETCH(QString, expected);
  QCOMPARE(Q(FormatFixed(value, precision, decimals)), expected);
}

// Shortest form uses up to 15 significant digits. Plain digits are kept from 1E-4 up to below
// 1E15, and the general form with E is used outside that range.
void NumberTextTest::formatShortest_data() {
  QTest::addColumn<long double>("value");
  QTest::addColumn<QString>("expected");
  QTest::newRow("50") << 50.0L << "50";
  QTest::newRow("12.5") << 12.5L << "12,5";
  QTest::newRow("zero") << 0.0L << "0";
  QTest::newRow("negative zero") << -0.0L << "0";
  QTest::newRow("-0.5") << -0.5L << "-0,5";
  QTest::newRow("-20") << -20.0L << "-20";
  QTest::newRow("1E-4 in plain digits") << 1e-4L << "0,0001";
  QTest::newRow("2E-5 in general form") << 2e-5L << "2E-5";
  QTest::newRow("fifteen significant digits") << 100.0L / 3.0L << "33,3333333333333";
  QTest::newRow("1E15 in general form") << 1e15L << "1E15";
  QTest::newRow("1E14 in plain digits") << 1e14L << "100000000000000";
  QTest::newRow("1E20") << 1e20L << "1E20";
  QTest::newRow("general form with digits") << 123456789012345678.0L << "1,23456789012346E17";
  // A desired flow of 33,3 l/h is stored as a double of 0.333 flow units; shown again it is
  // the 33,3 that was typed.
  QTest::newRow("desired flow through a double") << static_cast<double>(33.3L / 100.0L) * 100.0L << "33,3";
}

void NumberTextTest::formatShortest() {
  QFETCH(long double, value);
  QFETCH(QString, expected);
  QCOMPARE(Q(FormatShortest(value)), expected);
}

// INT_MIN is checked because its magnitude does not fit in an int, so its text must not come from
// negating the value.
void NumberTextTest::formatInteger() {
  QCOMPARE(Q(FormatInteger(0)), QString("0"));
  QCOMPARE(Q(FormatInteger(12)), QString("12"));
  QCOMPARE(Q(FormatInteger(-5)), QString("-5"));
  QCOMPARE(Q(FormatInteger(INT_MAX)), QString("2147483647"));
  QCOMPARE(Q(FormatInteger(INT_MIN)), QString("-2147483648"));
}

// The accepted forms are surrounding spaces, a comma with digits on either side or none, and E or
// e followed by an optional sign and optional digits.
void NumberTextTest::parseDecimal_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<long double>("expected");
  QTest::newRow("spaces around") << " 12,5 " << 12.5L;
  QTest::newRow("lone comma") << "," << 0.0L;
  QTest::newRow("comma without fraction") << "5," << 5.0L;
  QTest::newRow("fraction without integer") << ",5" << 0.5L;
  QTest::newRow("exponent") << "1,5E2" << 150.0L;
  QTest::newRow("small e") << "1e3" << 1000.0L;
  QTest::newRow("negative exponent") << "2E-5" << 2e-5L;
  QTest::newRow("exponent without digits") << "1E" << 1.0L;
  QTest::newRow("exponent sign without digits") << "1E+" << 1.0L;
  QTest::newRow("opening") << "4,00" << 4.0L;
  QTest::newRow("correctly rounded") << "3,47" << 3.47L;
  QTest::newRow("one tenth") << "0,1" << 0.1L;
  QTest::newRow("plus sign") << "+50" << 50.0L;
  QTest::newRow("negative") << "-20" << -20.0L;
  // 1E600 is above the double range but is still read as a long double.
  QTest::newRow("beyond double range") << "1E600" << 1e600L;
  // Leading zeros in the exponent are accepted, so ten exponent digits still read as 4.
  QTest::newRow("exponent stops at 500 but the text is whole") << "1E0000000004" << 1e4L;
  // An exponent too small for a long double gives zero, not an error.
  QTest::newRow("underflow is silent") << "1E-4999" << 0.0L;
  // More digits than a long double holds must round to the same value as the literal written with
  // those digits.
  QTest::newRow("long digit string") << "0,33333333333333333333333333333333333"
                                     << 0.33333333333333333333333333333333333L;
}

void NumberTextTest::parseDecimal() {
  QFETCH(QString, text);
  QFETCH(long double, expected);
  const long double value = ParseDecimal(text.toStdString());
  QVERIFY2(value == expected, qPrintable(Exact(value) + " != " + Exact(expected)));
}

// Each text here must throw ConversionError instead of returning a value.
void NumberTextTest::parseDecimalRejects_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("empty") << "";
  QTest::newRow("spaces only") << "   ";
  QTest::newRow("lone minus") << "-";
  QTest::newRow("full stop") << "12.5";
  QTest::newRow("space inside") << "1 000";
  QTest::newRow("letters") << "abc";
  QTest::newRow("sign inside") << "5-0";
  QTest::newRow("two commas") << "1,2,3";
  QTest::newRow("exponent alone") << "E5";
  QTest::newRow("trailing garbage") << "1,5E2x";
  // Only the space character is skipped, so a tab makes the text invalid.
  QTest::newRow("tab is not a space") << "\t1";
  // Overflow is rejected: 1E5000 and 1E4933 throw, while 1E-4999 reads as zero.
  QTest::newRow("exponent digits past 500") << "1E5000";
  QTest::newRow("beyond the extended range") << "1E4933";
}

void NumberTextTest::parseDecimalRejects() {
  QFETCH(QString, text);
  try {
    ParseDecimal(text.toStdString());
    QFAIL("accepted");
  } catch (const ConversionError& error) {
    // The message quotes the rejected text unchanged, spaces included, between apostrophes.
    QCOMPARE(QString::fromUtf8(error.what()), "'" + text + "' n'est pas une valeur en virgule flottante correcte");
  }
}

// Hex is accepted after $, x, X, 0x or 0X, and a sign may come before the prefix. Leading spaces
// are skipped, but trailing ones are not.
void NumberTextTest::parseInteger_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("expected");
  QTest::newRow("plain") << "100" << 100;
  QTest::newRow("zero") << "0" << 0;
  QTest::newRow("leading zeros") << "007" << 7;
  QTest::newRow("leading spaces") << "  12" << 12;
  QTest::newRow("plus") << "+7" << 7;
  QTest::newRow("minus") << "-7" << -7;
  QTest::newRow("largest") << "2147483647" << INT_MAX;
  QTest::newRow("smallest") << "-2147483648" << INT_MIN;
  QTest::newRow("dollar hex") << "$1F" << 31;
  QTest::newRow("x hex") << "x1f" << 31;
  QTest::newRow("X hex") << "X10" << 16;
  QTest::newRow("0x hex") << "0x10" << 16;
  QTest::newRow("0X hex") << "0X10" << 16;
  QTest::newRow("negative hex") << "-$10" << -16;
  // Hex digits fill all 32 bits, so $FFFFFFFF reads as -1 in two's complement. Decimal text, by
  // contrast, must stay within INT_MIN..INT_MAX.
  QTest::newRow("hex uses all 32 bits") << "$FFFFFFFF" << -1;
}

void NumberTextTest::parseInteger() {
  QFETCH(QString, text);
  QFETCH(int, expected);
  QCOMPARE(ParseInteger(text.toStdString()), expected);
}

void NumberTextTest::parseIntegerRejects_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("empty") << "";
  QTest::newRow("space only") << " ";
  QTest::newRow("trailing space") << "12 ";
  QTest::newRow("decimal comma") << "1,5";
  QTest::newRow("above the range") << "2147483648";
  QTest::newRow("below the range") << "-2147483649";
  // Nine hex digits need more than 32 bits and are rejected, even though eight F digits are
  // accepted.
  QTest::newRow("hex above 32 bits") << "$100000000";
  QTest::newRow("dollar alone") << "$";
  QTest::newRow("0x alone") << "0x";
  QTest::newRow("letters") << "abc";
  QTest::newRow("lone minus") << "-";
  QTest::newRow("exponent") << "1e3";
  QTest::newRow("bad hex digit") << "0xg";
}

void NumberTextTest::parseIntegerRejects() {
  QFETCH(QString, text);
  try {
    ParseInteger(text.toStdString());
    QFAIL("accepted");
  } catch (const ConversionError& error) {
    QCOMPARE(QString::fromUtf8(error.what()), "'" + text + "' n'est pas une valeur entière correcte");
  }
}

void NumberTextTest::openingTextsReadBackExactly() {
  // Every opening the spinners or the correction can write reads back as the value shown.
  for (int hundredths = 0; hundredths <= 667; ++hundredths) {
    const long double shown = hundredths / 100.0L;
    // Precision 9 is high enough that the text has exactly two decimals, for example 6,67.
    const std::string text = FormatFixed(shown, 9, 2);
    // The text must read back as the very same long double as hundredths / 100, not merely a close
    // value.
    QVERIFY2(ParseDecimal(text) == shown, text.c_str());
    // Up to 4,00, a precision of 3 must give the same text as precision 9.
    if (hundredths <= 400) QCOMPARE(Q(FormatFixed(shown, 3, 2)), Q(text));
  }
}

// A full stop is added after a message that ends in a letter, accented letter, digit or slash.
// Messages ending in a closing parenthesis, exclamation mark, full stop or minus are left as they
// are, and an empty message stays empty.
void NumberTextTest::errorBoxText_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");
  QTest::newRow("empty stays empty") << ""
                                     << "";
  QTest::newRow("letter") << "Division par zéro en virgule flottante"
                          << "Division par zéro en virgule flottante.";
  QTest::newRow("accented letter") << "réseau é"
                                   << "réseau é.";
  QTest::newRow("digit") << "valeur 5"
                         << "valeur 5.";
  QTest::newRow("slash comes after the stop") << "l/"
                                              << "l/.";
  QTest::newRow("closing parenthesis") << "fin)"
                                       << "fin)";
  QTest::newRow("exclamation mark") << "fin!"
                                    << "fin!";
  QTest::newRow("full stop") << "fin."
                             << "fin.";
  QTest::newRow("minus comes before the stop") << "fin-"
                                               << "fin-";
}

void NumberTextTest::errorBoxText() {
  QFETCH(QString, message);
  QFETCH(QString, shown);
  // toStdString gives UTF-8, so the accented row checks that a letter spread over several bytes
  // still counts as a letter.
  QCOMPARE(Q(ErrorBoxText(message.toStdString())), shown);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(NumberTextTest)
#include "tst_number_text.moc"
