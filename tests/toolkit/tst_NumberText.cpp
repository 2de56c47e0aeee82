#include "toolkit/NumberText.h"

#include <QTest>

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void wholeNumber_data();
    void wholeNumber();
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

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_NumberText.moc"
