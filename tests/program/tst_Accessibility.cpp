// Every window as a screen reader and a keyboard-only user reach it: what assistive technology
// reads of each control, Enter on a focused button, the arrows in the option groups, and the
// caret of the spell list.

#include "DataTable.h"
#include "Find.h"
#include "MenuWays.h"
#include "StartedProgram.h"
#include "app/inthefile/InTheFileWindow.h"
#include "app/start/FrmStart.h"
#include "editors/chooser/FrmChar.h"
#include "toolkit/design/DesignLine.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace {

// The name of the nearest group around `control` in the accessibility tree, if any.
QString groupOf(QAccessibleInterface* control) {
    for (QAccessibleInterface* up = control->parent(); up; up = up->parent()) {
        if (up->role() == QAccessible::Grouping) {
            return up->text(QAccessible::Name);
        }
        if (up->role() == QAccessible::Window) {
            break;
        }
    }
    return QString();
}

// The objects of the tree below `node` that have no children and no name: things a screen
// reader reaches and can say nothing about. A text box's inner parts and scroll bars are the
// toolkit's own, and read as such.
void collectUnnamedLeaves(QAccessibleInterface* node, QStringList& unnamed) {
    if (node->state().invisible || node->role() == QAccessible::ScrollBar) {
        return;
    }
    if (node->role() == QAccessible::EditableText) {
        QVERIFY(!node->text(QAccessible::Name).isEmpty());
        return;
    }
    if (node->childCount() == 0 && node->text(QAccessible::Name).isEmpty()) {
        unnamed << QStringLiteral("%1 (role %2)")
                       .arg(node->object() ? node->object()->objectName() : QString())
                       .arg(node->role());
    }
    for (int i = 0; i < node->childCount(); ++i) {
        collectUnnamedLeaves(node->child(i), unnamed);
    }
}

// What the user sees of the program after an action: the file, the messages, the windows up.
struct Outcome {
    QByteArray bytes;
    QList<RecordedMessage> messages;
    QStringList windowsShown;
    bool operator==(const Outcome&) const = default;
};

Outcome outcomeOf(StartedProgram& started) {
    Outcome outcome{started.fixture.bytes(), started.dialogs.messages, {}};
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            outcome.windowsShown << window->objectName();
        }
    }
    outcome.windowsShown.sort();
    return outcome;
}

// Readies a window so that its button has something to do: an option chosen, a value typed.
void prepare(QWidget* window, const QString& preparation) {
    for (const QString& step : preparation.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = step.section(QLatin1Char('='), 0, 0);
        const QString text = step.section(QLatin1Char('='), 1);
        if (auto* box = window->findChild<QLineEdit*>(name)) {
            box->setText(text);
        } else {
            child<QRadioButton>(window, name)->click();
        }
    }
}

char* toString(const Outcome& outcome) {
    QStringList messages;
    for (const RecordedMessage& message : outcome.messages) {
        messages << message.text;
    }
    return qstrdup(qPrintable(
        QStringLiteral("windows %1; messages %2; %3 bytes")
            .arg(outcome.windowsShown.join(QLatin1Char(',')), messages.join(QLatin1Char('|')))
            .arg(outcome.bytes.size())));
}

QPlainTextEdit* spellList(QWidget* window) {
    return child<QPlainTextEdit>(window, QStringLiteral("TxtIDs"));
}

// The line a screen reader reads at the list's caret.
QString lineAtCaret(QPlainTextEdit* list) {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(list)->textInterface();
    int start = 0;
    int end = 0;
    return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
        .trimmed();
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void whatAScreenReaderReads_data();
    void whatAScreenReaderReads();
    void everythingReachedHasAName_data();
    void everythingReachedHasAName();
    void everyControlSaysWhatItDoes_data();
    void everyControlSaysWhatItDoes();
    void classTreeLinesAreNotInTheTree();
    void setSaysWhomItWritesTo_data();
    void setSaysWhomItWritesTo();
    void menusReadTheirItems_data();
    void menusReadTheirItems();
    void textBoxesAnswerAtTheirEnd_data();
    void textBoxesAnswerAtTheirEnd();
    void enterDoesWhatAClickDoes_data();
    void enterDoesWhatAClickDoes();
    void enterInABoxPressesSet_data();
    void enterInABoxPressesSet();
    void designedDefaultButtonsKeepTheirRole_data();
    void designedDefaultButtonsKeepTheirRole();
    void statsArrowsKeepToScreenOrder_data();
    void statsArrowsKeepToScreenOrder();
    void targetArrowsGoRoundInListOrder_data();
    void targetArrowsGoRoundInListOrder();
    void tabLandsOnTheCheckedOption_data();
    void tabLandsOnTheCheckedOption();
    void textBoxTellsItsFocusFirst_data();
    void textBoxTellsItsFocusFirst();
    void windowsDescribeThemselves_data();
    void windowsDescribeThemselves();
    void spellListCaretMovesByLine_data();
    void spellListCaretMovesByLine();
    void menuItemAnswersBeforeItsBox_data();
    void menuItemAnswersBeforeItsBox();

private:
    // Enter on control `at` once, a click on `button` once, each on a fresh program after
    // `preparation`: the same outcome, and something happened.
    void compareEnterWithClick(const QString& window, const QString& preparation, const QString& at,
                               const QString& button, int key);
};

void TestAccessibility::whatAScreenReaderReads_data() {
    const DataTable<QString, QString, int, QString, QString, QString> row(
        "window", "control", "role", "name",
        "description", // null: not checked here
        "group");
    const auto control = [&row](const char* window, const char* control, QAccessible::Role role,
                                const char* name, const char* description, const char* group = "") {
        row(rowName("%s %s", window, control), QString::fromLatin1(window),
            QString::fromLatin1(control), int(role), QString::fromUtf8(name),
            (description ? QString::fromUtf8(description) : QString()), QString::fromUtf8(group));
    };
    using A = QAccessible;
    control("FrmStart", "cmdGenStats", A::Button, "General Stats",
            "Opens the general stats window in place of this one");
    control("FrmStart", "Command1", A::Button, "Magic", "Opens the spell window");
    control("FrmStart", "Command2", A::Button, "Equip",
            "Not available: the editor has no equipment window");
    control("FrmStart", "Command3", A::Button, "Class", "Opens the class window");
    control("FrmStart", "Frame1", A::Grouping, "Character", "");
    control("FrmStart", "Optionchr(0)", A::RadioButton, "Duran", "Party member 1", "Character");
    control("FrmStart", "Optionchr(2)", A::RadioButton, "Hawk", "Party member 3", "Character");
    control("FrmStart", "TxtLuc", A::EditableText, "Luc", "The party's money, 0 to 999999");
    control("FrmStart", "Command4", A::Button, "Set Luc", "Writes the money into the save");
    control("FrmStart", "Label1", A::StaticText, "Luc:", "");

    control("FrmGenStat", "FrmHPMP", A::Grouping, "HP/MP", "");
    control("FrmGenStat", "OptHPMP(0)", A::RadioButton, "Current HP", "0 to 999", "HP/MP");
    control("FrmGenStat", "OptHPMP(3)", A::RadioButton, "Max MP", "0 to 999", "HP/MP");
    control("FrmGenStat", "FrmAtt", A::Grouping, "Attributes", "");
    control("FrmGenStat", "OptAtt(0)", A::RadioButton, "Strength",
            "0 to 255; above 32 at your own risk", "Attributes");
    control("FrmGenStat", "OptAtt(6)", A::RadioButton, "Level", "1 to 99", "Attributes");
    control("FrmGenStat", "OptAtt(5)", A::RadioButton, "Luck",
            "0 to 255; above 32 at your own risk", "Attributes");
    control("FrmGenStat", "TxtValue", A::EditableText, "Value",
            "The value to write for the chosen statistic");
    control("FrmGenStat", "Label1", A::StaticText, "Current Character: \nDuran", "");
    control("FrmGenStat", "Command3", A::Button, "Set", "Writes to Duran, party member 1");
    control("FrmGenStat", "Command1", A::Button, "Return to Selection",
            "Hides this window and shows the main window");

    control("FrmClass", "Label1", A::StaticText, "Current Character: Duran", "");
    control("FrmClass", "OptBase", A::RadioButton, "Fighter", "Base class");
    control("FrmClass", "OptLight", A::RadioButton, "Knight", "First promotion, light branch");
    control("FrmClass", "OptDark", A::RadioButton, "Gladiator", "First promotion, dark branch");
    control("FrmClass", "OptLightLight", A::RadioButton, "Paladin",
            "Second promotion, light branch of the light class");
    control("FrmClass", "OptLightDark", A::RadioButton, "Lord",
            "Second promotion, dark branch of the light class");
    control("FrmClass", "OptDarkLight", A::RadioButton, "Sword Master",
            "Second promotion, light branch of the dark class");
    control("FrmClass", "OptDarkDark", A::RadioButton, "Duelist",
            "Second promotion, dark branch of the dark class");
    control("FrmClass", "CmdSet", A::Button, "Set", "Writes to Duran, party member 1");

    control("Frmmagic", "Label1", A::StaticText, "Slot:", "");
    control("Frmmagic", "TxtSlot", A::EditableText, "Slot", "The slot to set, 1 to 12");
    control("Frmmagic", "txtSpellNum", A::EditableText, "Spell ID",
            "A spell or technique ID from the list: 1 to 131, 142 or 232");
    control("Frmmagic", "Frame1", A::Grouping, "Target", "");
    control("Frmmagic", "OptTarget(2)", A::RadioButton, "One or All",
            "Aims at one target or every target, as the player chooses", "Target");
    control("Frmmagic", "OptTarget(3)", A::RadioButton, "Caster", "Aims at the caster", "Target");
    control("Frmmagic", "CmdSet", A::Button, "Set", "Writes to Duran, party member 1");
    control("Frmmagic", "cmdFind", A::Button, "Find", "Looks a spell or technique ID up by name");
    control("Frmmagic", "TxtIDs", A::EditableText, "ID#/Spell Name",
            "Every spell and technique ID with its name, one a line");

    control("FrmChar", "Option1(1)", A::RadioButton, "Kevin", "Party member 2");
    control("FrmChar", "Command1", A::Button, "OK", "Puts this window away; the pick stays");
}

void TestAccessibility::whatAScreenReaderReads() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, group);
    StartedProgram started({0, 1, 2});
    QWidget* shown = started.openWindow(window);
    QVERIFY(shown);
    auto* widget = child<QWidget>(shown, control);
    QVERIFY2(widget, qPrintable(control));

    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(read);
    QCOMPARE(int(read->role()), role);
    QCOMPARE(read->text(QAccessible::Name), name);
    if (!description.isNull()) {
        QCOMPARE(read->text(QAccessible::Description), description);
    }
    QCOMPARE(groupOf(read), group);
}

void TestAccessibility::everythingReachedHasAName_data() {
    const DataTable<QString> row("window");
    for (const char* window : {"FrmStart", "FrmGenStat", "FrmClass", "Frmmagic", "FrmChar"}) {
        row(window, QString::fromLatin1(window));
    }
}

void TestAccessibility::everythingReachedHasAName() {
    QFETCH(QString, window);
    StartedProgram started;
    QWidget* shown = started.openWindow(window);
    QStringList unnamed;
    collectUnnamedLeaves(QAccessible::queryAccessibleInterface(shown), unnamed);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void TestAccessibility::everyControlSaysWhatItDoes_data() {
    everythingReachedHasAName_data();
}

// Every control the keyboard reaches, a disabled one included, carries a description: what
// it does, what it takes, or why it is disabled.
void TestAccessibility::everyControlSaysWhatItDoes() {
    QFETCH(QString, window);
    StartedProgram started;
    QWidget* shown = started.openWindow(window);
    QStringList silent;
    for (QWidget* control : shown->findChildren<QWidget*>()) {
        const bool reached = control->focusPolicy() & Qt::TabFocus;
        if (!reached || control->objectName().isEmpty() ||
            control->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        if (QAccessible::queryAccessibleInterface(control)
                ->text(QAccessible::Description)
                .isEmpty()) {
            silent << control->objectName();
        }
    }
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QStringLiteral(", "))));
}

// The six lines only draw the tree; the options' descriptions say where each stands in it.
void TestAccessibility::classTreeLinesAreNotInTheTree() {
    StartedProgram started;
    QWidget* window = started.openWindow(QStringLiteral("FrmClass"));
    const QList<DesignLine*> lines = window->findChildren<DesignLine*>();
    QCOMPARE(lines.size(), 6);
    for (DesignLine* line : lines) {
        QVERIFY2(!QAccessible::queryAccessibleInterface(line), qPrintable(line->objectName()));
    }
    QAccessibleInterface* client =
        QAccessible::queryAccessibleInterface(child<QWidget>(window, QStringLiteral("OptBase")))
            ->parent();
    // The label, the seven options and "Set": nothing else.
    QCOMPARE(client->childCount(), 9);
}

void TestAccessibility::setSaysWhomItWritesTo_data() {
    const DataTable<QString, QString, QString, int, QString> row(
        "window", "set",
        "label", // the label naming the member, if the window has one
        "member", "description");
    row("stats, at first", "FrmGenStat", "Command3", "Label1", -1,
        "Writes to Duran, party member 1");
    row("stats, member 3", "FrmGenStat", "Command3", "Label1", 2, "Writes to Hawk, party member 3");
    row("class, at first", "FrmClass", "CmdSet", "Label1", -1, "Writes to Duran, party member 1");
    row("class, member 2", "FrmClass", "CmdSet", "Label1", 1, "Writes to Kevin, party member 2");
    row("magic, member 2", "Frmmagic", "CmdSet", "", 1, "Writes to Kevin, party member 2");
}

// Each Set tells a screen reader whom it writes to, and follows every new pick; a window's
// "Current Character:" label is tied to its Set.
void TestAccessibility::setSaysWhomItWritesTo() {
    QFETCH(QString, window);
    QFETCH(QString, set);
    QFETCH(QString, label);
    QFETCH(int, member);
    QFETCH(QString, description);
    StartedProgram started;
    QWidget* shown = started.openWindow(window);
    if (member >= 0) {
        started.session.selectMember(member);
    }
    auto* button = child<QPushButton>(shown, set);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Set"));
    QCOMPARE(read->text(QAccessible::Description), description);
    QCOMPARE(button->toolTip(), description);
    // Said as the window opens.
    QCOMPARE(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Description),
             description);
    // A window that has no label for the member shows it below its designed area.
    if (auto* below = shown->findChild<QLabel*>(QStringLiteral("WhomSetWrites"))) {
        QVERIFY(below->isVisible());
        QCOMPARE(below->text(), description);
        QVERIFY(!shown->findChild<QWidget*>(QStringLiteral("CmdSet"))
                     ->geometry()
                     .intersects(below->geometry()));
    }
    if (label.isEmpty()) {
        return;
    }
    QAccessibleInterface* named =
        QAccessible::queryAccessibleInterface(child<QWidget>(shown, label));
    QVERIFY(named->text(QAccessible::Name).startsWith(QStringLiteral("Current Character: ")));
    // The button is labelled by the label.
    const auto relations = named->relations(QAccessible::Labelled);
    QCOMPARE(relations.size(), 1);
    QCOMPARE(relations.first().first->object(), button);
}

void TestAccessibility::menusReadTheirItems_data() {
    const DataTable<QString, QString, QStringList> row("window", "menu",
                                                       "items" // name and key, or "divider"
    );
    row("stats", "FrmGenStat", "mnuMenu",
        QStringList{"Choose Character... Alt+C", "divider", "Quit Alt+Q"});
    row("class", "FrmClass", "mnumnu",
        QStringList{"Choose Character... Alt+C", "divider", "Quit Alt+Q"});
}

// A menu reads its items with the keys that reach them; the row of hyphens is a divider, not
// an item named after its hyphens.
void TestAccessibility::menusReadTheirItems() {
    QFETCH(QString, window);
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    StartedProgram started;
    QWidget* shown = started.openWindow(window);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(child<QMenu>(shown, menu));
    QStringList heard;
    for (int i = 0; i < read->childCount(); ++i) {
        QAccessibleInterface* item = read->child(i);
        if (item->role() == QAccessible::Separator) {
            QCOMPARE(item->text(QAccessible::Name), QString());
            heard << QStringLiteral("divider");
            continue;
        }
        QCOMPARE(item->role(), QAccessible::MenuItem);
        heard << QStringLiteral("%1 %2").arg(item->text(QAccessible::Name),
                                             item->text(QAccessible::Accelerator));
    }
    QCOMPARE(heard, items);
}

void TestAccessibility::textBoxesAnswerAtTheirEnd_data() {
    const DataTable<QString, QString, QString> row("window", "box", "typed");
    row("Luc", "FrmStart", "TxtLuc", "42");
    row("Value", "FrmGenStat", "TxtValue", "42");
    row("Slot", "Frmmagic", "TxtSlot", "12");
    row("Spell ID", "Frmmagic", "txtSpellNum", "131");
}

// Orca asks for the word at the caret on Ctrl+Right; at the end of a box, Qt 6.4's own answer
// never came and the program froze. Every box of every window answers it, and the whole line.
void TestAccessibility::textBoxesAnswerAtTheirEnd() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    StartedProgram started;
    QWidget* shown = started.openWindow(window);
    auto* edit = child<QLineEdit>(shown, box);
    QVERIFY(activate(shown));
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll(); // typing over the text, as clearing the spell ID box is refused
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(edit->text(), typed);

    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
    QCOMPARE(text->cursorPosition(), typed.size());
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::WordBoundary, &start, &end),
             typed);
    QCOMPARE(std::pair(start, end), std::pair(0, int(typed.size())));
    QCOMPARE(text->textAtOffset(typed.size(), QAccessible::LineBoundary, &start, &end), typed);
    QCOMPARE(text->textAtOffset(typed.size(), QAccessible::CharBoundary, &start, &end), QString());
}

void TestAccessibility::enterDoesWhatAClickDoes_data() {
    const DataTable<QString, QString, QString, int> row(
        "window", "button",
        "preparation", // box=text or option, separated by ;
        "key");
    row("main: General Stats", "FrmStart", "cmdGenStats", "", Qt::Key_Return);
    row("main: Magic", "FrmStart", "Command1", "", Qt::Key_Return);
    row("main: Class, keypad Enter", "FrmStart", "Command3", "", Qt::Key_Enter);
    row("main: Set Luc", "FrmStart", "Command4", "TxtLuc=5000", Qt::Key_Return);
    row("stats: Set", "FrmGenStat", "Command3", "OptAtt(0);TxtValue=40", Qt::Key_Return);
    row("stats: Return to Selection", "FrmGenStat", "Command1", "OptAtt(0);TxtValue=40",
        Qt::Key_Return);
    row("class: Set", "FrmClass", "CmdSet", "OptDark", Qt::Key_Return);
    row("magic: Set", "Frmmagic", "CmdSet", "TxtSlot=3;txtSpellNum=19;OptTarget(3)",
        Qt::Key_Return);
    row("magic: Find, keypad Enter", "Frmmagic", "cmdFind", "", Qt::Key_Enter);
    row("chooser: OK", "FrmChar", "Command1", "Option1(2)", Qt::Key_Return);
}

// The same steps twice, on fresh programs: once pressing the button with the mouse, once with
// Enter while it has the focus. The user sees the same outcome, and not a mere nothing.
void TestAccessibility::enterDoesWhatAClickDoes() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, preparation);
    QFETCH(int, key);
    compareEnterWithClick(window, preparation, button, button, key);
}

void TestAccessibility::enterInABoxPressesSet_data() {
    const DataTable<QString, QString, QString, QString> row(
        "window", "at", "button",
        "preparation" // box=text or option, separated by ;
    );
    row("main: money box", "FrmStart", "TxtLuc", "Command4", "TxtLuc=5000");
    row("stats: value box", "FrmGenStat", "TxtValue", "Command3", "OptAtt(0);TxtValue=40");
    row("stats: an option", "FrmGenStat", "OptAtt(0)", "Command3", "OptAtt(0);TxtValue=40");
    row("magic: slot box", "Frmmagic", "TxtSlot", "CmdSet",
        "TxtSlot=3;txtSpellNum=19;OptTarget(3)");
    row("magic: spell ID box", "Frmmagic", "txtSpellNum", "CmdSet",
        "TxtSlot=3;txtSpellNum=19;OptTarget(1)");
    row("magic: a target option", "Frmmagic", "OptTarget(3)", "CmdSet",
        "TxtSlot=3;txtSpellNum=19;OptTarget(3)");
    row("class: a class option", "FrmClass", "OptDark", "CmdSet", "OptDark");
}

// Enter in a window's boxes, and on its options, does what its Set does.
void TestAccessibility::enterInABoxPressesSet() {
    QFETCH(QString, window);
    QFETCH(QString, at);
    QFETCH(QString, button);
    QFETCH(QString, preparation);
    compareEnterWithClick(window, preparation, at, button, Qt::Key_Return);
}

void TestAccessibility::compareEnterWithClick(const QString& window, const QString& preparation,
                                              const QString& at, const QString& button, int key) {
    Outcome outcomes[2];
    for (const bool byKey : {false, true}) {
        StartedProgram started;
        started.dialogs.answerInput(QStringLiteral("Fireball")); // for "Find"
        QWidget* shown = started.openWindow(window);
        QVERIFY(shown);
        prepare(shown, preparation);
        started.dialogs.messages.clear();
        const Outcome before = outcomeOf(started);
        if (byKey) {
            QVERIFY(activate(shown));
            auto* focused = child<QWidget>(shown, at);
            focused->setFocus(Qt::TabFocusReason);
            QTest::keyClick(focused, Qt::Key(key));
        } else {
            QTest::mouseClick(child<QPushButton>(shown, button), Qt::LeftButton);
        }
        outcomes[byKey] = outcomeOf(started);
        QVERIFY2(!(outcomes[byKey] == before),
                 byKey ? "Enter did nothing" : "the click did nothing");
    }
    QCOMPARE(outcomes[1], outcomes[0]);
}

void TestAccessibility::designedDefaultButtonsKeepTheirRole_data() {
    const DataTable<QString, QStringList> row("window", "defaults");
    row("main window: none", "FrmStart", QStringList{});
    row("stats: Set", "FrmGenStat", QStringList{"Command3"});
    row("class: none", "FrmClass", QStringList{});
    row("magic: none", "Frmmagic", QStringList{});
    row("chooser: OK", "FrmChar", QStringList{"Command1"});
}

// Enter on a focused button presses it; the designed default takes Enter elsewhere.
void TestAccessibility::designedDefaultButtonsKeepTheirRole() {
    QFETCH(QString, window);
    QFETCH(QStringList, defaults);
    StartedProgram started;
    QWidget* shown = started.openWindow(window);
    QStringList found;
    for (QPushButton* button : shown->findChildren<QPushButton*>()) {
        QVERIFY2(button->autoDefault(), qPrintable(button->objectName()));
        if (button->isDefault()) {
            found << button->objectName();
        }
    }
    QCOMPARE(found, defaults);
    for (const QString& name : defaults) {
        QAccessibleInterface* read =
            QAccessible::queryAccessibleInterface(child<QWidget>(shown, name));
        QVERIFY(read->state().defaultButton);
    }
}

void TestAccessibility::statsArrowsKeepToScreenOrder_data() {
    const DataTable<QString, int, QString> row("from", "key", "to");
    row("Down within HP/MP", "OptHPMP(0)", Qt::Key_Down, "OptHPMP(2)");
    row("Down from Max MP to Strength", "OptHPMP(3)", Qt::Key_Down, "OptAtt(0)");
    row("Right from Vitality to Level", "OptAtt(2)", Qt::Key_Right, "OptAtt(6)");
    row("Up from Strength to Max MP", "OptAtt(0)", Qt::Key_Up, "OptHPMP(3)");
    row("Left from Intelligence to Level", "OptAtt(3)", Qt::Key_Left, "OptAtt(6)");
    row("Down from Luck round to Current HP", "OptAtt(5)", Qt::Key_Down, "OptHPMP(0)");
    row("Up from Current HP round to Luck", "OptHPMP(0)", Qt::Key_Up, "OptAtt(5)");
}

// The arrows move the focus and the mark together, through one group, in screen order.
void TestAccessibility::statsArrowsKeepToScreenOrder() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    StartedProgram started;
    QWidget* window = started.openWindow(QStringLiteral("FrmGenStat"));
    QVERIFY(activate(window));
    auto* start = child<QRadioButton>(window, from);
    clickOption(start);
    QVERIFY(start->hasFocus());
    checkArrowMovesMark(start, Qt::Key(key), child<QRadioButton>(window, to));
}

void TestAccessibility::targetArrowsGoRoundInListOrder_data() {
    const DataTable<QString, int, QString> row("from", "key", "to");
    row("Down from One to All, not to Caster below it", "OptTarget(0)", Qt::Key_Down,
        "OptTarget(1)");
    row("Right from One\\All to Caster", "OptTarget(2)", Qt::Key_Right, "OptTarget(3)");
    row("Down from Caster round to One", "OptTarget(3)", Qt::Key_Down, "OptTarget(0)");
    row("Up from One round to Caster", "OptTarget(0)", Qt::Key_Up, "OptTarget(3)");
    row("Left from All to One", "OptTarget(1)", Qt::Key_Left, "OptTarget(0)");
}

// Magic's targets go round in their order, as the other windows' groups do.
void TestAccessibility::targetArrowsGoRoundInListOrder() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    StartedProgram started;
    QWidget* window = started.openWindow(QStringLiteral("Frmmagic"));
    QVERIFY(activate(window));
    auto* start = child<QRadioButton>(window, from);
    clickOption(start);
    QVERIFY(start->hasFocus());
    checkArrowMovesMark(start, Qt::Key(key), child<QRadioButton>(window, to));
}

void TestAccessibility::tabLandsOnTheCheckedOption_data() {
    const DataTable<QString, int, QString, QString, int, QString, QString> row(
        "window", "member", // selected before the window opens
        "preparation", "from", "key", "to",
        "after" // where the next press of the same key goes: out of the group
    );
    row("main: Shift+Tab from Luc", "FrmStart", 1, "", "TxtLuc", Qt::Key_Backtab, "Optionchr(1)",
        "Command3");
    row("main: Tab from Class", "FrmStart", 2, "", "Command3", Qt::Key_Tab, "Optionchr(2)",
        "TxtLuc");
    row("chooser: Shift+Tab from OK", "FrmChar", 2, "", "Command1", Qt::Key_Backtab, "Option1(2)",
        "Command1");
    row("stats: Shift+Tab from the value box", "FrmGenStat", 0, "OptAtt(3)", "TxtValue",
        Qt::Key_Backtab, "OptAtt(3)", "Command1");
    row("class: none checked, the first", "FrmClass", 0, "", "CmdSet", Qt::Key_Backtab, "OptBase",
        "CmdSet");
    row("class: the checked one", "FrmClass", 0, "OptDarkLight", "CmdSet", Qt::Key_Backtab,
        "OptDarkLight", "CmdSet");
    row("magic: Tab from Find to One\\All", "Frmmagic", 0, "", "cmdFind", Qt::Key_Tab,
        "OptTarget(2)", "TxtSlot");
}

// Tab and Shift+Tab stop once in a group of options, on its checked option (the first when
// none is), as in any desktop's groups; Space there keeps the mark where it is.
void TestAccessibility::tabLandsOnTheCheckedOption() {
    QFETCH(QString, window);
    QFETCH(int, member);
    QFETCH(QString, preparation);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    QFETCH(QString, after);
    StartedProgram started;
    started.session.selectMember(member);
    QWidget* shown = started.openWindow(window);
    prepare(shown, preparation);
    QVERIFY(activate(shown));
    child<QWidget>(shown, from)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    auto* landed = qobject_cast<QRadioButton*>(QApplication::focusWidget());
    QVERIFY(landed);
    QCOMPARE(landed->objectName(), to);
    QCOMPARE(landed->isChecked(), !(window == QLatin1String("FrmClass") && preparation.isEmpty()));
    QTest::keyClick(landed, Qt::Key_Space);
    QVERIFY(landed->isChecked());
    QCOMPARE(started.session.selection().index(), member);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(QApplication::focusWidget()->objectName(), after);
}

void TestAccessibility::textBoxTellsItsFocusFirst_data() {
    const DataTable<QString, QString, int, QString> row("window", "from", "key", "box");
    row("main: Luc", "FrmStart", "Optionchr(0)", Qt::Key_Tab, "TxtLuc");
    row("stats: Value", "FrmGenStat", "Command3", Qt::Key_Backtab, "TxtValue");
    row("magic: Slot", "Frmmagic", "txtSpellNum", Qt::Key_Backtab, "TxtSlot");
    row("magic: Spell ID", "Frmmagic", "TxtSlot", Qt::Key_Tab, "txtSpellNum");
}

namespace {

// What a screen reader has been told of a text box: each report with whether the box had
// already selected its text when it was made.
struct Told {
    QAccessible::Event type;
    bool selected;
};
QPointer<QLineEdit> listenedBox;
QList<Told> told;

void hear(QAccessibleEvent* event) {
    if (listenedBox && event->object() == listenedBox) {
        told << Told{event->type(), listenedBox->hasSelectedText()};
    }
}

} // namespace

// A text box that Tab reaches tells a screen reader of its focus before its caret and its
// selection (Tab selects the whole text); told the other way round, the screen reader moves
// on without a word.
void TestAccessibility::textBoxTellsItsFocusFirst() {
    QFETCH(QString, window);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, box);
    // Qt tells assistive technology nothing unless a screen reader listens on the platform; a
    // desktop's accessibility bus answers a moment after the program starts.
    static const bool listening = [] {
        return QTest::qWaitFor([] { return QAccessible::isActive(); }, 1000);
    }();
    // CTest runs this where a screen reader's bus is set up, and says so.
    QVERIFY2(listening || !qEnvironmentVariableIsSet("KELMAR_ACCESSIBILITY_BUS"),
             "the accessibility bus did not answer");
    if (!listening) {
        QSKIP("no screen reader listens: run on a desktop session with assistive technology on");
    }
    StartedProgram started;
    QWidget* shown = started.openWindow(window);
    prepare(shown, box + QStringLiteral("=12"));
    QVERIFY(activate(shown));
    child<QWidget>(shown, from)->setFocus(Qt::TabFocusReason);
    listenedBox = child<QLineEdit>(shown, box);
    listenedBox->deselect();
    told.clear();
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(hear);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QAccessible::installUpdateHandler(before);
    QVERIFY(listenedBox->hasFocus());
    QVERIFY(listenedBox->hasSelectedText());
    QVERIFY(!told.isEmpty());
    QCOMPARE(told.first().type, QAccessible::Focus);
    QVERIFY2(!told.first().selected, "the focus was told after the selection");
    // Told once: told again, it reads as the focus lost and taken back, and a screen reader
    // may keep the later report alone, which comes after the caret.
    QCOMPARE(std::count_if(told.cbegin(), told.cend(),
                           [](const Told& report) { return report.type == QAccessible::Focus; }),
             1);
}

void TestAccessibility::windowsDescribeThemselves_data() {
    const DataTable<QString> row("window");
    for (const char* window : {"FrmStart", "FrmGenStat", "FrmClass", "Frmmagic", "FrmChar"}) {
        row(window, QString::fromLatin1(window));
    }
}

// Every window has a description a screen reader reads as it opens.
void TestAccessibility::windowsDescribeThemselves() {
    QFETCH(QString, window);
    StartedProgram started;
    QWidget* shown = started.openWindow(window);
    QVERIFY(
        !QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Description).isEmpty());
}

void TestAccessibility::spellListCaretMovesByLine_data() {
    const DataTable<QList<QKeyCombination>, QString> row("keys", "line");
    row("at first", {}, "232/Call Flammie (SBD)");
    row("Down", {Qt::Key_Down}, "1/Diamond Missile");
    row("Down, Down", {Qt::Key_Down, Qt::Key_Down}, "2/Earthquake");
    row("Down, Down, Up", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, "1/Diamond Missile");
    row("Page Down reaches lines out of sight",
        {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown},
        "PAGE"); // checked by line number below
    // The list ends with a line break, after which the caret stands at the very end.
    row("Ctrl+End, Up: the last entry", {Qt::ControlModifier | Qt::Key_End, Qt::Key_Up}, "LAST");
}

// The list is read only, yet the arrows move a caret through it line by line, so that a
// screen reader reads every entry.
void TestAccessibility::spellListCaretMovesByLine() {
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, line);
    StartedProgram started;
    QWidget* window = started.openWindow(QStringLiteral("Frmmagic"));
    QPlainTextEdit* list = spellList(window);
    const QString text = list->toPlainText();
    QVERIFY(activate(window));
    list->setFocus(Qt::TabFocusReason);

    for (const QKeyCombination key : keys) {
        QTest::keyClick(list, key.key(), key.keyboardModifiers());
    }
    QTest::keyClicks(list, QStringLiteral("x")); // typing changes nothing

    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (line == QLatin1String("LAST")) {
        QCOMPARE(lineAtCaret(list), lines.last());
    } else if (line == QLatin1String("PAGE")) {
        QVERIFY(list->textCursor().blockNumber() > 20);
        QCOMPARE(lineAtCaret(list), lines.at(list->textCursor().blockNumber()));
    } else {
        QCOMPARE(lineAtCaret(list), line);
    }
    QCOMPARE(list->toPlainText(), text);
    QVERIFY(list->isReadOnly());
}

void TestAccessibility::menuItemAnswersBeforeItsBox_data() {
    const DataTable<QString> row("item");
    row("Undo of In the File", "mnuUndo");
    row("Redo of In the File", "mnuRedo");
    row("Copy to Save 2", "mnuCopyTo(1)");
    row("Open of the main window", "mnuOpen");
}

// A screen reader's press on a menu item answers before any box the item shows: the box comes
// from the event loop, and the reader is not left waiting until the player closes it.
void TestAccessibility::menuItemAnswersBeforeItsBox() {
    QFETCH(QString, item);
    StartedProgram started;
    QWidget* owner = started.window;
    if (item == QLatin1String("mnuUndo") || item == QLatin1String("mnuRedo")) {
        child<QLineEdit>(started.window, QStringLiteral("TxtLuc"))->setText(QStringLiteral("5000"));
        QTest::mouseClick(child<QPushButton>(started.window, QStringLiteral("Command4")),
                          Qt::LeftButton);
        started.session.showInTheFileBeside(started.window);
        owner = started.session.inTheFile();
        if (item == QLatin1String("mnuRedo")) {
            choose(child<QAction>(owner, QStringLiteral("mnuUndo")));
        }
    }
    if (item == QLatin1String("mnuOpen")) {
        started.dialogs.answerFile(QString());
    }
    started.dialogs.messages.clear();
    const auto shown = [&] {
        return started.dialogs.messages.size() + started.dialogs.questions.size() +
               started.dialogs.fileFilters.size();
    };
    const int before = shown();
    const QByteArray bytes = started.fixture.bytes();
    QAction* action = child<QAction>(owner, item);
    QVERIFY(action->isEnabled());
    QAccessibleInterface* accessible = nullptr;
    for (QObject* holder : action->associatedObjects()) {
        if (auto* bar = qobject_cast<QWidget*>(holder); bar && !accessible) {
            accessible = accessibleItem(bar, QString(action->text()).remove(QLatin1Char('&')));
        }
    }
    QVERIFY2(accessible && accessible->actionInterface(), qPrintable(action->text()));

    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(shown(), before);
    QCOMPARE(started.fixture.bytes(), bytes);

    QTRY_VERIFY(shown() > before);
}

QTEST_MAIN(TestAccessibility)
#include "tst_Accessibility.moc"
