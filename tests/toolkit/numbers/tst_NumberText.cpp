#include "toolkit/numbers/NumberText.h"

#include "DataTable.h"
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
    const DataTable<QString, int, int> row("text", "maximum",
                                           "expected" // -1: refused
    );

    row("zero", "0", 999999, 0);
    row("largest", "999999", 999999, 999999);
    row("three-byte maximum", "16777215", 0xFFFFFF, 0xFFFFFF);
    row("one above the maximum", "16777216", 0xFFFFFF, -1);
    row("leading zeros", "007", 999999, 7);
    row("blanks around", " \t42 ", 999999, 42);
    row("empty", "", 999999, -1);
    row("blanks only", "   ", 999999, -1);
    row("blank inside", "12 3", 999999, -1);
    row("minus sign", "-1", 999999, -1);
    row("plus sign", "+5", 999999, -1);
    row("fraction", "1.5", 999999, -1);
    row("exponent", "1e3", 999999, -1);
    row("hexadecimal", "0x10", 999999, -1);
    row("letters", "abc", 999999, -1);
    row("arabic-indic digits", QString::fromUtf16(u"\u0661\u0662"), 999999, -1);
    row("fullwidth digits", QString::fromUtf16(u"\uFF11"), 999999, -1);
    row("line break", "12\n", 999999, -1);
    row("very long number", QString(400, QLatin1Char('9')), 0xFFFFFF, -1);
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
    const DataTable<QString, double> row("text", "expected");

    row("empty", "", 0.0);
    row("whole", "13", 13.0);
    row("letters behind", "5x", 5.0);
    row("letters behind 19", "19x", 19.0);
    row("fraction", "2.5", 2.5);
    row("point first", ".5", 0.5);
    row("point last", "5.", 5.0);
    row("second point stops", "1.2.3", 1.2);
    row("blanks inside", " 1 2 ", 12.0);
    row("tabs and line feeds", "\t\n7\n1", 71.0);
    row("carriage return stops", "12\r3", 12.0);
    row("minus", "-3", -3.0);
    row("plus", "+4", 4.0);
    row("sign then blank", "- 5", -5.0);
    row("sign alone", "-", 0.0);
    row("two signs", "--5", 0.0);
    row("exponent", "1e1", 10.0);
    row("exponent capital, sign", "1E+1", 10.0);
    row("negative exponent", "25e-1", 2.5);
    row("exponent without digits", "1e", 1.0);
    row("exponent sign without digits", "1e+x", 1.0);
    row("exponent without mantissa", "e5", 0.0);
    row("letters", "abc", 0.0);
    row("hexadecimal is not read", "0x10", 0.0);
    row("arabic-indic digits", QString::fromUtf16(u"\u0661\u0662"), 0.0);
    row("too large", "1e400", Infinity);
    row("too large, negative", "-1e400", -Infinity);
    row("400 nines", QString(400, QLatin1Char('9')), Infinity);
    row("too small", "1e-400", 0.0);
}

void TestNumberText::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(::leadingNumber(text), expected);
}

void TestNumberText::wholeDecimalNumber_data() {
    const DataTable<QString, double> row("text", "expected");

    row("whole", "12", 12.0);
    row("fraction, blanks around", " 2.5 ", 2.5);
    row("blank inside", "1 2", 12.0);
    row("line feeds around", "\n3\n", 3.0);
    row("negative", "-7", -7.0);
    row("exponent", "1e2", 100.0);
    row("letters behind", "5x", NoNumber);
    row("letters behind 19", "19x", NoNumber);
    row("empty", "", NoNumber);
    row("blanks only", "  ", NoNumber);
    row("sign alone", "-", NoNumber);
    row("point alone", ".", NoNumber);
    row("exponent without digits", "1e", NoNumber);
    row("carriage return", "1\r", NoNumber);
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
    const DataTable<double, double> row("value", "expected");

    row("0.5", 0.5, 0.0);
    row("1.5", 1.5, 2.0);
    row("2.5", 2.5, 2.0);
    row("3.5", 3.5, 4.0);
    row("-1.5", -1.5, -2.0);
    row("-2.5", -2.5, -2.0);
    row("below half", 2.4999, 2.0);
    row("above half", 2.5001, 3.0);
    row("whole", 131.0, 131.0);
    row("huge", 1e300, 1e300);
}

void TestNumberText::roundHalfEven() {
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(::roundHalfEven(value), expected);
}

void TestNumberText::roundedWithin_data() {
    const DataTable<double, int> row("value",
                                     "expected" // -1: outside
    );

    row("half to even below", 2.5, 2);
    row("top", 12.0, 12);
    row("half rounds into range", 12.5, 12);
    row("rounds above", 12.6, -1);
    row("half rounds out of range", 0.5, -1);
    row("rounds into range from below", 0.6, 1);
    row("infinity", Infinity, -1);
    row("minus infinity", -Infinity, -1);
    row("not a number", NoNumber, -1);
}

void TestNumberText::roundedWithin() {
    QFETCH(double, value);
    QFETCH(int, expected);
    const std::optional<int> rounded = ::roundedWithin(value, 1, 12);
    QCOMPARE(rounded.value_or(-1), expected);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_NumberText.moc"
