/*
 * Drives the general stats window inside a started program, with scripted dialogs and a save
 * fixture read back as bytes. Most tests open the window through StartedProgram, pick a radio
 * option, and fill TxtValue by typing or pasting. They then press Set and compare the recorded
 * messages and the changed bytes. Member indices count from 0, while row tags count from 1. Other
 * tests cover injected file faults, focus and key handling, hiding versus closing, a change of
 * character, and the menu.
 */
#include "DataTable.h"
#include "Find.h"
#include "StartedProgram.h"
#include "app/file/SaveMessages.h"
#include "app/start/FrmStart.h"
#include "editors/stats/FrmGenStat.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace SaveLayout;

namespace {

// These are the messages Set can raise. Only the HP/MP limit carries its own title; the others
// expect the program's title.
const RecordedMessage HpMpLimit{QStringLiteral("Hp/Mp Values are limited to 999"),
                                QStringLiteral("General Stats")};
const RecordedMessage AttributeLimit{QStringLiteral("Attribute Values are limited to 255"),
                                     ExpectedTitle};
const RecordedMessage HighStat{QStringLiteral("Stat higher than 32; Use at your own risk"),
                               ExpectedTitle};
const RecordedMessage LevelLimit{QStringLiteral("Level values are 1-99"), ExpectedTitle};
const RecordedMessage DigitsOnly{
    QStringLiteral("Type the value in digits only (0 to 9), without signs, points or letters."),
    ExpectedTitle};

// Screen order within each frame.
const QStringList OptionNames{"OptHPMP(0)", "OptHPMP(2)", "OptHPMP(1)", "OptHPMP(3)",
                              "OptAtt(0)",  "OptAtt(1)",  "OptAtt(2)",  "OptAtt(6)",
                              "OptAtt(3)",  "OptAtt(4)",  "OptAtt(5)"};

QLineEdit* valueBox(FrmGenStat* window) {
    return child<QLineEdit>(window, QStringLiteral("TxtValue"));
}

// Set is the button named Command3; Command1 is "Return to Selection", as the tab-order test
// shows.
void pressSet(FrmGenStat* window) {
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("Command3")), Qt::LeftButton);
}

// Text that reaches the box without typing, through its own paste function.
void paste(QLineEdit* box, const QString& text) {
    // The box is cleared first so the clipboard text replaces its contents rather than extending
    // them. paste() also goes around the key filter that the typing tests check.
    box->clear();
    QGuiApplication::clipboard()->setText(text);
    box->paste();
}

// Names come back in screen order. Two names in the result would mean the options do not form one
// exclusive group.
QStringList checkedOptions(FrmGenStat* window) {
    QStringList checked;
    for (const QString& name : OptionNames) {
        if (child<QRadioButton>(window, name)->isChecked()) {
            checked << name;
        }
    }
    return checked;
}

} // namespace

class TestFrmGenStat : public QObject {
    Q_OBJECT

private slots:
    void set_data();
    void set();
    void setWithoutChoiceWritesNothing();
    void memberIsReadAtTheWrite();
    void failedWriteIsNeverConfirmed_data();
    void failedWriteIsNeverConfirmed();
    void pastedTextNeverWritesOutOfRange();
    void everyStatisticIsAnOptionOfOneGroup();
    void tabFollowsScreenOrder();
    void typingLetsOnlyDigitsThrough_data();
    void typingLetsOnlyDigitsThrough();
    void enterPressesSet_data();
    void enterPressesSet();
    void returnToSelectionKeepsChoiceAndText();
    void closeAndReopenClears();
    void characterChangeRelabels_data();
    void characterChangeRelabels();
    void menuAndQuit();
};

void TestFrmGenStat::set_data() {
    // Offsets are absolute positions in the save image. One statistic sits 255 bytes further on
    // for each member: Strength is at 374, 629 and 884 for members 1 to 3.
    const DataTable<int, QString, QString, bool, QList<RecordedMessage>, int, QByteArray> row(
        "member", "optionName", "text", "pasted", "messages",
        "offset", // -1: nothing written
        "stored");

    const QList<RecordedMessage> confirmed{ValueSet};
    const QList<RecordedMessage> warned{HighStat, ValueSet};
    const QByteArray none;
    // Two-byte values are stored low byte first, so 999, which is 0x03E7, is written as E7 03.
    row("999 Max HP, member 1", 0, "OptHPMP(1)", "999", false, confirmed, 509,
        bytesOf({0xE7, 0x03}));
    row("0 Current MP, member 2", 1, "OptHPMP(2)", "0", false, confirmed, 627, bytesOf({0, 0}));
    row("999 Max MP, member 3", 2, "OptHPMP(3)", "999", false, confirmed, 1021,
        bytesOf({0xE7, 0x03}));
    row("1000 Current HP", 0, "OptHPMP(0)", "1000", false, {HpMpLimit}, -1, none);
    // The HP/MP limit goes by character count: "0999" is refused even though its value is 999.
    row("0999 counts characters", 0, "OptHPMP(3)", "0999", false, {HpMpLimit}, -1, none);
    row("empty HP is silent", 0, "OptHPMP(0)", "", false, {}, -1, none);
    row("Strength 32", 0, "OptAtt(0)", "32", false, confirmed, 374, bytesOf({32}));
    // An attribute above 32 gets a warning and is then written anyway; 255 is the highest value
    // accepted.
    row("Strength 33 warns", 0, "OptAtt(0)", "33", false, warned, 374, bytesOf({33}));
    row("Strength 255 warns", 0, "OptAtt(0)", "255", false, warned, 374, bytesOf({0xFF}));
    row("Strength 256", 0, "OptAtt(0)", "256", false, {AttributeLimit}, -1, none);
    row("Strength empty", 0, "OptAtt(0)", "", false, {AttributeLimit}, -1, none);
    row("Luck 20, member 3", 2, "OptAtt(5)", "20", false, confirmed, 889, bytesOf({0x14}));
    row("Strength 40, member 2", 1, "OptAtt(0)", "40", false, warned, 629, bytesOf({40}));
    // Levels are stored one less than shown: 1 becomes 0 and 99 becomes 98.
    row("Level 1", 0, "OptAtt(6)", "1", false, confirmed, 394, bytesOf({0}));
    row("Level 99", 0, "OptAtt(6)", "99", false, confirmed, 394, bytesOf({98}));
    row("Level 99, member 3", 2, "OptAtt(6)", "99", false, confirmed, 904, bytesOf({98}));
    row("Level 0", 0, "OptAtt(6)", "0", false, {LevelLimit}, -1, none);
    row("Level 100", 0, "OptAtt(6)", "100", false, {LevelLimit}, -1, none);
    row("Level empty", 0, "OptAtt(6)", "", false, {LevelLimit}, -1, none);

    // Pasted text may hold anything; nothing but digits is ever read as a number.
    row("pasted -5 for HP", 0, "OptHPMP(0)", "-5", true, {DigitsOnly}, -1, none);
    // Blanks around the digits are dropped, so " 5 " writes 5 as 05 00.
    row("pasted blanks around 5 for HP", 0, "OptHPMP(0)", " 5 ", true, confirmed, 370,
        bytesOf({5, 0}));
    row("pasted -1 for Strength", 0, "OptAtt(0)", "-1", true, {DigitsOnly}, -1, none);
    row("pasted 12abc for Agility", 0, "OptAtt(1)", "12abc", true, {DigitsOnly}, -1, none);
    row("pasted huge number for Spirit", 0, "OptAtt(4)", QString(40, QLatin1Char('9')), true,
        {AttributeLimit}, -1, none);
    // Twenty-five characters are accepted here because attributes are judged by value, unlike the
    // HP/MP character count.
    row("pasted leading zeros for Vitality", 0, "OptAtt(2)", "0000000000000000000000012", true,
        confirmed, 376, bytesOf({12}));
    row("pasted 1.5 for Level", 0, "OptAtt(6)", "1.5", true, {DigitsOnly}, -1, none);
    row("pasted -0 for Level", 0, "OptAtt(6)", "-0", true, {DigitsOnly}, -1, none);
    // Only ASCII digits count; Arabic-Indic digits are refused as non-digits.
    row("pasted arabic-indic digits for Luck", 0, "OptAtt(5)", QString::fromUtf16(u"\u0661\u0662"),
        true, {DigitsOnly}, -1, none);
}

void TestFrmGenStat::set() {
    QFETCH(int, member);
    QFETCH(QString, optionName);
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(QList<RecordedMessage>, messages);
    QFETCH(int, offset);
    QFETCH(QByteArray, stored);
    StartedProgram started;
    started.selectMember(member);
    FrmGenStat* window = started.open<FrmGenStat>();
    QVERIFY(window);
    // Opening the editor hides the start window.
    QVERIFY(!started.window->isVisible());
    const QByteArray before = started.fixture.bytes();

    clickOption(child<QRadioButton>(window, optionName));
    if (pasted) {
        paste(valueBox(window), text);
    } else {
        QTest::keyClicks(valueBox(window), text);
    }
    // Confirms the text arrived unfiltered, so the verdict below applies to exactly this text.
    QCOMPARE(valueBox(window)->text(), text);
    pressSet(window);

    const QByteArray after = started.fixture.bytes();
    QCOMPARE(started.dialogs.messages, messages);
    if (offset < 0) {
        QCOMPARE(after, before);
    } else {
        QCOMPARE(after.mid(offset, stored.size()), stored);
        // onlyChanged confines the changes to this field, and the image must still pass the
        // checksum check.
        QVERIFY(onlyChanged(before, after, {offset, offset + 1}));
        QVERIFY(SaveFixture::checksumValid(after));
    }
    // A refusal leaves the choice and the text as they were.
    QCOMPARE(checkedOptions(window), QStringList{optionName});
    QCOMPARE(valueBox(window)->text(), text);
}

// With no option chosen, Set writes nothing and shows a single plain message, with no icon, asking
// for a statistic.
void TestFrmGenStat::setWithoutChoiceWritesNothing() {
    StartedProgram started;
    FrmGenStat* window = started.open<FrmGenStat>();
    const QByteArray before = started.fixture.bytes();

    QTest::keyClicks(valueBox(window), QStringLiteral("40"));
    pressSet(window);

    QCOMPARE(started.fixture.bytes(), before);
    QCOMPARE(started.dialogs.messages.size(), 1);
    QVERIFY(started.dialogs.messages[0].text.contains(QStringLiteral("Choose a statistic")));
    QCOMPARE(started.dialogs.messages[0].title, ExpectedTitle);
    QCOMPARE(started.dialogs.messages[0].icon, Dialogs::Icon::None);
}

// The member is the one selected when the byte is written, after the warning was dismissed.
void TestFrmGenStat::memberIsReadAtTheWrite() {
    StartedProgram started;
    FrmGenStat* window = started.open<FrmGenStat>();
    // Switches to member index 2 while the warning is on screen. The write then lands at 884, that
    // member's Strength, instead of 374.
    started.dialogs.onMessage = [&](const RecordedMessage& message) {
        if (message == HighStat) {
            started.session.selectMember(2);
        }
    };
    clickOption(child<QRadioButton>(window, QStringLiteral("OptAtt(0)")));
    QTest::keyClicks(valueBox(window), QStringLiteral("50"));
    pressSet(window);

    QCOMPARE(started.fixture.bytes().at(884), char(50));
    QCOMPARE(started.dialogs.messages, (QList<RecordedMessage>{HighStat, ValueSet}));
}

void TestFrmGenStat::failedWriteIsNeverConfirmed_data() {
    // op and error pick where the injected fault strikes. "before" lists what Set shows ahead of
    // it, such as the HighStat warning for Strength 40.
    const DataTable<QString, QString, QList<RecordedMessage>, FileOp, SaveError> row(
        "optionName", "text",
        "before", // messages ahead of the failure
        "op", "error");
    row("Max HP, disk full", "OptHPMP(1)", "999", {}, FileOp::Write, SaveError::DiskFull);
    row("Strength, file replaced", "OptAtt(0)", "40", {HighStat}, FileOp::Check,
        SaveError::FileReplaced);
    row("Level, write fails", "OptAtt(6)", "50", {}, FileOp::Write, SaveError::WriteFailed);
}

void TestFrmGenStat::failedWriteIsNeverConfirmed() {
    QFETCH(QString, optionName);
    QFETCH(QString, text);
    QFETCH(QList<RecordedMessage>, before);
    QFETCH(FileOp, op);
    QFETCH(SaveError, error);
    StartedProgram started;
    FrmGenStat* window = started.open<FrmGenStat>();
    const QByteArray image = started.fixture.bytes();
    *started.plan = FaultPlan{op, 1, error, true};

    clickOption(child<QRadioButton>(window, optionName));
    QTest::keyClicks(valueBox(window), text);
    pressSet(window);

    // Whatever operation fails, the image stays as it was. The injected failure, shown as a
    // warning, takes the place of ValueSet as the last message.
    QCOMPARE(started.fixture.bytes(), image);
    QList<RecordedMessage> expected = before;
    expected << RecordedMessage{injectedFailureMessage(error), ExpectedTitle,
                                Dialogs::Icon::Warning};
    QCOMPARE(started.dialogs.messages, expected);
}

// Whatever text reaches the box, every option, every member: either nothing is written, or
// exactly the chosen field of the chosen member, within its range, with a valid checksum.
void TestFrmGenStat::pastedTextNeverWritesOutOfRange() {
    struct Stat {
        QString option;
        Field field;
        int lowest, highest; // as stored
    };
    // Level's highest stored value is 98 because levels are stored one less than shown.
    const Stat stats[] = {
        {"OptHPMP(0)", CurrentHP, 0, 999}, {"OptHPMP(1)", MaxHP, 0, 999},
        {"OptHPMP(2)", CurrentMP, 0, 999}, {"OptHPMP(3)", MaxMP, 0, 999},
        {"OptAtt(0)", Strength, 0, 255},   {"OptAtt(1)", Agility, 0, 255},
        {"OptAtt(2)", Vitality, 0, 255},   {"OptAtt(3)", Intelligence, 0, 255},
        {"OptAtt(4)", Spirit, 0, 255},     {"OptAtt(5)", Luck, 0, 255},
        {"OptAtt(6)", Level, 0, 98},
    };
    // Twenty-seven texts: signs, exponents, hex, blanks inside and around, line ends, values just
    // past each limit, non-ASCII digits and empty input.
    const QStringList texts{"-1",    "-999", "+5",     "1e3",     "2.5",   "0x10", " 7",
                            "7 ",    "1 2",  "\t9",    "99\n9",   "256",   "-0",   "65535",
                            "32768", "100",  "000099", "１２",    "٣",     "nine", "",
                            " ",     "0",    "99",     "1000000", "4.9e1", "∞"};
    StartedProgram started;
    FrmGenStat* window = started.open<FrmGenStat>();
    int writes = 0;
    for (int member = 0; member < MemberCount; ++member) {
        started.session.selectMember(member);
        for (const Stat& stat : stats) {
            clickOption(child<QRadioButton>(window, stat.option));
            for (const QString& text : texts) {
                const QByteArray before = started.fixture.bytes();
                // Cleared for each text so the ValueSet check below sees only this press.
                started.dialogs.messages.clear();
                paste(valueBox(window), text);
                pressSet(window);

                const QByteArray after = started.fixture.bytes();
                // at() places the field at the selected member's offset, so the check follows the
                // member rather than member 1.
                const Field field = stat.field.at(memberOffset(member));
                const QString where = QStringLiteral("%1, member %2, text \"%3\"")
                                          .arg(stat.option)
                                          .arg(member + 1)
                                          .arg(text);
                QVERIFY2(onlyChanged(before, after, {field.offset, field.end() - 1}),
                         qPrintable(where));
                QVERIFY2(SaveFixture::checksumValid(after), qPrintable(where));
                // A press without ValueSet counts as a refusal, and a refusal must leave the image
                // untouched.
                if (!started.dialogs.messages.contains(ValueSet)) {
                    QVERIFY2(after == before, qPrintable(where));
                    continue;
                }
                ++writes;
                const auto low = static_cast<std::uint8_t>(after[field.offset]);
                // Two-byte fields are read low byte first as signed 16-bit. A stored 32768 (00 80)
                // would come out as -32768 and fail the lower bound.
                const int value =
                    field.width == 2
                        ? static_cast<std::int16_t>(
                              low | static_cast<std::uint8_t>(after[field.offset + 1]) << 8)
                        : low;
                QVERIFY2(value >= stat.lowest && value <= stat.highest, qPrintable(where));
            }
        }
    }
    // Fails if every text was refused, since the loop would then pass without checking a single
    // write.
    QVERIFY(writes > 0);
}

void TestFrmGenStat::everyStatisticIsAnOptionOfOneGroup() {
    StartedProgram started;
    FrmGenStat* window = started.open<FrmGenStat>();
    QVERIFY(checkedOptions(window).isEmpty());
    QStringList captions;
    // Clicking each option must leave it as the only checked one, across both the HP/MP frame and
    // the attribute frame.
    for (const QString& name : OptionNames) {
        auto* option = child<QRadioButton>(window, name);
        captions << option->text();
        clickOption(option);
        QCOMPARE(checkedOptions(window), QStringList{name});
    }
    // Captions follow screen order: OptHPMP(2) is Current MP and OptAtt(6) is Level, so the index
    // in a name is not the screen position.
    QCOMPARE(captions,
             (QStringList{"Current HP", "Current MP", "Max HP", "Max MP", "Strength", "Agility",
                          "Vitality", "Level", "Intelligence", "Spirit", "Luck"}));
    QVERIFY(started.dialogs.messages.isEmpty());
}

// The design gives no tab order for this window, so it follows the screen: the options
// (one stop, the one marked), the box, "Set", "Return to Selection".
void TestFrmGenStat::tabFollowsScreenOrder() {
    StartedProgram started;
    FrmGenStat* window = started.open<FrmGenStat>();
    QVERIFY(activate(window));
    // The clicked option is where tabbing starts. After the box and both buttons, the fourth Tab
    // comes back to it, one stop for the whole group.
    clickOption(child<QRadioButton>(window, QStringLiteral("OptAtt(2)")));
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"TxtValue", "Command3", "Command1", "OptAtt(2)"}));
}

void TestFrmGenStat::typingLetsOnlyDigitsThrough_data() {
    const DataTable<QString, QString> row("typed", "shown");
    row("digits", "0123456789", "0123456789");
    row("letters, signs, point, blank", "1a-2+.3 e4", "1234");
    // The fullwidth and Arabic-Indic digits are dropped, leaving only 7 and 8.
    row("non-ASCII digits", QString::fromUtf16(u"7\u0661\uFF128"), "78");
}

void TestFrmGenStat::typingLetsOnlyDigitsThrough() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    StartedProgram started;
    FrmGenStat* window = started.open<FrmGenStat>();
    // Characters as a keyboard of any layout delivers them.
    for (const QChar c : typed) {
        // Key_unknown with text makes the filter decide by the character alone, not by a key code.
        QTest::sendKeyEvent(QTest::Click, valueBox(window), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    }
    QCOMPARE(valueBox(window)->text(), shown);
    // Editing keys still pass the filter: Backspace removes the last character.
    QTest::keyClick(valueBox(window), Qt::Key_Backspace);
    QCOMPARE(valueBox(window)->text(), shown.chopped(1));
}

void TestFrmGenStat::enterPressesSet_data() {
    const DataTable<bool> row("focusOnOption");
    row("in the value box", false);
    row("on the option", true);
}

void TestFrmGenStat::enterPressesSet() {
    QFETCH(bool, focusOnOption);
    StartedProgram started;
    FrmGenStat* window = started.open<FrmGenStat>();
    auto* level = child<QRadioButton>(window, QStringLiteral("OptAtt(6)"));
    clickOption(level);
    QTest::keyClicks(valueBox(window), QStringLiteral("42"));

    // Return acts as Set wherever focus sits in the window; shown here for the box and for the
    // checked option.
    QTest::keyClick(focusOnOption ? static_cast<QWidget*>(level) : valueBox(window),
                    Qt::Key_Return);

    // The typed level 42 is stored as 41.
    QCOMPARE(started.fixture.bytes().at(Level.offset), char(41));
    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{ValueSet});
}

void TestFrmGenStat::returnToSelectionKeepsChoiceAndText() {
    StartedProgram started;
    QPointer<FrmGenStat> window = started.open<FrmGenStat>();
    clickOption(child<QRadioButton>(window, QStringLiteral("OptAtt(3)")));
    QTest::keyClicks(valueBox(window), QStringLiteral("17"));

    // Command1 hides the window instead of closing it, so a later open() returns the same object
    // with its choice and text.
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QVERIFY(started.window->isVisible());

    QCOMPARE(started.open<FrmGenStat>(), window.data());
    QVERIFY(!started.window->isVisible());
    QCOMPARE(checkedOptions(window), QStringList{"OptAtt(3)"});
    QCOMPARE(valueBox(window)->text(), QStringLiteral("17"));
}

void TestFrmGenStat::closeAndReopenClears() {
    StartedProgram started;
    QPointer<FrmGenStat> window = started.open<FrmGenStat>();
    clickOption(child<QRadioButton>(window, QStringLiteral("OptHPMP(1)")));
    QTest::keyClicks(valueBox(window), QStringLiteral("500"));

    QVERIFY(window->close());
    QVERIFY(started.window->isVisible());
    // The window is deleted after closing, and the guarded pointer is polled until it becomes
    // null.
    QTRY_VERIFY(!window);

    window = started.open<FrmGenStat>();
    QVERIFY(checkedOptions(window).isEmpty());
    QCOMPARE(valueBox(window)->text(), QString());
    // A new window starts blank, labelled with the member selected at start.
    QCOMPARE(child<QLabel>(window, QStringLiteral("Label1"))->text(),
             QStringLiteral("Current Character: \nDuran"));
    QVERIFY(started.dialogs.messages.isEmpty());
}

void TestFrmGenStat::characterChangeRelabels_data() {
    const DataTable<QString> row("state");
    row("not made yet", "none");
    row("hidden by Return to Selection", "hidden");
}

// The next Set goes to the member now selected: member 2, Strength 40 lands at 629.
void TestFrmGenStat::characterChangeRelabels() {
    QFETCH(QString, state);
    StartedProgram started({0, 2, 1});
    if (state == QLatin1String("hidden")) {
        FrmGenStat* window = started.open<FrmGenStat>();
        clickOption(child<QRadioButton>(window, QStringLiteral("OptAtt(0)")));
        QTest::keyClicks(valueBox(window), QStringLiteral("40"));
        QTest::mouseClick(child<QPushButton>(window, QStringLiteral("Command1")), Qt::LeftButton);
    }

    // In both cases the window is found hidden, but already relabelled for the newly selected
    // member.
    started.selectMember(1);
    FrmGenStat* window = started.session.window<FrmGenStat>();
    QVERIFY(!window->isVisible());
    QCOMPARE(child<QLabel>(window, QStringLiteral("Label1"))->text(),
             QStringLiteral("Current Character: \nHawk"));

    QCOMPARE(started.open<FrmGenStat>(), window);
    clickOption(child<QRadioButton>(window, QStringLiteral("OptAtt(0)")));
    // Set directly because in the hidden case the box already holds "40", and typing would append
    // to it.
    valueBox(window)->setText(QStringLiteral("40"));
    pressSet(window);
    QCOMPARE(started.fixture.bytes().at(629), char(40));
    QVERIFY(SaveFixture::checksumValid(started.fixture.bytes()));
}

void TestFrmGenStat::menuAndQuit() {
    StartedProgram started;
    FrmGenStat* window = started.open<FrmGenStat>();
    QCOMPARE(window->windowTitle(), QStringLiteral("General Stats"));
    auto* menu = child<QMenu>(window, QStringLiteral("mnuMenu"));
    QCOMPARE(menu->title(), QStringLiteral("&Menu"));
    QStringList items;
    for (QAction* action : menu->actions()) {
        items << action->text();
    }
    QCOMPARE(items, (QStringList{"&Choose Character...", QString(24, QLatin1Char('-')), "&Quit"}));

    child<QAction>(window, QStringLiteral("MnuQuit"))->trigger();
    // Quit ends the program without asking, as the scripted dialogs record, and the window itself
    // stays shown.
    QVERIFY(started.dialogs.programEnded);
    QVERIFY(started.dialogs.messages.isEmpty());
    QVERIFY(window->isVisible());
}

QTEST_MAIN(TestFrmGenStat)
#include "tst_FrmGenStat.moc"
