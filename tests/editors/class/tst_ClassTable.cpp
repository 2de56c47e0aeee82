#include "editors/class/ClassTable.h"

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
    QTest::addColumn<QString>("hero");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("Duran") << "Duran"
                           << QStringList{"Fighter", "Knight",       "Gladiator", "Paladin",
                                          "Lord",    "Sword Master", "Duelist"};
    QTest::newRow("Angela") << "Angela"
                            << QStringList{"Magician", "Sorceress",   "Delvar", "Grand Divina",
                                           "Archmage", "Rune Master", "Magus"};
    QTest::newRow("Carlie") << "Carlie"
                            << QStringList{"Cleric", "Priestess",   "Enchantress", "Bishop",
                                           "Sage",   "Necromancer", "Evil Shaman"};
    QTest::newRow("Kevin") << "Kevin"
                           << QStringList{"Grappler",     "Monk",       "Bashkar", "God Hand",
                                          "Warrior Monk", "Death Hand", "Dervish"};
    QTest::newRow("Hawk") << "Hawk"
                          << QStringList{"Thief", "Ranger",       "Ninja",      "Wanderer",
                                         "Rogue", "Ninja Master", "Night Blade"};
    QTest::newRow("Lise") << "Lise"
                          << QStringList{"Amazoness",   "Valkyrie",      "Rune Maiden",  "Vanadis",
                                         "Star Lancer", "Dragon Master", "Fenrir Knight"};
}

void TestClassTable::namesOfEveryHero() {
    QFETCH(QString, hero);
    QFETCH(QStringList, names);
    QCOMPARE(classNamesOf(hero), std::optional<QStringList>(names));
}

void TestClassTable::textsWithoutRow_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("lower case") << "angela";
    QTest::newRow("upper case") << "HAWK";
    QTest::newRow("trailing blank") << "Kevin ";
    QTest::newRow("leading blank") << " Lise";
    QTest::newRow("empty") << "";
    QTest::newRow("a design caption") << "First";
}

void TestClassTable::textsWithoutRow() {
    QFETCH(QString, text);
    QVERIFY(!classNamesOf(text).has_value());
}

void TestClassTable::writesOfEverySlot_data() {
    QTest::addColumn<ClassSlot>("slot");
    QTest::addColumn<int>("memberOffset");
    QTest::addColumn<QList<int>>("offsets"); // in the order they are meant to be written
    QTest::addColumn<QList<int>>("values");

    const QList<int> member1{397, 398, 389};
    QTest::newRow("Base, member 1") << ClassSlot::Base << 0 << member1 << QList<int>{0, 0, 4};
    QTest::newRow("Light, member 1") << ClassSlot::Light << 0 << member1 << QList<int>{1, 0, 7};
    QTest::newRow("Dark, member 2")
        << ClassSlot::Dark << 255 << QList<int>{652, 653, 644} << QList<int>{1, 1, 7};
    QTest::newRow("LightLight, member 1")
        << ClassSlot::LightLight << 0 << member1 << QList<int>{2, 0, 9};
    QTest::newRow("LightDark, member 1")
        << ClassSlot::LightDark << 0 << member1 << QList<int>{2, 1, 9};
    QTest::newRow("DarkLight, member 1")
        << ClassSlot::DarkLight << 0 << member1 << QList<int>{2, 2, 9};
    QTest::newRow("DarkDark, member 3")
        << ClassSlot::DarkDark << 510 << QList<int>{907, 908, 899} << QList<int>{2, 3, 9};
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
