#include "toolkit/NumberText.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NoNumber = std::numeric_limits<double>::quiet_NaN(); // a row's "nothing"
} // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void wholeNumber_data();
    void wholeNumber();
    void wholeNumberSaturates();
    void leadingNumber_data();
    void leadingNumber();
    void wholeDecimalNumber_data();
    void wholeDecimalNumber();
    void roundHalfEven_data();
    void roundHalfEven();
    void roundedWithin_data();
    void roundedWithin();
};

void TestNumberText::wholeNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("expected"); // -1: refused

    QTest::newRow("zero") << "0" << 999999 << 0;
    QTest::newRow("largest") << "999999" << 999999 << 999999;
    QTest::newRow("three-byte maximum") << "16777215" << 0xFFFFFF << 0xFFFFFF;
    QTest::newRow("one above the maximum") << "16777216" << 0xFFFFFF << -1;
    QTest::newRow("leading zeros") << "007" << 999999 << 7;
    QTest::newRow("blanks around") << " \t42 " << 999999 << 42;
    QTest::newRow("empty") << "" << 999999 << -1;
    QTest::newRow("blanks only") << "   " << 999999 << -1;
    QTest::newRow("blank inside") << "12 3" << 999999 << -1;
    QTest::newRow("minus sign") << "-1" << 999999 << -1;
    QTest::newRow("plus sign") << "+5" << 999999 << -1;
    QTest::newRow("fraction") << "1.5" << 999999 << -1;
    QTest::newRow("exponent") << "1e3" << 999999 << -1;
    QTest::newRow("hexadecimal") << "0x10" << 999999 << -1;
    QTest::newRow("letters") << "abc" << 999999 << -1;
    QTest::newRow("arabic-indic digits") << QString::fromUtf16(u"\u0661\u0662") << 999999 << -1;
    QTest::newRow("fullwidth digits") << QString::fromUtf16(u"\uFF11") << 999999 << -1;
    QTest::newRow("line break") << "12\n" << 999999 << -1;
    QTest::newRow("very long number") << QString(400, QLatin1Char('9')) << 0xFFFFFF << -1;
}

void TestNumberText::wholeNumber() {
    QFETCH(QString, text);
    QFETCH(int, maximum);
    QFETCH(int, expected);
    const std::optional<std::uint32_t> parsed =
        parseWholeNumber(text, static_cast<std::uint32_t>(maximum));
    if (expected < 0) {
        QVERIFY(!parsed.has_value());
    } else {
        QVERIFY(parsed.has_value());
        QCOMPARE(*parsed, static_cast<std::uint32_t>(expected));
    }
}

void TestNumberText::wholeNumberSaturates() {
    QCOMPARE(readWholeNumber(u"18446744073709551615"), std::optional<std::uint64_t>(UINT64_MAX));
    QCOMPARE(readWholeNumber(QString(60, QLatin1Char('9'))),
             std::optional<std::uint64_t>(UINT64_MAX));
    QCOMPARE(readWholeNumber(u"0000000000000000000000042"), std::optional<std::uint64_t>(42));
}

void TestNumberText::leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("whole") << "13" << 13.0;
    QTest::newRow("letters behind") << "5x" << 5.0;
    QTest::newRow("letters behind 19") << "19x" << 19.0;
    QTest::newRow("fraction") << "2.5" << 2.5;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point last") << "5." << 5.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("blanks inside") << " 1 2 " << 12.0;
    QTest::newRow("tabs and line feeds") << "\t\n7\n1" << 71.0;
    QTest::newRow("carriage return stops") << "12\r3" << 12.0;
    QTest::newRow("minus") << "-3" << -3.0;
    QTest::newRow("plus") << "+4" << 4.0;
    QTest::newRow("sign then blank") << "- 5" << -5.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("two signs") << "--5" << 0.0;
    QTest::newRow("exponent") << "1e1" << 10.0;
    QTest::newRow("exponent capital, sign") << "1E+1" << 10.0;
    QTest::newRow("negative exponent") << "25e-1" << 2.5;
    QTest::newRow("exponent without digits") << "1e" << 1.0;
    QTest::newRow("exponent sign without digits") << "1e+x" << 1.0;
    QTest::newRow("exponent without mantissa") << "e5" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("hexadecimal is not read") << "0x10" << 0.0;
    QTest::newRow("arabic-indic digits") << QString::fromUtf16(u"\u0661\u0662") << 0.0;
    QTest::newRow("too large") << "1e400" << Infinity;
    QTest::newRow("too large, negative") << "-1e400" << -Infinity;
    QTest::newRow("400 nines") << QString(400, QLatin1Char('9')) << Infinity;
    QTest::newRow("too small") << "1e-400" << 0.0;
}

void TestNumberText::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(::leadingNumber(text), expected);
}

void TestNumberText::wholeDecimalNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("whole") << "12" << 12.0;
    QTest::newRow("fraction, blanks around") << " 2.5 " << 2.5;
    QTest::newRow("blank inside") << "1 2" << 12.0;
    QTest::newRow("line feeds around") << "\n3\n" << 3.0;
    QTest::newRow("negative") << "-7" << -7.0;
    QTest::newRow("exponent") << "1e2" << 100.0;
    QTest::newRow("letters behind") << "5x" << NoNumber;
    QTest::newRow("letters behind 19") << "19x" << NoNumber;
    QTest::newRow("empty") << "" << NoNumber;
    QTest::newRow("blanks only") << "  " << NoNumber;
    QTest::newRow("sign alone") << "-" << NoNumber;
    QTest::newRow("point alone") << "." << NoNumber;
    QTest::newRow("exponent without digits") << "1e" << NoNumber;
    QTest::newRow("carriage return") << "1\r" << NoNumber;
}

void TestNumberText::wholeDecimalNumber() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    const std::optional<double> parsed = ::wholeDecimalNumber(text);
    if (std::isnan(expected)) {
        QVERIFY(!parsed.has_value());
    } else {
        QVERIFY(parsed.has_value());
        QCOMPARE(*parsed, expected);
    }
}

void TestNumberText::roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("3.5") << 3.5 << 4.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("below half") << 2.4999 << 2.0;
    QTest::newRow("above half") << 2.5001 << 3.0;
    QTest::newRow("whole") << 131.0 << 131.0;
    QTest::newRow("huge") << 1e300 << 1e300;
}

void TestNumberText::roundHalfEven() {
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(::roundHalfEven(value), expected);
}

void TestNumberText::roundedWithin_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected"); // -1: outside

    QTest::newRow("half to even below") << 2.5 << 2;
    QTest::newRow("top") << 12.0 << 12;
    QTest::newRow("half rounds into range") << 12.5 << 12;
    QTest::newRow("rounds above") << 12.6 << -1;
    QTest::newRow("half rounds out of range") << 0.5 << -1;
    QTest::newRow("rounds into range from below") << 0.6 << 1;
    QTest::newRow("infinity") << Infinity << -1;
    QTest::newRow("minus infinity") << -Infinity << -1;
    QTest::newRow("not a number") << NoNumber << -1;
}

void TestNumberText::roundedWithin() {
    QFETCH(double, value);
    QFETCH(int, expected);
    const std::optional<int> rounded = ::roundedWithin(value, 1, 12);
    QCOMPARE(rounded.value_or(-1), expected);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_NumberText.moc"
