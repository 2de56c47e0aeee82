// What every window shows of the selected member (and of the spell target) is what the next
// Set writes to, however the choice was made and whatever happened to the main window.
#include "Find.h"
#include "StartedProgram.h"
#include "editors/chooser/FrmChar.h"
#include "editors/class/FrmClass.h"
#include "editors/spells/Frmmagic.h"
#include "editors/stats/FrmGenStat.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace SaveLayout;

namespace {

const QStringList KevinsClasses{"Grappler",     "Monk",       "Bashkar", "God Hand",
                                "Warrior Monk", "Death Hand", "Dervish"};
const QStringList DuransClasses{"Fighter", "Knight",       "Gladiator", "Paladin",
                                "Lord",    "Sword Master", "Duelist"};
const QStringList AngelasClasses{"Magician", "Sorceress",   "Delvar", "Grand Divina",
                                 "Archmage", "Rune Master", "Magus"};

QRadioButton* option(QWidget* window, const QString& name) {
    return child<QRadioButton>(window, name);
}

void press(QWidget* window, const char* button) {
    QTest::mouseClick(child<QPushButton>(window, QLatin1String(button)), Qt::LeftButton);
}

QString labelOf(QWidget* window) {
    return child<QLabel>(window, QStringLiteral("Label1"))->text();
}

QStringList classCaptions(QWidget* window) {
    QStringList texts;
    for (const char* name : {"OptBase", "OptLight", "OptDark", "OptLightLight", "OptLightDark",
                             "OptDarkLight", "OptDarkDark"}) {
        texts << option(window, QLatin1String(name))->text();
    }
    return texts;
}

// The index of the one option of `array` (0 to count - 1) that is marked, or -1.
int marked(QWidget* window, const QString& array, int count) {
    int found = -1;
    for (int i = 0; i < count; ++i) {
        if (option(window, QStringLiteral("%1(%2)").arg(array).arg(i))->isChecked()) {
            if (found >= 0) {
                return -2;
            }
            found = i;
        }
    }
    return found;
}

enum class Way { Click, Arrow, Space, Toggle };

// Chooses `to` the way a user of the mouse, the keyboard or a screen reader does; `from` is
// the option marked now, where the keyboard's focus is for an arrow key.
void choose(Way way, QRadioButton* from, QRadioButton* to, Qt::Key arrow) {
    switch (way) {
    case Way::Click:
        clickOption(to);
        break;
    case Way::Arrow:
        QVERIFY(activate(from->window()));
        from->setFocus();
        QTest::keyClick(from, arrow);
        break;
    case Way::Space:
        QVERIFY(activate(to->window()));
        to->setFocus();
        QTest::keyClick(to, Qt::Key_Space);
        break;
    case Way::Toggle: {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(to);
        QVERIFY(accessible && accessible->actionInterface());
        QVERIFY(accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        break;
    }
    }
}

// The program with the class and spell windows open beside the main window and the
// choose-character dialog open from the class window's menu; the stats window exists, hidden.
struct Desk {
    explicit Desk(std::array<std::uint8_t, 3> heroes) : started(heroes) {
        classWindow = started.openEditor(QStringLiteral("Command3"));
        magic = started.openEditor(QStringLiteral("Command1"));
        child<QAction>(classWindow, QStringLiteral("mnuChoose"))->trigger();
        chooser = started.session.chooser();
        stats = started.session.genStat();
        started.dialogs.messages.clear();
    }

    // What each window says of the selected member, and that it is `index`, named `name`.
    void expectEveryWindowNames(int index, const QString& name) {
        QCOMPARE(started.session.selection().index(), index);
        QCOMPARE(marked(started.session.start(), QStringLiteral("Optionchr"), 3), index);
        QCOMPARE(marked(chooser, QStringLiteral("Option1"), 3), index);
        QCOMPARE(option(chooser, QStringLiteral("Option1(%1)").arg(index))->text(), name);
        QCOMPARE(labelOf(stats), QStringLiteral("Current Character: \n") + name);
        QCOMPARE(labelOf(classWindow), QStringLiteral("Current Character: ") + name);
        const QString described = child<QPushButton>(magic, QStringLiteral("CmdSet"))->toolTip();
        QVERIFY2(described.contains(name), qPrintable(described));
        QCOMPARE(child<QPushButton>(magic, QStringLiteral("CmdSet"))->accessibleDescription(),
                 described);
    }

    StartedProgram started;
    QPointer<QWidget> classWindow;
    QPointer<QWidget> magic;
    QPointer<FrmChar> chooser;
    QPointer<FrmGenStat> stats;
};

// Slot 3 with the identifier in the box, then Set.
void setSpellSlot3(QWidget* magic) {
    child<QLineEdit>(magic, QStringLiteral("TxtSlot"))->setText(QStringLiteral("3"));
    press(magic, "CmdSet");
}

} // namespace

class TestSelection : public QObject {
    Q_OBJECT

private slots:
    void memberChosenAnyWayIsShownAndWritten_data();
    void memberChosenAnyWayIsShownAndWritten();
    void targetChosenAnyWayIsWritten_data();
    void targetChosenAnyWayIsWritten();
    void reloadedMainWindowAgreesEverywhere_data();
    void reloadedMainWindowAgreesEverywhere();
};

namespace {

void addWayRows() {
    QTest::addColumn<int>("way");
    QTest::newRow("mouse click") << int(Way::Click);
    QTest::newRow("arrow key") << int(Way::Arrow);
    QTest::newRow("Space") << int(Way::Space);
    QTest::newRow("screen reader's Toggle") << int(Way::Toggle);
}

} // namespace

void TestSelection::memberChosenAnyWayIsShownAndWritten_data() {
    QTest::addColumn<bool>("inChooser");
    QTest::addColumn<int>("way");
    for (const bool inChooser : {false, true}) {
        const char* group = inChooser ? "chooser" : "party buttons";
        const std::pair<const char*, Way> ways[] = {{"mouse click", Way::Click},
                                                    {"arrow key", Way::Arrow},
                                                    {"Space", Way::Space},
                                                    {"screen reader's Toggle", Way::Toggle}};
        for (const auto& [name, way] : ways) {
            QTest::addRow("%s, %s", group, name) << inChooser << int(way);
        }
    }
}

void TestSelection::memberChosenAnyWayIsShownAndWritten() {
    QFETCH(bool, inChooser);
    QFETCH(int, way);
    Desk desk({0, 1, 5});
    desk.expectEveryWindowNames(0, QStringLiteral("Duran"));
    QWidget* group = inChooser ? static_cast<QWidget*>(desk.chooser)
                               : static_cast<QWidget*>(desk.started.window);
    const QString array = inChooser ? QStringLiteral("Option1") : QStringLiteral("Optionchr");

    choose(Way(way), option(group, array + QStringLiteral("(0)")),
           option(group, array + QStringLiteral("(1)")), Qt::Key_Down);

    desk.expectEveryWindowNames(1, QStringLiteral("Kevin"));
    QCOMPARE(classCaptions(desk.classWindow), KevinsClasses);
    QVERIFY(desk.started.dialogs.messages.isEmpty());

    // The next Set of the spell window and of the class window go to Kevin, member 2.
    const QByteArray before = desk.started.fixture.bytes();
    setSpellSlot3(desk.magic);
    clickOption(option(desk.classWindow, QStringLiteral("OptDark")));
    press(desk.classWindow, "CmdSet");
    const QByteArray after = desk.started.fixture.bytes();
    const int member = memberOffset(1);
    QCOMPARE(desk.started.dialogs.messages, (QList<RecordedMessage>{ValueSet, ValueSet}));
    QCOMPARE(int(after[spellSlotId(3).at(member).offset]), 1);
    QCOMPARE(int(after[ClassStage.at(member).offset]), 1);
    QVERIFY(onlyChanged(before, after,
                        {spellSlotId(3).at(member).offset, spellSlotTarget(3).at(member).offset,
                         ClassStage.at(member).offset, ClassPath.at(member).offset,
                         ClassStageTag.at(member).offset}));
    QVERIFY(SaveFixture::checksumValid(after));
}

void TestSelection::targetChosenAnyWayIsWritten_data() {
    addWayRows();
}

void TestSelection::targetChosenAnyWayIsWritten() {
    QFETCH(int, way);
    Desk desk({0, 1, 5});
    QRadioButton* one = option(desk.magic, QStringLiteral("OptTarget(0)"));
    QRadioButton* all = option(desk.magic, QStringLiteral("OptTarget(1)"));
    QRadioButton* caster = option(desk.magic, QStringLiteral("OptTarget(3)"));
    clickOption(one);

    choose(Way(way), one, all, Qt::Key_Right);
    QCOMPARE(marked(desk.magic, QStringLiteral("OptTarget"), 4), 1);
    setSpellSlot3(desk.magic);
    QCOMPARE(int(desk.started.fixture.bytes()[spellSlotTarget(3).at(0).offset]), 2);

    // And once more from "All" to "Caster", which the game stores as 0.
    choose(Way(way), all, caster, Qt::Key_Down);
    QCOMPARE(marked(desk.magic, QStringLiteral("OptTarget"), 4), 3);
    setSpellSlot3(desk.magic);
    QCOMPARE(int(desk.started.fixture.bytes()[spellSlotTarget(3).at(0).offset]), 0);
    QCOMPARE(desk.started.dialogs.messages, (QList<RecordedMessage>{ValueSet, ValueSet}));
}

void TestSelection::reloadedMainWindowAgreesEverywhere_data() {
    QTest::addColumn<bool>("otherFile");
    QTest::newRow("same file") << false;
    QTest::newRow("file with other heroes") << true;
}

void TestSelection::reloadedMainWindowAgreesEverywhere() {
    QFETCH(bool, otherFile);
    Desk desk({0, 1, 5});
    clickOption(option(desk.chooser, QStringLiteral("Option1(1)")));
    // General Stats takes the main window's place; then the main window is closed.
    press(desk.started.window, "cmdGenStats");
    QVERIFY(desk.stats->isVisible());
    QVERIFY(desk.started.window->close());
    QTRY_VERIFY(!desk.started.window);

    SaveFixture other;
    other.setHeroCodes(3, 4, 2);
    SaveFixture& chosen = otherFile ? other : desk.started.fixture;
    desk.started.dialogs.answerFile(chosen.path());
    press(desk.stats, "Command1"); // "Return to Selection" loads the main window again
    desk.started.window = desk.started.session.start();
    QVERIFY(desk.started.window->isVisible());
    QVERIFY(desk.stats && desk.classWindow && desk.chooser && desk.magic);

    const QString first = otherFile ? QStringLiteral("Angela") : QStringLiteral("Duran");
    desk.expectEveryWindowNames(0, first);
    QCOMPARE(classCaptions(desk.classWindow), otherFile ? AngelasClasses : DuransClasses);
    const QStringList party =
        otherFile ? QStringList{"Angela", "Carlie", "Hawk"} : QStringList{"Duran", "Kevin", "Lise"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(option(desk.chooser, QStringLiteral("Option1(%1)").arg(i))->text(), party[i]);
    }

    // The next Set of every editor writes to member 1 of the file now open.
    desk.started.dialogs.messages.clear();
    const QByteArray firstBefore = desk.started.fixture.bytes();
    const QByteArray before = chosen.bytes();
    desk.started.window->hide();
    desk.stats->show();
    clickOption(option(desk.stats, QStringLiteral("OptAtt(0)")));
    child<QLineEdit>(desk.stats, QStringLiteral("TxtValue"))->setText(QStringLiteral("20"));
    press(desk.stats, "Command3");
    setSpellSlot3(desk.magic);
    const QByteArray after = chosen.bytes();
    QCOMPARE(desk.started.dialogs.messages, (QList<RecordedMessage>{ValueSet, ValueSet}));
    QCOMPARE(int(after[Strength.offset]), 20);
    QCOMPARE(int(after[spellSlotId(3).offset]), 1);
    QVERIFY(onlyChanged(before, after,
                        {Strength.offset, spellSlotId(3).offset, spellSlotTarget(3).offset}));
    if (otherFile) {
        QCOMPARE(desk.started.fixture.bytes(), firstBefore);
    }

    // A pick in the reloaded main window reaches the windows that outlived the old one.
    desk.started.window->show();
    clickOption(option(desk.started.window, QStringLiteral("Optionchr(2)")));
    desk.expectEveryWindowNames(2, party[2]);
}

QTEST_MAIN(TestSelection)
#include "tst_Selection.moc"
