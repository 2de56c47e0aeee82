#include "editors/class/ClassTable.h"

#include "DataTable.h"
#include <QTest>

Q_DECLARE_METATYPE(ClassSlot)

class TestClassTable : public QObject {
    Q_OBJECT

private slots:
    void namesOfEveryHero_data();
    void namesOfEveryHero();
    void textsWithoutRow_data();
    void textsWithoutRow();
    void writesOfEverySlot_data();
    void writesOfEverySlot();
    void designCaptions();
};

void TestClassTable::namesOfEveryHero_data() {
    const DataTable<QString, QStringList> row("hero", "names");
    row("Duran", "Duran",
        QStringList{"Fighter", "Knight", "Gladiator", "Paladin", "Lord", "Sword Master",
                    "Duelist"});
    row("Angela", "Angela",
        QStringList{"Magician", "Sorceress", "Delvar", "Grand Divina", "Archmage", "Rune Master",
                    "Magus"});
    row("Carlie", "Carlie",
        QStringList{"Cleric", "Priestess", "Enchantress", "Bishop", "Sage", "Necromancer",
                    "Evil Shaman"});
    row("Kevin", "Kevin",
        QStringList{"Grappler", "Monk", "Bashkar", "God Hand", "Warrior Monk", "Death Hand",
                    "Dervish"});
    row("Hawk", "Hawk",
        QStringList{"Thief", "Ranger", "Ninja", "Wanderer", "Rogue", "Ninja Master",
                    "Night Blade"});
    row("Lise", "Lise",
        QStringList{"Amazoness", "Valkyrie", "Rune Maiden", "Vanadis", "Star Lancer",
                    "Dragon Master", "Fenrir Knight"});
}

void TestClassTable::namesOfEveryHero() {
    QFETCH(QString, hero);
    QFETCH(QStringList, names);
    QCOMPARE(classNamesOf(hero), std::optional<QStringList>(names));
}

void TestClassTable::textsWithoutRow_data() {
    const DataTable<QString> row("text");
    row("lower case", "angela");
    row("upper case", "HAWK");
    row("trailing blank", "Kevin ");
    row("leading blank", " Lise");
    row("empty", "");
    row("a design caption", "First");
}

void TestClassTable::textsWithoutRow() {
    QFETCH(QString, text);
    QVERIFY(!classNamesOf(text).has_value());
}

void TestClassTable::writesOfEverySlot_data() {
    const DataTable<ClassSlot, int, QList<int>, QList<int>> row(
        "slot", "memberOffset",
        "offsets", // in the order they are meant to be written
        "values");

    const QList<int> member1{397, 398, 389};
    row("Base, member 1", ClassSlot::Base, 0, member1, {0, 0, 4});
    row("Light, member 1", ClassSlot::Light, 0, member1, {1, 0, 7});
    row("Dark, member 2", ClassSlot::Dark, 255, {652, 653, 644}, {1, 1, 7});
    row("LightLight, member 1", ClassSlot::LightLight, 0, member1, {2, 0, 9});
    row("LightDark, member 1", ClassSlot::LightDark, 0, member1, {2, 1, 9});
    row("DarkLight, member 1", ClassSlot::DarkLight, 0, member1, {2, 2, 9});
    row("DarkDark, member 3", ClassSlot::DarkDark, 510, {907, 908, 899}, {2, 3, 9});
}

void TestClassTable::writesOfEverySlot() {
    QFETCH(ClassSlot, slot);
    QFETCH(int, memberOffset);
    QFETCH(QList<int>, offsets);
    QFETCH(QList<int>, values);
    QList<int> writtenOffsets;
    QList<int> writtenValues;
    for (const BytePatch& patch : classChange(slot).patchesFor(memberOffset)) {
        writtenOffsets << patch.offset;
        writtenValues << patch.value;
    }
    QCOMPARE(writtenOffsets, offsets);
    QCOMPARE(writtenValues, values);
    const ClassCode code = classCodeOf(slot);
    QCOMPARE((QList<int>{code.stage, code.path, code.stageTag}), values);
}

void TestClassTable::designCaptions() {
    QStringList captions;
    for (int i = 0; i < ClassSlotCount; ++i) {
        captions << designCaptionOf(static_cast<ClassSlot>(i));
    }
    QCOMPARE(captions, (QStringList{"Base Class", "Light Class", "Dark Class", "Light-Light Class",
                                    "Light-Dark Class", "Dark-Light Class", "Dark-Dark Class"}));
}

QTEST_GUILESS_MAIN(TestClassTable)
#include "tst_ClassTable.moc"
