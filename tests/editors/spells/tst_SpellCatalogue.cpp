/*
 * Checks the spell catalogue two ways: lookUpSpell against SpellLookupTable, and the fixed
 * SpellIdListText against that same table. The look-up tests feed names through a data table and
 * work out the expected outcome from the id and the special flag. The list tests split the text
 * with listLines and compare each "id/name" line with the table entry for that id. Table and list
 * agree except for a known set of identifiers, which the last test names and checks in both
 * directions.
 */
#include "DataTable.h"
#include "ScriptedDialogs.h"
#include "editors/spells/SpellCatalogue.h"

#include <QSet>
#include <QTest>

namespace {

// Splits only at CR LF pairs. Because the text ends with one, the split leaves an empty last
// element, so 133 line ends give 133 lines.
QStringList listLines() {
    QStringList lines = QString::fromLatin1(SpellIdListText).split(QStringLiteral("\r\n"));
    lines.removeLast(); // behind the final line end
    return lines;
}

} // namespace

class TestSpellCatalogue : public QObject {
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void everyEntryFindsItself();
    void listText();
    void listLinesNameTheTableNames_data();
    void listLinesNameTheTableNames();
};

void TestSpellCatalogue::lookup_data() {
    const DataTable<QString, int, bool> row("name", "id",
                                            "special" // the special entry's message is shown
    );

    // A name typed as it stands, and the spell it finds (-1: none).
    const auto typed = [&row](const char* name, int id) { row(name, name, id, false); };
    typed("Fireball", 19);
    // Letter case is ignored, so "fireball" and "FIREBALL" both find 19. Blanks are not trimmed,
    // though, and a prefix such as "Fire" finds nothing.
    typed("fireball", 19);
    typed("FIREBALL", 19);
    typed(" Fireball", -1);
    typed("Fireball ", -1);
    typed("Fire", -1);
    // Only the table's own spelling matches: "Luncatic" finds 37 while the list's "Lunatic" does
    // not. Likewise "Fire Saber" is a line of the list but finds nothing.
    typed("Luncatic", 37);
    typed("Lunatic", -1);
    typed("Ice Saber", 18);
    typed("Ice\\Water Saber", -1);
    typed("Cutter Missile", 127);
    typed("Cutter Missle", -1);
    typed("Detect", 49);
    typed("Detect (Dummied)", -1);
    typed("Call Flammie", 232);
    // The table has two names for 232, so the short one finds it too; the list's "(SBD)" form does
    // not.
    typed("flammie", 232);
    typed("Call Flammie (SBD)", -1);
    typed("Black Rain", 142);
    typed("Grenade Bomb", 131);
    typed("10 T", 108);
    typed("3 Step Cut", 80);
    typed("Earthquake", 2);
    typed("Pressure point", 79);
    typed("Fire Saber", -1);
    typed("", -1);
    // The special entry, in any letter case, gives id 0 with the SpecialEntry outcome rather than
    // Found.
    row("Shit", "Shit", 0, true);
    row("SHIT", "SHIT", 0, true);
    row("shit", "shit", 0, true);
}

void TestSpellCatalogue::lookup() {
    QFETCH(QString, name);
    QFETCH(int, id);
    QFETCH(bool, special);
    // Kept aside to show that looking a name up leaves the caller's text as it was.
    const QString typed = name;
    const SpellLookup found = lookUpSpell(name);
    QCOMPARE(found.id, static_cast<std::int16_t>(id));
    QCOMPARE(name, typed);
    // The special flag wins over the id. Otherwise a negative id means NotFound (e.g. "Fire", -1)
    // and any other id means Found (e.g. "Fireball", 19).
    const SpellLookup::Outcome expected = special  ? SpellLookup::Outcome::SpecialEntry
                                          : id < 0 ? SpellLookup::Outcome::NotFound
                                                   : SpellLookup::Outcome::Found;
    QCOMPARE(found.outcome, expected);
}

// The table's shape: 1 to 131 in order, the two names of 232, 142, the special entry; no two
// names the same when letter case is ignored, so each finds its own entry.
void TestSpellCatalogue::everyEntryFindsItself() {
    QList<int> ids;
    QSet<QString> folded;
    int special = 0;
    for (const SpellEntry& entry : SpellLookupTable) {
        ids << entry.id;
        const QString name = QString::fromLatin1(entry.name);
        // Case folding catches two names that differ only in letter case, which a case-insensitive
        // look-up could not tell apart.
        QVERIFY2(!folded.contains(name.toCaseFolded()), entry.name);
        folded.insert(name.toCaseFolded());
        const SpellLookup found = lookUpSpell(name.toLower());
        QCOMPARE(found.id, entry.id);
        special += found.outcome == SpellLookup::Outcome::SpecialEntry;
    }
    QList<int> expected;
    for (int id = 1; id <= 131; ++id) {
        expected << id;
    }
    // 131 + 2 + 1 + 1 gives 135 entries, and exactly one of them must come back as SpecialEntry.
    expected << 232 << 232 << 142 << SpecialEntry;
    QCOMPARE(ids, expected);
    QCOMPARE(special, 1);
}

void TestSpellCatalogue::listText() {
    const QString text = QString::fromLatin1(SpellIdListText);
    QCOMPARE(text.size(), 2156);
    QVERIFY(text.endsWith(QStringLiteral("142/Black Rain\r\n")));
    // Every line ends with CR LF, and there is no other CR or LF.
    QCOMPARE(text.count(QLatin1Char('\r')), 133);
    QCOMPARE(text.count(QLatin1Char('\n')), 133);
    QCOMPARE(text.count(QStringLiteral("\r\n")), 133);

    const QStringList lines = listLines();
    QCOMPARE(lines.size(), 133);
    QCOMPARE(lines.first(), QStringLiteral("232/Call Flammie (SBD)"));
    QCOMPARE(lines.mid(1, 3), (QStringList{"1/Diamond Missile", "2/Earthquake", "3/Stone Cloud"}));
    QCOMPARE(lines.last(), QStringLiteral("142/Black Rain"));
    QList<int> ids;
    for (const QString& line : lines) {
        // The identifier is the text before the first slash. toInt gives 0 for anything that is
        // not a number, and that would then fail the comparison.
        ids << line.section(QLatin1Char('/'), 0, 0).toInt();
    }
    QList<int> expected{232};
    for (int id = 1; id <= 131; ++id) {
        expected << id;
    }
    expected << 142;
    QCOMPARE(ids, expected);
}

void TestSpellCatalogue::listLinesNameTheTableNames_data() {
    const DataTable<int, QString> row("id",
                                      "line" // empty: the line names the table's name
    );
    // Each of these ids has a list line that differs from its table name; the line is given as the
    // list spells it.
    row("232", 232, "232/Call Flammie (SBD)");
    row("2", 2, "2/Earthquake");
    row("18", 18, "18/Ice\\Water Saber");
    row("19", 19, "19/FireBall");
    row("21", 21, "21/Blaze Wall");
    row("24", 24, "24/Fire Saber");
    row("37", 37, "37/Lunatic");
    row("49", 49, "49/Detect (Dummied)");
    row("79", 79, "79/Pressure point");
    row("127", 127, "127/Cutter Missle");
    row("every other line", 0, "");
}

void TestSpellCatalogue::listLinesNameTheTableNames() {
    QFETCH(int, id);
    QFETCH(QString, line);
    const QStringList lines = listLines();
    // The given line must be in the list, and no line may pair the id with any of the table's
    // names for it; for 232 both table names are checked.
    if (!line.isEmpty()) {
        QVERIFY2(lines.contains(line), qPrintable(line));
        for (const SpellEntry& entry : SpellLookupTable) {
            if (entry.id == id) { // the table names this identifier otherwise
                QVERIFY(!lines.contains(QStringLiteral("%1/%2").arg(id).arg(entry.name)));
            }
        }
        return;
    }
    const QList<int> differing{232, 2, 18, 19, 21, 24, 37, 49, 79, 127};
    int same = 0;
    for (const SpellEntry& entry : SpellLookupTable) {
        if (entry.id == SpecialEntry || differing.contains(entry.id)) {
            continue;
        }
        QVERIFY2(lines.contains(QStringLiteral("%1/%2").arg(entry.id).arg(entry.name)), entry.name);
        ++same;
    }
    // The table's 135 entries, less the special one and the eleven with differing ids (232 counts
    // twice), leave 123. That equals the 133 lines less the ten differing ones.
    QCOMPARE(same, 133 - differing.size());
}

QTEST_GUILESS_MAIN(TestSpellCatalogue)
#include "tst_SpellCatalogue.moc"
