/*
 * Tests the start window: how it names the party from the save's hero codes, selects members,
 * keeps its tab order, and stores the money value typed into its box. The Started helper builds a
 * fixture save, answers the start-up file dialog with it and starts the session. It then clears
 * the recorded messages so each test sees only its own. A FaultPlan shared with the image's opener
 * lets a test make a later check, read or write fail. Checks look at widgets by object name, at
 * the session's current member, at the recorded messages and at the fixture's bytes.
 */
#include "FaultyFile.h"
#include "SaveFixture.h"
#include "ScriptedDialogs.h"
#include "app/FrmStart.h"
#include "app/SaveMessages.h"
#include "app/Session.h"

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

// The message shown after a money value is stored.
const RecordedMessage ValueSet{QStringLiteral("Value Set!"),
                               QStringLiteral("Kelmar Saveram Editor")};

// The program started on a fixture save, past the start-up messages.
struct Started {
    // Hero codes go into the fixture before start, since start-up reads them to caption the party
    // buttons.
    explicit Started(std::array<std::uint8_t, 3> heroes = {0, 1, 2}) {
        fixture.setHeroCodes(heroes[0], heroes[1], heroes[2]);
        dialogs.answerFile(fixture.path());
        // start runs the whole start-up, the file dialog included, and returns the start window.
        window = session.start();
        // Start-up messages are dropped, so each test compares only the messages its own actions
        // cause.
        dialogs.messages.clear();
    }

    // Widgets are looked up below the start window by the object names of the design.
    template <class T> T* find(const QString& name) const { return window->findChild<T*>(name); }
    QRadioButton* option(int index) const {
        return find<QRadioButton>(QStringLiteral("Optionchr(%1)").arg(index));
    }
    QLineEdit* lucBox() const { return find<QLineEdit>(QStringLiteral("TxtLuc")); }
    QPushButton* setLuc() const { return find<QPushButton>(QStringLiteral("Command4")); }

    // Members are built in declaration order: plan before image, whose opener holds it, and image
    // and dialogs before session, which takes both.
    SaveFixture fixture;
    ScriptedDialogs dialogs;
    // Tests replace the plan's contents through this pointer, which the opener shares, so a fault
    // planned after start-up applies to later file use only.
    std::shared_ptr<FaultPlan> plan = std::make_shared<FaultPlan>();
    SaveImage image{faultyOpener(plan)};
    Session session{image, dialogs};
    // A QPointer, so a test can see the window go once it is deleted.
    QPointer<FrmStart> window;
};

void clickOption(QRadioButton* option) {
    // On the indicator: the right part of a wide option button does not take clicks.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// Only the three money bytes and the checksum may differ.
bool onlyMoneyChanged(const QByteArray& before, const QByteArray& after) {
    // changedOffsets lists each offset whose byte differs; any one outside the Luc range and the
    // slot checksum range fails the check.
    for (int offset : SaveFixture::changedOffsets(before, after)) {
        // end() serves as the exclusive upper bound of each range.
        const bool money = offset >= Luc.offset && offset < Luc.end();
        const bool checksum = offset >= SlotChecksum.offset && offset < SlotChecksum.end();
        if (!money && !checksum) {
            return false;
        }
    }
    return true;
}

} // namespace

class TestFrmStart : public QObject {
    Q_OBJECT

private slots:
    // Clears any active window left over from the test before, so focus and keys go only where
    // each test sets them.
    void init() { QApplication::setActiveWindow(nullptr); }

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

void TestFrmStart::namesPartyFromHeroCodes_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("third");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("currentName");
    // As the rows show, codes map to names: 0 Duran, 1 Kevin, 2 Hawk, 3 Angela, 4 Carlie, 5 Lise.
    // The first member is marked and becomes the current name.
    QTest::newRow("3 0 5") << 3 << 0 << 5 << QStringList{"Angela", "Duran", "Lise"} << "Angela";
    QTest::newRow("1 4 2") << 1 << 4 << 2 << QStringList{"Kevin", "Carlie", "Hawk"} << "Kevin";
    // An unknown code, 6 here and 255 below, leaves that button's design caption, Second or First.
    QTest::newRow("unknown second")
        << 0 << 6 << 2 << QStringList{"Duran", "Second", "Hawk"} << "Duran";
    // With the first code unknown the current name stays empty rather than taking the caption; a
    // repeated code gives two buttons the same name.
    QTest::newRow("unknown first keeps name")
        << 255 << 1 << 1 << QStringList{"First", "Kevin", "Kevin"} << "";
}

void TestFrmStart::namesPartyFromHeroCodes() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, third);
    QFETCH(QStringList, captions);
    QFETCH(QString, currentName);
    Started started({static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second),
                     static_cast<std::uint8_t>(third)});

    for (int i = 0; i < 3; ++i) {
        QCOMPARE(started.option(i)->text(), captions[i]);
    }
    QVERIFY(started.option(0)->isChecked());
    QCOMPARE(started.session.CurrentName, currentName);
    QCOMPARE(started.window->windowTitle(), QStringLiteral("Select"));
    QVERIFY(!started.window->windowIcon().isNull());
    // This button stays disabled after start-up.
    QVERIFY(!started.find<QPushButton>(QStringLiteral("Command2"))->isEnabled());
}

void TestFrmStart::partyButtonSelectsMember_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("name");
    // Offsets go up by 255 per member: 0, 255, 510. With codes 0, 6, 2 the second member is named
    // by the design caption.
    QTest::newRow("first, already marked") << 0 << 0 << "Duran";
    QTest::newRow("second keeps its design caption") << 1 << 255 << "Second";
    QTest::newRow("third") << 2 << 510 << "Hawk";
}

void TestFrmStart::partyButtonSelectsMember() {
    QFETCH(int, index);
    QFETCH(int, offset);
    QFETCH(QString, name);
    Started started({0, 6, 2});
    // Another window may have selected someone else meanwhile; a click on a party button,
    // even the one already marked, selects that button's member again.
    started.session.CurrentOffset = 255;
    started.session.CurrentName = QStringLiteral("Kevin");

    clickOption(started.option(index));
    QVERIFY(started.option(index)->isChecked());
    QCOMPARE(started.session.CurrentOffset, static_cast<std::int16_t>(offset));
    QCOMPARE(started.session.CurrentName, name);
    QVERIFY(started.dialogs.messages.isEmpty());
}

void TestFrmStart::tabOrderFollowsDesign() {
    Started started;
    // Keys move focus only in the active window.
    QApplication::setActiveWindow(started.window);
    auto* first = started.find<QPushButton>(QStringLiteral("cmdGenStats"));
    // Tabbing starts from cmdGenStats, so six Tabs make a full round back to it.
    first->setFocus();
    QStringList visited;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // "Equip" is disabled; the party buttons are one stop.
    QCOMPARE(visited, (QStringList{"Command1", "Command3", "Optionchr(0)", "TxtLuc", "Command4",
                                   "cmdGenStats"}));
}

void TestFrmStart::setLuc_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QByteArray>("stored"); // empty: refused

    // The three money bytes hold the value low byte first: 999999 is 0x0F423F, stored as 3F 42 0F,
    // whether Set or Enter stores it.
    QTest::newRow("zero") << "0" << false << bytesOf({0, 0, 0});
    QTest::newRow("999999") << "999999" << false << bytesOf({0x3F, 0x42, 0x0F});
    QTest::newRow("999999 by Enter") << "999999" << true << bytesOf({0x3F, 0x42, 0x0F});
    // Blanks around the digits are allowed; 42 is 0x2A.
    QTest::newRow("blanks around") << " 42 " << false << bytesOf({0x2A, 0, 0});
    // Only six digits get into the box, so 123456, which is 0x01E240, is stored as 40 E2 01.
    QTest::newRow("seventh digit is not taken")
        << "1234567" << false << bytesOf({0x40, 0xE2, 0x01});
    // Rows with an empty stored value expect a refusal: only digits are accepted, with no sign,
    // point or exponent, and an empty box is refused too.
    QTest::newRow("empty") << "" << false << QByteArray();
    QTest::newRow("empty by Enter") << "" << true << QByteArray();
    QTest::newRow("letters") << "abc" << false << QByteArray();
    QTest::newRow("negative") << "-1" << false << QByteArray();
    QTest::newRow("sign") << "+5" << false << QByteArray();
    QTest::newRow("fraction") << "1.5" << false << QByteArray();
    QTest::newRow("exponent") << "1e3" << true << QByteArray();
}

void TestFrmStart::setLuc() {
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QFETCH(QByteArray, stored);
    Started started;
    const QByteArray before = started.fixture.bytes();

    QTest::keyClicks(started.lucBox(), typed);
    // Read after typing, so a limit on what the box takes shows here, and the text must survive
    // the store unchanged.
    const QString shown = started.lucBox()->text();
    if (byEnter) {
        QTest::keyClick(started.lucBox(), Qt::Key_Return);
    } else {
        QTest::mouseClick(started.setLuc(), Qt::LeftButton);
    }

    const QByteArray after = started.fixture.bytes();
    // These two checks hold for every row, refused or not: nothing outside the money and the
    // checksum changes, and the checksum stays valid.
    QVERIFY(onlyMoneyChanged(before, after));
    QVERIFY(SaveFixture::checksumValid(after));
    QCOMPARE(started.lucBox()->text(), shown);
    if (stored.isEmpty()) {
        // A refused value leaves the file exactly as it was, and its one message asks for a whole
        // number.
        QCOMPARE(after, before);
        QCOMPARE(started.dialogs.messages.size(), 1);
        QVERIFY(started.dialogs.messages[0].text.contains(QStringLiteral("whole number")));
        QCOMPARE(started.dialogs.messages[0].title, QStringLiteral("Kelmar Saveram Editor"));
    } else {
        QCOMPARE(after.mid(Luc.offset, Luc.width), stored);
        QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{ValueSet});
    }
}

void TestFrmStart::setLucWriteFails_data() {
    QTest::addColumn<FileOp>("op");
    QTest::addColumn<SaveError>("error");
    QTest::addColumn<bool>("partial");
    // Each row plans a failure of one kind of file use; in the disk-full row the write is partial
    // and stops halfway.
    QTest::newRow("file replaced") << FileOp::Check << SaveError::FileReplaced << false;
    QTest::newRow("read fails") << FileOp::Read << SaveError::ReadFailed << false;
    QTest::newRow("write fails") << FileOp::Write << SaveError::WriteFailed << false;
    QTest::newRow("disk full halfway") << FileOp::Write << SaveError::DiskFull << true;
}

void TestFrmStart::setLucWriteFails() {
    QFETCH(FileOp, op);
    QFETCH(SaveError, error);
    QFETCH(bool, partial);
    Started started;
    const QByteArray before = started.fixture.bytes();
    *started.plan = FaultPlan{op, 1, error, partial};

    // The fault was planned just above, after start-up, so it hits this store and not the opening.
    QTest::keyClicks(started.lucBox(), QStringLiteral("123456"));
    QTest::mouseClick(started.setLuc(), Qt::LeftButton);

    // The file holds its old bytes even after a write that stopped halfway.
    QCOMPARE(started.fixture.bytes(), before);
    // A single warning carries the text saveFailureMessage gives for that error.
    QCOMPARE(
        started.dialogs.messages,
        (QList<RecordedMessage>{{saveFailureMessage(error), QStringLiteral("Kelmar Saveram Editor"),
                                 Dialogs::Icon::Warning}}));

    // The program is still usable.
    started.dialogs.messages.clear();
    // The box still holds 123456, so a second click stores it; the planned failure does not come
    // again.
    QTest::mouseClick(started.setLuc(), Qt::LeftButton);
    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{ValueSet});
    QCOMPARE(started.fixture.bytes().mid(Luc.offset, Luc.width), bytesOf({0x40, 0xE2, 0x01}));
}

void TestFrmStart::setLucWithoutUsableFile_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("says");
    QTest::newRow("truncated behind our back") << "truncate"
                                               << "shorter than a save slot";
    QTest::newRow("deleted behind our back") << "delete"
                                             << "moved, deleted or replaced";
    QTest::newRow("no file open") << "close"
                                  << "No save file is open";
}

void TestFrmStart::setLucWithoutUsableFile() {
    QFETCH(QString, what);
    QFETCH(QString, says);
    Started started;
    QByteArray expected = started.fixture.bytes();
    // truncate leaves 1000 bytes, shorter than a slot; delete removes the file; close shuts the
    // image while the file stays on disk.
    if (what == QLatin1String("truncate")) {
        expected.truncate(1000);
        started.fixture.setBytes(expected);
    } else if (what == QLatin1String("delete")) {
        QVERIFY(QFile::remove(started.fixture.path()));
        expected.clear();
    } else {
        started.image.Close();
    }

    QTest::keyClicks(started.lucBox(), QStringLiteral("5000"));
    // The keypad Enter key, rather than Return, starts the store here.
    QTest::keyClick(started.lucBox(), Qt::Key_Enter);

    // No write reaches the file in any row; the truncated one keeps its 1000 bytes.
    QCOMPARE(started.fixture.bytes(), expected);
    QCOMPARE(started.dialogs.messages.size(), 1);
    QVERIFY2(started.dialogs.messages[0].text.contains(says),
             qPrintable(started.dialogs.messages[0].text));
    QCOMPARE(started.dialogs.messages[0].title, QStringLiteral("Kelmar Saveram Editor"));
}

void TestFrmStart::quitEndsProgramAtOnce() {
    Started started;
    // The Quit menu item is found by object name and triggered directly.
    auto* quit = started.window->findChild<QAction*>(QStringLiteral("mnuQuit"));
    QCOMPARE(quit->text(), QStringLiteral("Quit"));
    quit->trigger();
    // The program ends at once, with no message first.
    QVERIFY(started.dialogs.programEnded);
    QVERIFY(started.dialogs.messages.isEmpty());
    // No unload handler ran: the window was not closed.
    QVERIFY(started.window);
    // The save is still open, since closing the window is what closes it, as the next test shows.
    QVERIFY(started.image.IsOpen());
}

void TestFrmStart::windowIsKeptWhenHiddenAndMadeAfreshAfterClose() {
    // Codes 3, 0, 5 make Angela the first member, which the restart below checks.
    Started started({3, 0, 5});
    started.lucBox()->setText(QStringLiteral("77"));
    clickOption(started.option(2));

    started.window->hide();
    // While the window is only hidden, start returns the same window without a start-up dialog,
    // and the typed text is kept.
    QCOMPARE(started.session.start(), started.window.data());
    QCOMPARE(started.lucBox()->text(), QStringLiteral("77"));
    QVERIFY(started.dialogs.messages.isEmpty());

    started.window->show();
    // Closing, unlike hiding, closes the save and deletes the window; QTRY_VERIFY waits, since the
    // deletion comes after close returns.
    QVERIFY(started.window->close());
    QVERIFY(!started.image.IsOpen());
    QTRY_VERIFY(!started.window);

    // The next use runs the whole start-up selection again, first message included.
    started.dialogs.answerFile(started.fixture.path());
    FrmStart* again = started.session.start();
    QCOMPARE(started.dialogs.messageTexts(),
             QStringList{"Locate your Saveram File (e.g. Kelmar.srm, Dovrin3.srm)"});
    QVERIFY(started.image.IsOpen());
    QVERIFY(again->isVisible());
    // The new window starts from the first member, offset 0, named Angela, with an empty box, not
    // from the third member picked before the close.
    QVERIFY(again->findChild<QRadioButton*>(QStringLiteral("Optionchr(0)"))->isChecked());
    QCOMPARE(again->findChild<QLineEdit*>(QStringLiteral("TxtLuc"))->text(), QString());
    QCOMPARE(started.session.CurrentOffset, std::int16_t{0});
    QCOMPARE(started.session.CurrentName, QStringLiteral("Angela"));
}

QTEST_MAIN(TestFrmStart)
#include "tst_FrmStart.moc"
