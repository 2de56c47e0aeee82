#include "DataTable.h"
#include "Find.h"
#include "StartedProgram.h"
#include "app/file/SaveMessages.h"
#include "app/start/FrmStart.h"
#include "editors/spells/Frmmagic.h"
#include "editors/spells/SpellCatalogue.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace SaveLayout;

namespace {

const RecordedMessage SlotRange{QStringLiteral("Slot values are between 1 and 12"), ExpectedTitle,
                                Dialogs::Icon::Information};
const RecordedMessage InvalidId{QStringLiteral("Invalid Spell ID"), ExpectedTitle,
                                Dialogs::Icon::Information};
const RecordedMessage NotFound{QStringLiteral("Not found."), ExpectedTitle};

QLineEdit* slotBox(Frmmagic* window) {
    return child<QLineEdit>(window, QStringLiteral("TxtSlot"));
}

QLineEdit* idBox(Frmmagic* window) {
    return child<QLineEdit>(window, QStringLiteral("txtSpellNum"));
}

QRadioButton* target(Frmmagic* window, int index) {
    return child<QRadioButton>(window, QStringLiteral("OptTarget(%1)").arg(index));
}

void press(Frmmagic* window, const char* button) {
    QTest::mouseClick(child<QPushButton>(window, QLatin1String(button)), Qt::LeftButton);
}

// The indexes of the target options shown marked.
QList<int> markedTargets(Frmmagic* window) {
    QList<int> marked;
    for (int i = 0; i < 4; ++i) {
        if (target(window, i)->isChecked()) {
            marked << i;
        }
    }
    return marked;
}

// The offsets a Set may ever touch for `member`: its twelve identifiers and twelve targets.
QList<int> slotBytesOf(int member) {
    QList<int> offsets;
    for (int slot = 1; slot <= SpellSlotCount; ++slot) {
        offsets << spellSlotId(slot).at(memberOffset(member)).offset
                << spellSlotTarget(slot).at(memberOffset(member)).offset;
    }
    return offsets;
}

} // namespace

class TestFrmmagic : public QObject {
    Q_OBJECT

private slots:
    void opensAsDesigned();
    void tabOrderFollowsDesign();
    void set_data();
    void set();
    void setFollowsMemberSelectedMeanwhile();
    void failedWriteKeepsSlotWhole_data();
    void failedWriteKeepsSlotWhole();
    void changeChecks_data();
    void changeChecks();
    void typingIsCheckedAtOnce();
    void find_data();
    void find();
    void hostileTextsNeverWriteOutsideSlots();
    void closeAndReopenResetsMode();
};

void TestFrmmagic::opensAsDesigned() {
    StartedProgram started;
    Frmmagic* window = started.open<Frmmagic>();
    QVERIFY(window);
    QVERIFY(started.window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Magic"));
    QCOMPARE(window->targetChoice(), std::int16_t{3});
    // The mode in force is shown marked: "One\All", option 2.
    QCOMPARE(markedTargets(window), QList<int>{2});
    QCOMPARE(slotBox(window)->text(), QString());
    QCOMPARE(idBox(window)->text(), QStringLiteral("1"));
    QStringList captions;
    for (int i = 0; i < 4; ++i) {
        captions << target(window, i)->text();
    }
    QCOMPARE(captions, (QStringList{"One", "All", "One\\All", "Caster"}));
    auto* list = child<QPlainTextEdit>(window, QStringLiteral("TxtIDs"));
    QVERIFY(list->isReadOnly());
    QCOMPARE(list->toPlainText(),
             QString::fromLatin1(SpellIdListText).replace(QStringLiteral("\r\n"), "\n"));
    const QList<QAction*> menu = window->menuBar()->actions();
    // The design's one item, then the program's own "In the File".
    QCOMPARE(menu.size(), 2);
    QCOMPARE(menu[0]->text(), QStringLiteral("&Choose Character"));
    QCOMPARE(menu[1]->objectName(), QStringLiteral("mnuInTheFile"));
    QVERIFY(started.dialogs.messages.isEmpty());
}

void TestFrmmagic::tabOrderFollowsDesign() {
    StartedProgram started;
    Frmmagic* window = started.open<Frmmagic>();
    QVERIFY(activate(window));
    QCOMPARE(QApplication::focusWidget(), slotBox(window)); // the focus starts in the slot box
    QStringList visited;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // Tab stops once among the targets, on the one marked: "One\\All" as the window opens.
    QCOMPARE(visited, (QStringList{"txtSpellNum", "CmdSet", "TxtIDs", "cmdFind", "OptTarget(2)",
                                   "TxtSlot"}));
}

void TestFrmmagic::set_data() {
    const DataTable<int, QString, QString, int, QList<int>, QByteArray> row(
        "member", "slot", "id",
        "option", // -1: none touched
        "offsets",
        "stored" // empty: refused
    );

    row("member 1, slot 1, 19, Caster", 0, "1", "19", 3, {485, 497}, bytesOf({19, 0}));
    row("member 3, slot 12, 232, mode untouched", 2, "12", "232", -1, {1006, 1018},
        bytesOf({232, 3}));
    row("member 2, slot 12, 142, All", 1, "12", "142", 1, {751, 763}, bytesOf({142, 2}));
    row("One", 0, "3", "131", 0, {487, 499}, bytesOf({131, 1}));
    row("One\\All picked", 0, "4", "5", 2, {488, 500}, bytesOf({5, 3}));
    row("slot 2.5 rounds to 2", 0, "2.5", "7", -1, {486, 498}, bytesOf({7, 3}));
    row("slot 1.5 rounds to 2", 0, "1.5", "7", -1, {486, 498}, bytesOf({7, 3}));
    row("id 1.5 rounds to 2", 0, "1", "1.5", -1, {485, 497}, bytesOf({2, 3}));
    row("blanks around", 0, " 6 ", " 9 ", -1, {490, 502}, bytesOf({9, 3}));
    row("slot empty as it opens", 0, "", "19", 3, {}, QByteArray());
    row("slot 5x", 0, "5x", "19", 3, {}, QByteArray());
    row("id 19x", 0, "5", "19x", 3, {}, QByteArray());
}

void TestFrmmagic::set() {
    QFETCH(int, member);
    QFETCH(QString, slot);
    QFETCH(QString, id);
    QFETCH(int, option);
    QFETCH(QList<int>, offsets);
    QFETCH(QByteArray, stored);
    StartedProgram started;
    started.selectMember(member);
    Frmmagic* window = started.open<Frmmagic>();
    const QByteArray before = started.fixture.bytes();

    slotBox(window)->setText(slot);
    idBox(window)->setText(id);
    if (option >= 0) {
        clickOption(target(window, option));
    }
    QVERIFY(started.dialogs.messages.isEmpty()); // every text here passes its check
    press(window, "CmdSet");

    const QByteArray after = started.fixture.bytes();
    if (stored.isEmpty()) {
        QCOMPARE(after, before);
        QCOMPARE(started.dialogs.messages.size(), 1);
        QCOMPARE(started.dialogs.messages[0].icon, Dialogs::Icon::Information);
        QCOMPARE(started.dialogs.messages[0].title, ExpectedTitle);
        QVERIFY(started.dialogs.messages[0].text.contains(QStringLiteral("before pressing Set")));
        return;
    }
    QCOMPARE(after[offsets[0]], stored[0]);
    QCOMPARE(after[offsets[1]], stored[1]);
    QVERIFY(onlyChanged(before, after, offsets));
    QVERIFY(SaveFixture::checksumValid(after));
    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{ValueSet});
    QCOMPARE(started.plan->writes, 1); // both bytes and the checksum in one write
}

void TestFrmmagic::setFollowsMemberSelectedMeanwhile() {
    StartedProgram started;
    Frmmagic* window = started.open<Frmmagic>();
    slotBox(window)->setText(QStringLiteral("1"));
    idBox(window)->setText(QStringLiteral("40"));

    started.selectMember(1);
    press(window, "CmdSet");

    const QByteArray after = started.fixture.bytes();
    QCOMPARE(after.at(740), char(40));
    QCOMPARE(after.at(752), char(3));
}

void TestFrmmagic::failedWriteKeepsSlotWhole_data() {
    addWriteFaultRows();
}

void TestFrmmagic::failedWriteKeepsSlotWhole() {
    QFETCH(FileOp, op);
    QFETCH(SaveError, error);
    QFETCH(bool, partial);
    StartedProgram started;
    Frmmagic* window = started.open<Frmmagic>();
    const QByteArray before = started.fixture.bytes();
    *started.plan = FaultPlan{op, 1, error, partial};

    slotBox(window)->setText(QStringLiteral("1"));
    idBox(window)->setText(QStringLiteral("19"));
    press(window, "CmdSet");

    QCOMPARE(started.fixture.bytes(), before);
    QCOMPARE(started.dialogs.messages,
             (QList<RecordedMessage>{
                 {injectedFailureMessage(error), ExpectedTitle, Dialogs::Icon::Warning}}));
}

void TestFrmmagic::changeChecks_data() {
    const DataTable<bool, QString, bool> row("slotBox", "text",
                                             "refused" // the message, then the box reads "1"
    );

    row("slot 13", true, "13", true);
    row("slot 0", true, "0", true);
    row("slot -", true, "-", true);
    row("slot 12.5", true, "12.5", true);
    row("slot 0.5", true, "0.5", true);
    row("slot 1e1 reads as 10", true, "1e1", false);
    row("slot cleared", true, "", false);
    row("slot 12", true, "12", false);
    row("slot 2.5", true, "2.5", false);
    row("slot 5x", true, "5x", false);
    row("slot with blanks inside", true, "1 2", false);
    row("id 1", false, "1", false);
    row("id 131", false, "131", false);
    row("id 142", false, "142", false);
    row("id 232", false, "232", false);
    row("id 19x", false, "19x", false);
    row("id 0", false, "0", true);
    row("id 132", false, "132", true);
    row("id 141", false, "141", true);
    row("id 143", false, "143", true);
    row("id 231", false, "231", true);
    row("id 233", false, "233", true);
    row("id 131.5", false, "131.5", true);
    row("id cleared", false, "", true);
    row("id huge", false, QString(400, QLatin1Char('9')), true);
}

void TestFrmmagic::changeChecks() {
    QFETCH(bool, slotBox);
    QFETCH(QString, text);
    QFETCH(bool, refused);
    StartedProgram started;
    Frmmagic* window = started.open<Frmmagic>();
    QLineEdit* box = slotBox ? ::slotBox(window) : idBox(window);
    const QByteArray before = started.fixture.bytes();

    box->setText(text);

    if (refused) {
        QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{slotBox ? SlotRange : InvalidId});
        QCOMPARE(box->text(), QStringLiteral("1"));
    } else {
        QVERIFY(started.dialogs.messages.isEmpty());
        QCOMPARE(box->text(), text);
    }
    QCOMPARE(started.fixture.bytes(), before);
}

void TestFrmmagic::typingIsCheckedAtOnce() {
    StartedProgram started;
    Frmmagic* window = started.open<Frmmagic>();

    QTest::keyClicks(slotBox(window), QStringLiteral("13"));
    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{SlotRange});
    QCOMPARE(slotBox(window)->text(), QStringLiteral("1"));

    started.dialogs.messages.clear();
    QTest::keyClick(slotBox(window), Qt::Key_Backspace);
    QCOMPARE(slotBox(window)->text(), QString());
    QTest::keyClick(idBox(window), Qt::Key_End);
    QTest::keyClick(idBox(window), Qt::Key_Backspace);
    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{InvalidId});
    QCOMPARE(idBox(window)->text(), QStringLiteral("1"));
}

void TestFrmmagic::find_data() {
    const DataTable<std::optional<QString>, QList<RecordedMessage>, QString> row(
        "answer", "messages", "idText");

    row("FIREBALL", std::optional<QString>(QStringLiteral("FIREBALL")),
        {{"Spell/Tech name: FIREBALL, ID: 19", ExpectedTitle}}, "19");
    row("flammie", std::optional<QString>(QStringLiteral("flammie")),
        {{"Spell/Tech name: flammie, ID: 232", ExpectedTitle}}, "232");
    row("Lunatic", std::optional<QString>(QStringLiteral("Lunatic")), {NotFound}, "7");
    row("cancelled", std::optional<QString>(), {NotFound}, "7");
    row("the special entry", std::optional<QString>(QStringLiteral("shit")),
        {{"Shit yourself, idiot", ExpectedTitle},
         {"Spell/Tech name: shit, ID: 0", ExpectedTitle},
         InvalidId},
        "1");
}

void TestFrmmagic::find() {
    QFETCH(std::optional<QString>, answer);
    QFETCH(QList<RecordedMessage>, messages);
    QFETCH(QString, idText);
    StartedProgram started;
    Frmmagic* window = started.open<Frmmagic>();
    idBox(window)->setText(QStringLiteral("7"));
    const QByteArray before = started.fixture.bytes();
    started.dialogs.answerInput(answer);

    press(window, "cmdFind");

    QCOMPARE(started.dialogs.inputBoxes,
             (QList<RecordedMessage>{{"Enter spell/tech name", ExpectedTitle}}));
    QCOMPARE(started.dialogs.messages, messages);
    QCOMPARE(idBox(window)->text(), idText);
    QCOMPARE(started.fixture.bytes(), before);
}

// Whatever the two boxes hold, a Set writes the chosen member's slot bytes or nothing.
void TestFrmmagic::hostileTextsNeverWriteOutsideSlots() {
    const QStringList texts{"",       "0",   "1",    "12",   "13",  "-1",      "-0",    "2.5",
                            "12.4",   "0.6", "1e1",  "1e",   "5x",  " 7 ",     "1 2",   "\n3",
                            "3\r",    "+4",  "131",  "142",  "232", "232.4",   "231.6", "1e400",
                            "-1e400", "١",   "１２", "&H10", "0x5", "9999999", "abc",   "."};
    StartedProgram started;
    Frmmagic* window = started.open<Frmmagic>();
    int writes = 0;
    for (int member = 0; member < MemberCount; ++member) {
        started.session.selectMember(member);
        for (const QString& slot : texts) {
            for (const QString& id : texts) {
                const QByteArray before = started.fixture.bytes();
                started.dialogs.messages.clear();
                slotBox(window)->setText(slot);
                idBox(window)->setText(id);
                press(window, "CmdSet");

                const QByteArray after = started.fixture.bytes();
                const QString where = QStringLiteral("member %1, slot \"%2\", id \"%3\"")
                                          .arg(member + 1)
                                          .arg(slot, id);
                QVERIFY2(onlyChanged(before, after, slotBytesOf(member)), qPrintable(where));
                QVERIFY2(SaveFixture::checksumValid(after), qPrintable(where));
                if (started.dialogs.messages.contains(ValueSet)) {
                    ++writes;
                    for (int offset : SaveFixture::changedOffsets(before, after)) {
                        const auto value = static_cast<std::uint8_t>(after[offset]);
                        QVERIFY2(offset >= SlotChecksum.offset || isKnownSpellId(value) ||
                                     value <= 3,
                                 qPrintable(where));
                    }
                } else {
                    QVERIFY2(after == before, qPrintable(where));
                }
            }
        }
    }
    QVERIFY(writes > 0);
}

void TestFrmmagic::closeAndReopenResetsMode() {
    StartedProgram started;
    QPointer<Frmmagic> window = started.open<Frmmagic>();
    clickOption(target(window, 1));
    QCOMPARE(window->targetChoice(), std::int16_t{2});
    slotBox(window)->setText(QStringLiteral("4"));

    QVERIFY(window->close());
    QTRY_VERIFY(!window);
    window = started.open<Frmmagic>();

    QCOMPARE(window->targetChoice(), std::int16_t{3});
    QCOMPARE(markedTargets(window), QList<int>{2});
    QCOMPARE(slotBox(window)->text(), QString());
    slotBox(window)->setText(QStringLiteral("1"));
    press(window, "CmdSet");
    QCOMPARE(started.fixture.bytes().at(497), char(3));
}

QTEST_MAIN(TestFrmmagic)
#include "tst_Frmmagic.moc"
