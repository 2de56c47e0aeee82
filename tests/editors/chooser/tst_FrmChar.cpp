/*
 * Tests the Choose Character dialog that the general stats, class and magic editors open from
 * their menus. Each test starts the program on a fixture whose party is given as hero codes, then
 * opens an editor and the dialog through the session. It clicks the dialog's three options or
 * presses keys on it. It then checks the session's selection, the other windows' labels and class
 * captions, the main window's party buttons and the saved bytes. The session keeps one dialog: OK
 * and keys only hide it, while its close box destroys it. Picks move the selection by 255 bytes
 * per member.
 */
#include "ClassNames.h"
#include "DataTable.h"
#include "Find.h"
#include "StartedProgram.h"
#include "app/start/FrmStart.h"
#include "editors/chooser/FrmChar.h"
#include "editors/class/FrmClass.h"
#include "editors/spells/Frmmagic.h"
#include "editors/stats/FrmGenStat.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace SaveLayout;

namespace {

// Expected captions of the class window's seven options for Kevin and for Hawk.
const QStringList KevinsClasses = classesOf("Kevin");
const QStringList HawksClasses = classesOf("Hawk");

// Opens an editor, then the dialog with the editor's menu item.
FrmChar* openFrom(StartedProgram& started, const QString& mainButton, const QString& menuItem) {
    // The editor is opened with its button in the main window; a null result is passed back for
    // the caller to check.
    QWidget* editor = started.openEditor(mainButton);
    if (!editor) {
        return nullptr;
    }
    child<QAction>(editor, menuItem)->trigger();
    // The dialog is fetched from the session, which keeps the one instance the menu item shows.
    return started.session.window<FrmChar>();
}

QRadioButton* option(FrmChar* dialog, int index) {
    return child<QRadioButton>(dialog, QStringLiteral("Option1(%1)").arg(index));
}

QStringList captions(FrmChar* dialog) {
    return {option(dialog, 0)->text(), option(dialog, 1)->text(), option(dialog, 2)->text()};
}

// Index of the checked option, or -1 when none is checked.
int markedOption(FrmChar* dialog) {
    for (int i = 0; i < 3; ++i) {
        if (option(dialog, i)->isChecked()) {
            return i;
        }
    }
    return -1;
}

QPushButton* okButton(FrmChar* dialog) {
    return child<QPushButton>(dialog, QStringLiteral("Command1"));
}

// The seven class options in a fixed order, so that their captions compare as one list.
QStringList classCaptions(FrmClass* window) {
    QStringList texts;
    for (const char* name : {"OptBase", "OptLight", "OptDark", "OptLightLight", "OptLightDark",
                             "OptDarkLight", "OptDarkDark"}) {
        texts << child<QRadioButton>(window, QLatin1String(name))->text();
    }
    return texts;
}

QString labelOf(QWidget* window) {
    return child<QLabel>(window, QStringLiteral("Label1"))->text();
}

} // namespace

class TestFrmChar : public QObject {
    Q_OBJECT

private slots:
    void opensBesideEveryEditor_data();
    void opensBesideEveryEditor();
    void pickSelectsMemberEverywhere_data();
    void pickSelectsMemberEverywhere();
    void designCaptionPassesOn();
    void pickingMarkedMemberSelectsItAgain();
    void okKeepsPickAndCaptions();
    void closeBoxDestroysIt();
    void keysPutItAway_data();
    void keysPutItAway();
    void okEndsProgramOnlyWhenNothingIsLeftOnScreen_data();
    void okEndsProgramOnlyWhenNothingIsLeftOnScreen();
    void tabOrderFollowsDesign();
};

void TestFrmChar::opensBesideEveryEditor_data() {
    const DataTable<QString, QString, QString> row("mainButton", "menuItem", "caption");
    // Each editor opens the dialog through its own menu item; the magic editor's item has a
    // different name and caption.
    row("general stats", "cmdGenStats", "mnuChoose", "&Choose Character...");
    row("class", "Command3", "mnuChoose", "&Choose Character...");
    row("magic", "Command1", "mnuChar", "&Choose Character");
}

void TestFrmChar::opensBesideEveryEditor() {
    QFETCH(QString, mainButton);
    QFETCH(QString, menuItem);
    QFETCH(QString, caption);
    StartedProgram started({0, 1, 5});
    // A fresh dialog marks the member selected before, and selects nobody by doing so.
    started.selectMember(2);
    QWidget* editor = started.openEditor(mainButton);
    QVERIFY(editor);
    auto* item = child<QAction>(editor, menuItem);
    QCOMPARE(item->text(), caption);

    item->trigger();
    FrmChar* dialog = started.session.window<FrmChar>();
    QVERIFY(dialog->isVisible());
    // The dialog is not modal and sits beside the editor, not over it, and the editor stays
    // visible and enabled.
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Choose Character"));
    QVERIFY(editor->isVisible());
    QVERIFY(editor->isEnabled());
    QVERIFY(!dialog->frameGeometry().intersects(editor->frameGeometry()));
    // Codes 0, 1, 5 caption the options Duran, Kevin, Lise.
    QCOMPARE(captions(dialog), (QStringList{"Duran", "Kevin", "Lise"}));
    QCOMPARE(markedOption(dialog), 2);
    // The selection stays on the third member at 2 × 255 = 510, named Lise, and no message
    // appears.
    QCOMPARE(started.session.selection().offset(), std::int16_t{510});
    QCOMPARE(started.session.selection().name(), QStringLiteral("Lise"));
    QVERIFY(started.dialogs.messages.isEmpty());

    item->trigger();
    QCOMPARE(started.session.window<FrmChar>(), dialog); // one dialog, whatever opens it
}

void TestFrmChar::pickSelectsMemberEverywhere_data() {
    const DataTable<int, int, QString> row("index", "offset", "name");
    row("member 1", 0, 0, "Duran");
    row("member 2", 1, 255, "Kevin");
    // Offsets are index × 255, so the third member, index 2, starts at 510.
    row("member 3, stride 255", 2, 510, "Lise");
}

void TestFrmChar::pickSelectsMemberEverywhere() {
    QFETCH(int, index);
    QFETCH(int, offset);
    QFETCH(QString, name);
    StartedProgram started({0, 1, 5});
    FrmChar* dialog = started.open<FrmChar>();
    QVERIFY(dialog);
    // Start from another member, so that every pick changes something.
    started.selectMember(index == 0 ? 1 : 0);

    clickOption(option(dialog, index));

    QCOMPARE(started.session.selection().offset(), std::int16_t(offset));
    QCOMPARE(started.session.selection().name(), name);
    FrmClass* classWindow = started.session.window<FrmClass>();
    // The class window's label and captions follow the pick; the stats window's label puts the
    // name after a line break.
    QCOMPARE(labelOf(classWindow), QStringLiteral("Current Character: ") + name);
    QCOMPARE(classCaptions(classWindow), classNamesOf(name).value());
    QCOMPARE(labelOf(started.session.window<FrmGenStat>()),
             QStringLiteral("Current Character: \n") + name);
    // The main window marks the member picked here, and the dialog stays up for another pick.
    QVERIFY(started.find<QRadioButton>(QStringLiteral("Optionchr(%1)").arg(index))->isChecked());
    QCOMPARE(markedOption(dialog), index);
    QVERIFY(dialog->isVisible());
    QVERIFY(started.dialogs.messages.isEmpty());

    // The spell window is not told; it writes to the member selected when Set is pressed.
    QTest::mouseClick(started.find<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
    Frmmagic* magic = started.session.window<Frmmagic>();
    const QByteArray before = started.fixture.bytes();
    // Slot 3 is typed and Set pressed, so the spell bytes go to the offsets spellSlotId(3) and
    // spellSlotTarget(3) give for the picked member's offset.
    QTest::keyClicks(child<QLineEdit>(magic, QStringLiteral("TxtSlot")), QStringLiteral("3"));
    QTest::mouseClick(child<QPushButton>(magic, QStringLiteral("CmdSet")), Qt::LeftButton);
    const QByteArray after = started.fixture.bytes();
    // The slot's id byte becomes 1; only it and the target byte change, and the checksum stays
    // valid.
    QCOMPARE(after[spellSlotId(3).at(offset).offset], char(1));
    QVERIFY(onlyChanged(before, after,
                        {spellSlotId(3).at(offset).offset, spellSlotTarget(3).at(offset).offset}));
    QVERIFY(SaveFixture::checksumValid(after));
}

void TestFrmChar::designCaptionPassesOn() {
    // Member 2's hero code is unknown: its party button keeps "Second".
    StartedProgram started({2, 6, 0});
    FrmChar* dialog = started.open<FrmChar>();
    FrmClass* classWindow = started.session.window<FrmClass>();
    // Before any pick the class window shows the classes of Hawk, the first member.
    QCOMPARE(classCaptions(classWindow), HawksClasses);
    QCOMPARE(captions(dialog), (QStringList{"Hawk", "Second", "Duran"}));

    clickOption(option(dialog, 1));

    // The pick selects the second member at 255 under its design caption.
    QCOMPARE(started.session.selection().offset(), std::int16_t{255});
    QCOMPARE(started.session.selection().name(), QStringLiteral("Second"));
    QCOMPARE(labelOf(classWindow), QStringLiteral("Current Character: Second"));
    // Second names no hero, so the class window keeps Hawk's captions while its label shows
    // Second.
    QCOMPARE(classCaptions(classWindow), HawksClasses);
}

void TestFrmChar::pickingMarkedMemberSelectsItAgain() {
    StartedProgram started({0, 1, 5});
    FrmChar* dialog = started.open<FrmChar>();
    FrmClass* classWindow = started.session.window<FrmClass>();
    clickOption(option(dialog, 1));
    QCOMPARE(markedOption(dialog), 1);
    // Connected only after the first pick, so it counts the repeated pick alone.
    int announced = 0;
    connect(&started.session.selection(), &Selection::changed, [&] { ++announced; });

    // The class window re-applies the member's names on a pick, even of the member marked.
    child<QRadioButton>(classWindow, QStringLiteral("OptBase"))->setText(QStringLiteral("x"));
    clickOption(option(dialog, 1));

    // Picking the member already marked still announces a change once and puts Kevin's captions
    // back over the x.
    QCOMPARE(announced, 1);
    QCOMPARE(started.session.selection().offset(), std::int16_t{255});
    QCOMPARE(classCaptions(classWindow), KevinsClasses);
}

void TestFrmChar::okKeepsPickAndCaptions() {
    StartedProgram started({0, 1, 5});
    FrmChar* dialog = started.open<FrmChar>();
    clickOption(option(dialog, 2));
    // OK hides the dialog without ending the program and keeps the pick at 510.
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);

    QVERIFY(!dialog->isVisible());
    QCOMPARE(started.session.selection().offset(), std::int16_t{510});
    QCOMPARE(started.session.selection().name(), QStringLiteral("Lise"));
    QVERIFY(!started.dialogs.programEnded);

    // Shown again it is the same dialog, marking the member picked.
    child<QAction>(started.session.window<FrmClass>(), QStringLiteral("mnuChoose"))->trigger();
    QCOMPARE(started.session.window<FrmChar>(), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(markedOption(dialog), 2);
    QCOMPARE(captions(dialog), (QStringList{"Duran", "Kevin", "Lise"}));
    QCOMPARE(started.session.selection().offset(), std::int16_t{510});
}

void TestFrmChar::closeBoxDestroysIt() {
    StartedProgram started({0, 1, 5});
    QPointer<FrmChar> dialog = started.open<FrmChar>();
    clickOption(option(dialog, 2));
    // The close box, unlike OK, destroys the dialog; QTRY_VERIFY waits until the QPointer turns
    // null, and the selection outlives the dialog.
    QVERIFY(dialog->close());
    QTRY_VERIFY(!dialog);
    QCOMPARE(started.session.selection().offset(), std::int16_t{510});
    QVERIFY(!started.dialogs.programEnded);

    // The next showing creates it afresh, marking the member selected.
    child<QAction>(started.session.window<FrmClass>(), QStringLiteral("mnuChoose"))->trigger();
    FrmChar* again = started.session.window<FrmChar>();
    QVERIFY(again->isVisible());
    QCOMPARE(markedOption(again), 2);
    QCOMPARE(captions(again), (QStringList{"Duran", "Kevin", "Lise"}));
    QCOMPARE(started.session.selection().offset(), std::int16_t{510});
}

void TestFrmChar::keysPutItAway_data() {
    const DataTable<int, int> row("key", "focused");
    // focused names the option clicked before the key, or -1 for a key on the OK button with
    // nothing clicked.
    row("Return on an option", Qt::Key_Return, 1);
    row("Enter on an option", Qt::Key_Enter, 2);
    row("Return on OK", Qt::Key_Return, -1);
    // Escape after marking the first option.
    row("Escape", Qt::Key_Escape, 0);
}

void TestFrmChar::keysPutItAway() {
    QFETCH(int, key);
    QFETCH(int, focused);
    StartedProgram started({0, 1, 5});
    QPointer<FrmChar> dialog = started.open<FrmChar>();
    // OK is the default button, so Return or Enter on an option acts as OK.
    QVERIFY(okButton(dialog)->isDefault());
    QWidget* target =
        focused < 0 ? static_cast<QWidget*>(okButton(dialog)) : option(dialog, focused);
    // Clicking the option marks it and gives it focus, so the key goes where the row says.
    if (focused >= 0) {
        clickOption(option(dialog, focused));
    }

    QTest::keyClick(target, Qt::Key(key));

    // Every key hides the dialog without destroying it, and the pick stays. Enter on option 2
    // keeps 2 × 255 = 510, and Return on OK keeps the first member, max(-1, 0) = 0.
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(markedOption(dialog), std::max(focused, 0));
    QCOMPARE(started.session.selection().offset(), std::int16_t(255 * std::max(focused, 0)));
}

void TestFrmChar::okEndsProgramOnlyWhenNothingIsLeftOnScreen_data() {
    const DataTable<bool, bool> row("closeMagic", "ends");
    row("spell window still open", false, false);
    row("dialog was the last window", true, true);
}

void TestFrmChar::okEndsProgramOnlyWhenNothingIsLeftOnScreen() {
    QFETCH(bool, closeMagic);
    QFETCH(bool, ends);
    StartedProgram started;
    // The dialog is opened from the spell window, and then the main window is closed.
    FrmChar* dialog = openFrom(started, QStringLiteral("Command1"), QStringLiteral("mnuChar"));
    QVERIFY(started.window->close());
    // Closing the spell window too leaves the dialog alone on screen.
    if (closeMagic) {
        QVERIFY(started.session.window<Frmmagic>()->close());
    }
    // Closing windows so far has not ended the program.
    QVERIFY(!started.dialogs.programEnded);

    QTest::mouseClick(okButton(dialog), Qt::LeftButton);

    // OK ends the program only in the row where the dialog was the last window left.
    QCOMPARE(started.dialogs.programEnded, ends);
}

void TestFrmChar::tabOrderFollowsDesign() {
    StartedProgram started;
    FrmChar* dialog = started.open<FrmChar>();
    // The dialog must be the active window for keys to move focus.
    QVERIFY(activate(dialog));
    // Option 1 is marked and focused, so one Tab goes to OK and the next comes back to the marked
    // option.
    clickOption(option(dialog, 1));
    QStringList visited;
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // The three options are one group, and so one stop: the marked one.
    QCOMPARE(visited, (QStringList{"Command1", "Option1(1)"}));
    QStringList chain;
    // Walks the focus chain from the first option and keeps the first four widgets that can take
    // focus.
    for (QWidget* w = option(dialog, 0); chain.size() < 4; w = w->nextInFocusChain()) {
        // Qt takes the unmarked options of a group out of tabbing, but not out of the chain.
        if (w->focusPolicy() != Qt::NoFocus) {
            chain << w->objectName();
        }
    }
    // All three options and OK stand in the chain in design order, though tabbing stops only on
    // the marked option.
    QCOMPARE(chain, (QStringList{"Option1(0)", "Option1(1)", "Option1(2)", "Command1"}));
}

QTEST_MAIN(TestFrmChar)
#include "tst_FrmChar.moc"
