/*
 * Tests of the start window, each driven through a StartedProgram fixture built from three hero
 * codes and a save file. Helpers find the window's controls by their design object names, and
 * QTest drives them with clicks and keys. Results are read from three places: the fixture's bytes
 * on disk, the session's selection, and the messages the recorded dialogs were asked to show.
 * Write faults come from the fixture's fault plan. Unusable files are made by changing or removing
 * the fixture's file, or by closing the image, before Set Luc is pressed.
 */
#include "DataTable.h"
#include "Find.h"
#include "StartedProgram.h"
#include "app/file/SaveMessages.h"
#include "app/start/FrmStart.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace SaveLayout;

namespace {

using Started = StartedProgram;

// Party option i has the object name "Optionchr(i)", so index 0 to 2 picks the three radio buttons
// in order.
QRadioButton* option(const Started& started, int index) {
    return started.find<QRadioButton>(QStringLiteral("Optionchr(%1)").arg(index));
}
QLineEdit* lucBox(const Started& started) {
    return started.find<QLineEdit>(QStringLiteral("TxtLuc"));
}
QPushButton* setLucButton(const Started& started) {
    return started.find<QPushButton>(QStringLiteral("Command4"));
}

// What became of the save before Set Luc was pressed.
enum class Unusable { Truncated, Deleted, Closed };

} // namespace

// Declaring the enum as a metatype lets it be a column of the data table and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Unusable)

class TestFrmStart : public QObject {
    Q_OBJECT

private slots:
    void namesPartyFromHeroCodes_data();
    void namesPartyFromHeroCodes();
    void partyButtonSelectsMember_data();
    void partyButtonSelectsMember();
    void tabOrderFollowsDesign();
    void setLuc_data();
    void setLuc();
    void setLucWriteFails_data();
    void setLucWriteFails();
    void setLucWithoutUsableFile_data();
    void setLucWithoutUsableFile();
    void quitEndsProgramAtOnce();
    void windowIsKeptWhenHiddenAndMadeAfreshAfterClose();
};

// Codes the window does not know (6 and 255 here) leave the button's design caption, such as
// "Second" or "First". Codes may repeat, as the two 1s giving "Kevin" twice show.
void TestFrmStart::namesPartyFromHeroCodes_data() {
    const DataTable<int, int, int, QStringList, QString> row("first", "second", "third", "captions",
                                                             "currentName");
    row("3 0 5", 3, 0, 5, QStringList{"Angela", "Duran", "Lise"}, "Angela");
    row("1 4 2", 1, 4, 2, QStringList{"Kevin", "Carlie", "Hawk"}, "Kevin");
    row("unknown second", 0, 6, 2, QStringList{"Duran", "Second", "Hawk"}, "Duran");
    row("unknown first is named as its button", 255, 1, 1, QStringList{"First", "Kevin", "Kevin"},
        "First");
}

void TestFrmStart::namesPartyFromHeroCodes() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, third);
    QFETCH(QStringList, captions);
    QFETCH(QString, currentName);
    // The table holds ints, which are narrowed to bytes here; 255 still fits.
    Started started({static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second),
                     static_cast<std::uint8_t>(third)});

    for (int i = 0; i < 3; ++i) {
        QCOMPARE(option(started, i)->text(), captions[i]);
    }
    QVERIFY(option(started, 0)->isChecked());
    // The session starts on the first member, so its name follows the first button's caption even
    // when that caption is a design default.
    QCOMPARE(started.session.selection().name(), currentName);
    QCOMPARE(started.window->windowTitle(), QStringLiteral("Select"));
    QVERIFY(!started.window->windowIcon().isNull());
    // Command2 must start disabled, which is also why the tab walk below never stops on it.
    QVERIFY(!started.find<QPushButton>(QStringLiteral("Command2"))->isEnabled());
}

// Each member's offset is its index times 255: 0, 255 and 510.
void TestFrmStart::partyButtonSelectsMember_data() {
    const DataTable<int, int, QString> row("index", "offset", "name");
    row("first", 0, 0, "Duran");
    row("second keeps its design caption", 1, 255, "Second");
    row("third", 2, 510, "Hawk");
}

void TestFrmStart::partyButtonSelectsMember() {
    QFETCH(int, index);
    QFETCH(int, offset);
    QFETCH(QString, name);
    Started started({0, 6, 2});
    // Another window has selected someone else meanwhile.
    started.session.selection().select(index == 1 ? 2 : 1);

    clickOption(option(started, index));
    QVERIFY(option(started, index)->isChecked());
    QCOMPARE(started.session.selection().offset(), static_cast<std::int16_t>(offset));
    QCOMPARE(started.session.selection().name(), name);
    QVERIFY(started.dialogs.messages.isEmpty());
}

void TestFrmStart::tabOrderFollowsDesign() {
    Started started;
    QVERIFY(activate(started.window));
    auto* first = started.find<QPushButton>(QStringLiteral("cmdGenStats"));
    first->setFocus();
    QStringList visited;
    // Six Tabs from cmdGenStats must come back to it, so the window has exactly five other stops.
    // The radio group counts as one stop, shown by its checked button, Optionchr(0).
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // "Equip" is disabled; the party buttons are one stop.
    QCOMPARE(visited, (QStringList{"Command1", "Command3", "Optionchr(0)", "TxtLuc", "Command4",
                                   "cmdGenStats"}));
}

void TestFrmStart::setLuc_data() {
    // An empty stored value means the entry is refused and nothing may be written.
    const DataTable<QString, bool, QByteArray> row("typed", "byEnter",
                                                   "stored" // empty: refused
    );

    row("zero", "0", false, bytesOf({0, 0, 0}));
    // 999999 is 0x0F423F, stored low byte first as 3F 42 0F.
    row("999999", "999999", false, bytesOf({0x3F, 0x42, 0x0F}));
    row("999999 by Enter", "999999", true, bytesOf({0x3F, 0x42, 0x0F}));
    // Blanks around the digits are accepted and dropped: 42 is stored as 2A 00 00.
    row("blanks around", " 42 ", false, bytesOf({0x2A, 0, 0}));
    row("seven digits", "1234567", false, QByteArray());
    row("empty", "", false, QByteArray());
    row("empty by Enter", "", true, QByteArray());
    row("letters", "abc", false, QByteArray());
    row("negative", "-1", false, QByteArray());
    row("sign", "+5", false, QByteArray());
    row("fraction", "1.5", false, QByteArray());
    row("exponent", "1e3", true, QByteArray());
}

void TestFrmStart::setLuc() {
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QFETCH(QByteArray, stored);
    Started started;
    const QByteArray before = started.fixture.bytes();

    QTest::keyClicks(lucBox(started), typed);
    // The text is taken after typing, because the box may hold something other than what was
    // typed; pressing must leave it unchanged.
    const QString shown = lucBox(started)->text();
    if (byEnter) {
        QTest::keyClick(lucBox(started), Qt::Key_Return);
    } else {
        QTest::mouseClick(setLucButton(started), Qt::LeftButton);
    }

    const QByteArray after = started.fixture.bytes();
    // Whatever the outcome, no byte outside the three Luc bytes may change, and the checksum must
    // still be valid.
    QVERIFY(onlyChanged(before, after, {Luc.offset, Luc.offset + 1, Luc.offset + 2}));
    QVERIFY(SaveFixture::checksumValid(after));
    QCOMPARE(lucBox(started)->text(), shown);
    // A refused entry leaves the file exactly as it was and shows one message asking for a whole
    // number.
    if (stored.isEmpty()) {
        QCOMPARE(after, before);
        QCOMPARE(started.dialogs.messages.size(), 1);
        QVERIFY(started.dialogs.messages[0].text.contains(QStringLiteral("whole number")));
        QCOMPARE(started.dialogs.messages[0].title, ExpectedTitle);
    } else {
        QCOMPARE(after.mid(Luc.offset, Luc.width), stored);
        QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{ValueSet});
    }
}

void TestFrmStart::setLucWriteFails_data() {
    // Each shared row gives the file operation to fail, the error to report, and whether the write
    // was partial.
    addWriteFaultRows();
}

void TestFrmStart::setLucWriteFails() {
    QFETCH(FileOp, op);
    QFETCH(SaveError, error);
    QFETCH(bool, partial);
    Started started;
    const QByteArray before = started.fixture.bytes();
    *started.plan = FaultPlan{op, 1, error, partial};

    QTest::keyClicks(lucBox(started), QStringLiteral("123456"));
    QTest::mouseClick(setLucButton(started), Qt::LeftButton);

    // Even a partial write must leave the file's bytes as they were before the press.
    QCOMPARE(started.fixture.bytes(), before);
    QCOMPARE(started.dialogs.messages,
             (QList<RecordedMessage>{
                 {injectedFailureMessage(error), ExpectedTitle, Dialogs::Icon::Warning}}));

    // The program is still usable.
    started.dialogs.messages.clear();
    // The box still holds "123456", so a second press succeeds: 123456 is 0x01E240, stored as 40
    // E2 01. This shows the earlier failure left the window usable.
    QTest::mouseClick(setLucButton(started), Qt::LeftButton);
    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{ValueSet});
    QCOMPARE(started.fixture.bytes().mid(Luc.offset, Luc.width), bytesOf({0x40, 0xE2, 0x01}));
}

void TestFrmStart::setLucWithoutUsableFile_data() {
    const DataTable<Unusable, QString> row("what", "says");
    row("truncated behind our back", Unusable::Truncated, "no longer holds the open save");
    row("deleted behind our back", Unusable::Deleted, "deleted the save file");
    row("no file open", Unusable::Closed, "closed with the main window");
}

void TestFrmStart::setLucWithoutUsableFile() {
    QFETCH(Unusable, what);
    QFETCH(QString, says);
    Started started;
    QByteArray expected = started.fixture.bytes();
    // The expected bytes follow what was done to the file: the first 1000 bytes when truncated,
    // empty when deleted, and unchanged when only the image was closed.
    switch (what) {
    case Unusable::Truncated:
        expected.truncate(1000);
        started.fixture.setBytes(expected);
        break;
    case Unusable::Deleted:
        QVERIFY(QFile::remove(started.fixture.path()));
        KELMAR_SKIP_IF_DELETED_NAME_LINGERS(started.fixture.path());
        expected.clear();
        break;
    case Unusable::Closed:
        started.image.Close();
        break;
    }

    QTest::keyClicks(lucBox(started), QStringLiteral("5000"));
    // Enter on the keypad submits just as Return does in setLuc.
    QTest::keyClick(lucBox(started), Qt::Key_Enter);

    QCOMPARE(started.fixture.bytes(), expected);
    QCOMPARE(started.dialogs.messages.size(), 1);
    QVERIFY2(started.dialogs.messages[0].text.contains(says),
             qPrintable(started.dialogs.messages[0].text));
    QCOMPARE(started.dialogs.messages[0].title, ExpectedTitle);
}

void TestFrmStart::quitEndsProgramAtOnce() {
    Started started;
    auto* quit = child<QAction>(started.window, QStringLiteral("mnuQuit"));
    QCOMPARE(quit->text(), QStringLiteral("&Quit"));
    quit->trigger();
    // Quit sets programEnded with no message shown, while the window still exists and the image
    // stays open.
    QVERIFY(started.dialogs.programEnded);
    QVERIFY(started.dialogs.messages.isEmpty());
    // No unload handler ran: the window was not closed.
    QVERIFY(started.window);
    QVERIFY(started.image.IsOpen());
}

void TestFrmStart::windowIsKeptWhenHiddenAndMadeAfreshAfterClose() {
    Started started({3, 0, 5});
    lucBox(started)->setText(QStringLiteral("77"));
    clickOption(option(started, 2));

    started.window->hide();
    // Hiding keeps the same window in the session, along with the text typed into it.
    QCOMPARE(started.session.window<FrmStart>(), started.window.data());
    QCOMPARE(lucBox(started)->text(), QStringLiteral("77"));
    QVERIFY(started.dialogs.messages.isEmpty());

    started.window->show();
    // Closing the window closes the image. The QPointer turns null only once the window is
    // destroyed, which QTRY waits for.
    QVERIFY(started.window->close());
    QVERIFY(!started.image.IsOpen());
    QTRY_VERIFY(!started.window);

    // The next use runs the whole start-up selection again, first message included.
    started.dialogs.answerFile(started.fixture.path());
    FrmStart* again = started.session.window<FrmStart>();
    QCOMPARE(started.dialogs.messageTexts(),
             QStringList{"Locate your Saveram File (e.g. Kelmar.srm, Dovrin3.srm)"});
    QVERIFY(started.image.IsOpen());
    QVERIFY(again->isVisible());
    // The new window starts from scratch: first option checked, empty box, and a selection at
    // offset 0, even though the last window had the third member picked and 77 typed.
    QVERIFY(child<QRadioButton>(again, QStringLiteral("Optionchr(0)"))->isChecked());
    QCOMPARE(child<QLineEdit>(again, QStringLiteral("TxtLuc"))->text(), QString());
    QCOMPARE(started.session.selection().offset(), std::int16_t{0});
    QCOMPARE(started.session.selection().name(), QStringLiteral("Angela"));
}

QTEST_MAIN(TestFrmStart)
#include "tst_FrmStart.moc"
