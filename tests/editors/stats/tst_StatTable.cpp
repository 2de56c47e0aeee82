// The general stats window's rules, without the window: what Set does with a text for each
// kind of statistic.
#include "DataTable.h"
#include "editors/stats/StatTable.h"

#include <QTest>

#include <algorithm>

using namespace SaveLayout;

namespace {

// Callers pass a caption that StatRows holds; the result of the search is used directly.
const StatRow& rowNamed(const char* caption) {
    return *std::ranges::find_if(
        StatRows, [&](const StatRow& row) { return QLatin1String(row.caption) == caption; });
}

const QString Digits =
    QStringLiteral("Type the value in digits only (0 to 9), without signs, points or letters.");

} // namespace

class TestStatTable : public QObject {
    Q_OBJECT

private slots:
    void verdict_data();
    void verdict();
    void everyStatisticHasItsOwnField();
};

// Each row gives what judgeStat returns for one text: its message, that message's own title, and
// the bytes written for member index 0.
void TestStatTable::verdict_data() {
    const DataTable<QString, QString, QString, QString, QList<int>> row(
        "statistic", "text",
        "message", // empty: none
        "title",   // empty: the program's
        "bytes"    // written at the field, member 1; empty: nothing
    );

    const QString limit999 = QStringLiteral("Hp/Mp Values are limited to 999");
    const QString limit255 = QStringLiteral("Attribute Values are limited to 255");
    const QString risk = QStringLiteral("Stat higher than 32; Use at your own risk");
    const QString levels = QStringLiteral("Level values are 1-99");
    const QString stats = QStringLiteral("General Stats");
    row("points, empty: nothing at all", "Max HP", "", {}, {}, {});
    row("points, 999", "Max HP", "999", {}, {}, {0xE7, 0x03});
    row("points, 0", "Current MP", "0", {}, {}, {0, 0});
    // Only the HP/MP limit has its own title. An empty HP/MP text gives neither a message nor a
    // change, unlike an empty attribute or level.
    row("points, four digits", "Current HP", "1000", limit999, stats, {});
    row("points, a letter", "Max MP", "9a", Digits, {}, {});
    row("attribute, empty", "Strength", "", limit255, {}, {});
    row("attribute, 32: no warning", "Luck", "32", {}, {}, {32});
    row("attribute, 33: warned, then written", "Spirit", "33", risk, {}, {33});
    row("attribute, 255", "Agility", "255", risk, {}, {255});
    row("attribute, 256", "Vitality", "256", limit255, {}, {});
    row("attribute, a sign", "Intelligence", "-1", Digits, {}, {});
    // The level is kept minus one, so a typed 1 writes 0.
    row("level, 1 is stored as 0", "Level", "1", {}, {}, {0});
    row("level, 99", "Level", "99", {}, {}, {98});
    row("level, 0", "Level", "0", levels, {}, {});
    row("level, 100", "Level", "100", levels, {}, {});
    row("level, empty", "Level", "", levels, {}, {});
}

void TestStatTable::verdict() {
    QFETCH(QString, statistic);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QList<int>, bytes);
    const StatRow& row = rowNamed(statistic.toLatin1().constData());

    // Called with only the row and the text, so the verdict is checked without any window or file.
    const StatVerdict verdict = judgeStat(row, text);

    QCOMPARE(verdict.message ? verdict.message->text : QString(), message);
    // A message without its own title compares as empty, which stands for the program's title.
    QCOMPARE(verdict.message ? verdict.message->title.value_or(QString()) : QString(), title);
    QList<int> offsets;
    QList<int> values;
    for (const BytePatch& patch :
         verdict.change ? verdict.change->patchesFor(0) : std::vector<BytePatch>{}) {
        offsets << patch.offset;
        values << patch.value;
    }
    QCOMPARE(values, bytes);
    QList<int> expectedOffsets;
    for (int i = 0; i < bytes.size(); ++i) {
        // Patches must cover consecutive offsets from the field's start, low byte first: 999 at
        // Max HP gives E7 and then 03.
        expectedOffsets << row.field.offset + i;
    }
    QCOMPARE(offsets, expectedOffsets);
}

// Eleven options, eleven fields: a row copied without its field would write another's.
void TestStatTable::everyStatisticHasItsOwnField() {
    QSet<int> fields;
    QSet<QString> controls;
    // Sets drop duplicates, so their sizes equal the row count only if every field offset and
    // every control name is distinct.
    for (const StatRow& row : StatRows) {
        fields.insert(row.field.offset);
        controls.insert(QLatin1String(row.control));
    }
    QCOMPARE(fields.size(), int(StatRows.size()));
    QCOMPARE(controls.size(), int(StatRows.size()));
}

QTEST_GUILESS_MAIN(TestStatTable)
#include "tst_StatTable.moc"
