// What every window shows of the selected member (and of the spell target) is what the next
// Set writes to, however the choice was made and whatever happened to the main window.
#include "ClassNames.h"
#include "DataTable.h"
#include "Find.h"
#include "StartedProgram.h"
#include "app/file/SaveMessages.h"
#include "app/start/FrmStart.h"
#include "editors/chooser/FrmChar.h"
#include "editors/class/ClassTable.h"
#include "editors/class/FrmClass.h"
#include "editors/spells/Frmmagic.h"
#include "editors/stats/FrmGenStat.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdio>

using namespace SaveLayout;

namespace {

const QStringList KevinsClasses = classesOf("Kevin");
const QStringList DuransClasses = classesOf("Duran");
const QStringList AngelasClasses = classesOf("Angela");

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
        chooser = started.session.window<FrmChar>();
        stats = started.session.window<FrmGenStat>();
        started.dialogs.messages.clear();
    }

    // What each window says of the selected member, and that it is `index`, named `name`.
    void expectEveryWindowNames(int index, const QString& name) {
        QCOMPARE(started.session.selection().index(), index);
        QCOMPARE(marked(started.session.window<FrmStart>(), QStringLiteral("Optionchr"), 3), index);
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

// The four kinds of Set, each as the user makes it in its window.
enum class SetKind { Money, Stat, Class, Spell };

void makeSet(Desk& desk, SetKind kind) {
    switch (kind) {
    case SetKind::Money:
        child<QLineEdit>(desk.started.window, QStringLiteral("TxtLuc"))
            ->setText(QStringLiteral("4321"));
        press(desk.started.window, "Command4");
        break;
    case SetKind::Stat:
        clickOption(option(desk.stats, QStringLiteral("OptAtt(0)")));
        child<QLineEdit>(desk.stats, QStringLiteral("TxtValue"))->setText(QStringLiteral("20"));
        press(desk.stats, "Command3");
        break;
    case SetKind::Class:
        clickOption(option(desk.classWindow, QStringLiteral("OptDark")));
        press(desk.classWindow, "CmdSet");
        break;
    case SetKind::Spell:
        setSpellSlot3(desk.magic);
        break;
    }
}

// The bytes a Set of `kind` changes when member `index` is selected, and one of them with the
// value it must then hold.
QList<int> changedBy(SetKind kind, int index) {
    const int member = memberOffset(index);
    switch (kind) {
    case SetKind::Money:
        return {Luc.offset, Luc.offset + 1, Luc.offset + 2};
    case SetKind::Stat:
        return {Strength.at(member).offset};
    case SetKind::Class:
        return {ClassStage.at(member).offset, ClassPath.at(member).offset,
                ClassStageTag.at(member).offset};
    case SetKind::Spell:
        return {spellSlotId(3).at(member).offset, spellSlotTarget(3).at(member).offset};
    }
    return {};
}

std::pair<int, int> witnessOf(SetKind kind, int index) {
    const int member = memberOffset(index);
    switch (kind) {
    case SetKind::Money:
        return {Luc.offset, 4321 & 0xFF};
    case SetKind::Stat:
        return {Strength.at(member).offset, 20};
    case SetKind::Class:
        return {ClassStage.at(member).offset, 1};
    case SetKind::Spell:
        return {spellSlotId(3).at(member).offset, 1};
    }
    return {};
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool moveFile(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// What another program does to the save while the editor has it open.
enum class Act { RenameOtherParty, RenameSameParty, CopyOtherParty, Empty, RenameReadOnly, Delete };

// The one message of a Set that did not go through.
QList<RecordedMessage> warnedOnly(const QString& text) {
    return {RecordedMessage{text, ExpectedTitle, Dialogs::Icon::Warning}};
}

QString heroName(int code) {
    return QString::fromLatin1(HeroNames[code]);
}

// The moments of a Set at which another program may write the file in place.
enum class Moment { BeforeWrite, BeforeFlush, AfterFlush };

// What that program writes: its own whole save (same party, other bytes; or member 1 now
// another hero), nothing (the file emptied), or a few bytes into the file as it is.
enum class Writes { WholeSave, OtherHero, Nothing, Marker, SetsOwnByte };

// The file after the program wrote it in place, as it stood with `now`; `original` is the
// save as the editor opened it.
QByteArray writtenBy(Writes writes, const QByteArray& now, const QByteArray& original) {
    QByteArray after = original;
    switch (writes) {
    case Writes::WholeSave:
        after[200] = char(~after[200]);
        after[Strength.at(memberOffset(1)).offset] = char(77);
        break;
    case Writes::OtherHero:
        after[HeroCode.offset] = char(5);
        break;
    case Writes::Nothing:
        return {};
    case Writes::Marker:
        return QByteArray(now).replace(0, 5, "XXXXX");
    case Writes::SetsOwnByte:
        return QByteArray(now).replace(Strength.at(memberOffset(1)).offset, 1, "\x63");
    }
    SaveFixture::fixChecksum(after);
    return after;
}

// `theirs` with `ours` written over it from `from` through the end of the slot, as one write
// into the file does (growing an emptied file with zeros before it).
QByteArray writtenOver(QByteArray theirs, const QByteArray& ours, int from) {
    if (theirs.size() < from) {
        theirs.append(QByteArray(from - theirs.size(), '\0'));
    }
    return theirs.replace(from, SlotSize - from, ours.mid(from, SlotSize - from));
}

} // namespace

Q_DECLARE_METATYPE(Moment)
Q_DECLARE_METATYPE(Writes)

class TestSelection : public QObject {
    Q_OBJECT

private slots:
    void memberChosenAnyWayIsShownAndWritten_data();
    void memberChosenAnyWayIsShownAndWritten();
    void targetChosenAnyWayIsWritten_data();
    void targetChosenAnyWayIsWritten();
    void reloadedMainWindowAgreesEverywhere_data();
    void reloadedMainWindowAgreesEverywhere();
    void otherProgramsPartyIsShownBeforeAnySet_data();
    void otherProgramsPartyIsShownBeforeAnySet();
    void replacedWhileWritingIsNeverValueSet_data();
    void replacedWhileWritingIsNeverValueSet();
    void writtenAtTheSameMomentIsToldAsFound_data();
    void writtenAtTheSameMomentIsToldAsFound();
};

namespace {

void addWayRows() {
    const DataTable<int> row("way");
    row("mouse click", int(Way::Click));
    row("arrow key", int(Way::Arrow));
    row("Space", int(Way::Space));
    row("screen reader's Toggle", int(Way::Toggle));
}

} // namespace

void TestSelection::memberChosenAnyWayIsShownAndWritten_data() {
    const DataTable<bool, int> row("inChooser", "way");
    for (const bool inChooser : {false, true}) {
        const char* group = inChooser ? "chooser" : "party buttons";
        const std::pair<const char*, Way> ways[] = {{"mouse click", Way::Click},
                                                    {"arrow key", Way::Arrow},
                                                    {"Space", Way::Space},
                                                    {"screen reader's Toggle", Way::Toggle}};
        for (const auto& [name, way] : ways) {
            row(rowName("%s, %s", group, name), inChooser, int(way));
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

    // And once more, by way of "One\\All", to "Caster", which the game stores as 0: the arrows
    // go round the options in their order.
    QRadioButton* oneOrAll = option(desk.magic, QStringLiteral("OptTarget(2)"));
    choose(Way(way), all, oneOrAll, Qt::Key_Down);
    choose(Way(way), oneOrAll, caster, Qt::Key_Down);
    QCOMPARE(marked(desk.magic, QStringLiteral("OptTarget"), 4), 3);
    setSpellSlot3(desk.magic);
    QCOMPARE(int(desk.started.fixture.bytes()[spellSlotTarget(3).at(0).offset]), 0);
    QCOMPARE(desk.started.dialogs.messages, (QList<RecordedMessage>{ValueSet, ValueSet}));
}

void TestSelection::reloadedMainWindowAgreesEverywhere_data() {
    const DataTable<bool> row("otherFile");
    row("same file", false);
    row("file with other heroes", true);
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
    desk.started.window = desk.started.session.window<FrmStart>();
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

void TestSelection::otherProgramsPartyIsShownBeforeAnySet_data() {
    const DataTable<int, int> row("act", "kind");
    const std::pair<const char*, Act> acts[] = {
        {"renamed over it, other party", Act::RenameOtherParty},
        {"renamed over it, same party", Act::RenameSameParty},
        {"copied into it, other party", Act::CopyOtherParty},
        {"emptied", Act::Empty},
        {"renamed over it, read-only", Act::RenameReadOnly},
        {"deleted", Act::Delete}};
    const std::pair<const char*, SetKind> kinds[] = {{"money", SetKind::Money},
                                                     {"stat", SetKind::Stat},
                                                     {"class", SetKind::Class},
                                                     {"spell", SetKind::Spell}};
    for (const auto& [actName, act] : acts) {
        for (const auto& [kindName, kind] : kinds) {
            row(rowName("%s, %s", actName, kindName), int(act), int(kind));
        }
    }
}

// Another program saves while the editor is open. A Set then writes nothing into a file the
// user has not seen, or into a hero the user did not choose: it says what happened, every
// window shows the party now in the file (before the message is read), the selected position
// stays, and the next Set writes to the hero now shown.
void TestSelection::otherProgramsPartyIsShownBeforeAnySet() {
    QFETCH(int, act);
    QFETCH(int, kind);
    Desk desk({0, 1, 2});
    desk.stats->show();
    clickOption(option(desk.started.window, QStringLiteral("Optionchr(1)")));
    desk.expectEveryWindowNames(1, QStringLiteral("Kevin"));

    const QString path = desk.started.fixture.path();
    const QString aside = path + QStringLiteral(".old");
    const QByteArray original = desk.started.fixture.bytes();
    SaveFixture other;
    const bool otherParty = Act(act) != Act::RenameSameParty;
    if (otherParty) {
        other.setHeroCodes(5, 4, 3);
    }
    other.poke(Strength.at(memberOffset(1)).offset, bytesOf({77}));
    QByteArray atPath = other.bytes();
    QString expectedText;
    bool pickedUp = true;
    switch (Act(act)) {
    case Act::RenameOtherParty:
    case Act::RenameSameParty:
    case Act::RenameReadOnly:
        // As emulators save: the old file moved aside, a new one renamed into its place.
        QVERIFY(moveFile(path, aside));
        QVERIFY(writeFile(path + QStringLiteral(".new"), atPath));
        QVERIFY(moveFile(path + QStringLiteral(".new"), path));
        if (Act(act) == Act::RenameReadOnly) {
            desk.started.plan->openError = SaveError::AccessDenied;
            expectedText = reopenRefusedMessage(SaveError::FileReplaced, SaveError::AccessDenied);
            pickedUp = false;
        } else {
            expectedText = reopenedMessage(SaveError::FileReplaced);
        }
        break;
    case Act::CopyOtherParty:
        QVERIFY(writeFile(path, atPath)); // the same file, other contents
        expectedText = partyChangedMessage();
        break;
    case Act::Empty:
        QVERIFY(writeFile(path, {}));
        atPath.clear();
        expectedText = saveFailureMessage(SaveError::TooShort);
        pickedUp = false;
        break;
    case Act::Delete:
        QVERIFY(moveFile(path, aside));
        atPath.clear();
        expectedText = reopenRefusedMessage(SaveError::FileDeleted, SaveError::NotFound);
        pickedUp = false;
        break;
    }
    const bool movedAside = QFile::exists(aside);
    const QString shownName = pickedUp && otherParty ? heroName(4) : QStringLiteral("Kevin");
    const QStringList shownParty = pickedUp && otherParty
                                       ? QStringList{heroName(5), heroName(4), heroName(3)}
                                       : QStringList{"Duran", "Kevin", "Hawk"};
    QStringList partyWhenTold;
    desk.started.dialogs.onMessage = [&](const RecordedMessage&) {
        for (int i = 0; i < 3; ++i) {
            partyWhenTold
                << option(desk.started.window, QStringLiteral("Optionchr(%1)").arg(i))->text();
        }
    };

    makeSet(desk, SetKind(kind));

    QCOMPARE(desk.started.dialogs.messages, warnedOnly(expectedText));
    QCOMPARE(partyWhenTold, shownParty);
    QCOMPARE(QFile::exists(path), !atPath.isEmpty() || Act(act) == Act::Empty);
    QCOMPARE(readFile(path), atPath);
    if (movedAside) {
        QCOMPARE(readFile(aside), original);
    }
    desk.expectEveryWindowNames(1, shownName);
    QCOMPARE(classCaptions(desk.classWindow), classNamesOf(shownName).value());
    if (!pickedUp) {
        return;
    }

    // The next Set writes to the hero now shown, in the file now at the path.
    desk.started.dialogs.onMessage = nullptr;
    desk.started.dialogs.messages.clear();
    makeSet(desk, SetKind(kind));
    QCOMPARE(desk.started.dialogs.messages, QList<RecordedMessage>{ValueSet});
    const QByteArray after = readFile(path);
    const auto [witness, value] = witnessOf(SetKind(kind), 1);
    QCOMPARE(int(quint8(after[witness])), value);
    QVERIFY(onlyChanged(atPath, after, changedBy(SetKind(kind), 1)));
    QVERIFY(SaveFixture::checksumValid(after));
    if (movedAside) {
        QCOMPARE(readFile(aside), original);
    }
}

void TestSelection::replacedWhileWritingIsNeverValueSet_data() {
    const DataTable<bool> row("renamed");
    row("another save renamed over it", true);
    row("emptied", false);
}

// Another program acts in the instant between the editor's read of the slot and its write:
// the change lands in the file moved away, or grows the emptied one. The check after the
// flush finds it, and "Value Set!" is not said.
void TestSelection::replacedWhileWritingIsNeverValueSet() {
    QFETCH(bool, renamed);
    Desk desk({0, 1, 2});
    desk.stats->show();
    clickOption(option(desk.started.window, QStringLiteral("Optionchr(1)")));
    const QString path = desk.started.fixture.path();
    const QString aside = path + QStringLiteral(".old");
    SaveFixture other;
    other.setHeroCodes(5, 4, 3);
    const QByteArray newer = other.bytes();
    desk.started.plan->beforeWrite = [&] {
        if (renamed) {
            QVERIFY(moveFile(path, aside));
            QVERIFY(writeFile(path + QStringLiteral(".new"), newer));
            QVERIFY(moveFile(path + QStringLiteral(".new"), path));
        } else {
            QVERIFY(writeFile(path, {}));
        }
    };

    makeSet(desk, SetKind::Stat);

    if (renamed) {
        QCOMPARE(desk.started.dialogs.messages,
                 warnedOnly(reopenedMessage(SaveError::ReplacedWhileWriting)));
        QCOMPARE(readFile(path), newer);
        QCOMPARE(int(readFile(aside)[Strength.at(memberOffset(1)).offset]), 20);
        desk.expectEveryWindowNames(1, heroName(4));
    } else {
        QCOMPARE(desk.started.dialogs.messages,
                 warnedOnly(saveFailureMessage(SaveError::EmptiedWhileWriting)));
        QVERIFY(!hasSlotMarker(std::span(
            reinterpret_cast<const std::uint8_t*>(readFile(path).constData()), SlotMarker.width)));
        desk.expectEveryWindowNames(1, QStringLiteral("Kevin"));
    }
}

void TestSelection::writtenAtTheSameMomentIsToldAsFound_data() {
    const DataTable<Moment, Writes, int, SaveError> row("moment", "writes", "size", "told");
    using enum SaveError;
    const struct {
        const char* name;
        Writes writes;
        int size;
        SaveError before, duringFlush, afterFlush;
    } kinds[] = {
        {"its whole save", Writes::WholeSave, 8192, MixedWhileWriting, SavedOverWhileWriting,
         SavedOverWhileWriting},
        {"its whole save, member 1 another hero", Writes::OtherHero, 8192, PartyChangedWhileWriting,
         PartyChangedWhileWriting, PartyChangedWhileWriting},
        {"nothing, file of 2048 bytes", Writes::Nothing, 2048, EmptiedWhileWriting,
         EmptiedWhileWriting, EmptiedWhileWriting},
        {"nothing, file of 8192 bytes", Writes::Nothing, 8192, EmptiedWhileWriting,
         EmptiedWhileWriting, EmptiedWhileWriting},
        {"over the marker", Writes::Marker, 8192, OverwrittenWhileWriting, OverwrittenWhileWriting,
         OverwrittenWhileWriting},
        // Before the write, the editor's own byte comes last and the slot is whole.
        {"over the Set's byte", Writes::SetsOwnByte, 8192, None, MixedWhileWriting,
         MixedWhileWriting},
    };
    for (const auto& kind : kinds) {
        row(rowName("before the write, %s", kind.name), Moment::BeforeWrite, kind.writes, kind.size,
            kind.before);
        row(rowName("between write and flush, %s", kind.name), Moment::BeforeFlush, kind.writes,
            kind.size, kind.duringFlush);
        row(rowName("between flush and read-back, %s", kind.name), Moment::AfterFlush, kind.writes,
            kind.size, kind.afterFlush);
    }
}

// An emulator writes the save in place at the very moment of a Set. The slot read back after
// the flush says what became of the change: "Value Set!" only when it is there, whole;
// otherwise what was found, with the file left as the two programs left it (never summed
// anew over bytes the editor did not choose), and the windows naming the heroes in the file.
void TestSelection::writtenAtTheSameMomentIsToldAsFound() {
    QFETCH(Moment, moment);
    QFETCH(Writes, writes);
    QFETCH(int, size);
    QFETCH(SaveError, told);
    Desk desk({0, 1, 2});
    desk.stats->show();
    clickOption(option(desk.started.window, QStringLiteral("Optionchr(1)")));
    const QString path = desk.started.fixture.path();
    desk.started.fixture.setBytes(desk.started.fixture.bytes().first(size));
    const QByteArray original = readFile(path);
    QByteArray intended = original;
    const int field = Strength.at(memberOffset(1)).offset;
    intended[field] = char(20);
    SaveFixture::fixChecksum(intended);

    const auto otherProgram = [&] {
        QVERIFY(writeFile(path, writtenBy(writes, readFile(path), original)));
    };
    switch (moment) {
    case Moment::BeforeWrite:
        desk.started.plan->beforeWrite = otherProgram;
        break;
    case Moment::BeforeFlush:
        desk.started.plan->beforeFlush = otherProgram;
        break;
    case Moment::AfterFlush:
        desk.started.plan->afterFlush = otherProgram;
        break;
    }

    makeSet(desk, SetKind::Stat);

    const QByteArray expected =
        moment == Moment::BeforeWrite
            ? writtenOver(writtenBy(writes, original, original), intended, field)
            : writtenBy(writes, intended, original);
    QCOMPARE(readFile(path), expected);
    QCOMPARE(desk.started.dialogs.messages, told == SaveError::None
                                                ? QList<RecordedMessage>{ValueSet}
                                                : warnedOnly(saveFailureMessage(told)));
    const QString firstHero = writes == Writes::OtherHero ? heroName(5) : heroName(0);
    QCOMPARE(option(desk.started.window, QStringLiteral("Optionchr(0)"))->text(), firstHero);
    desk.expectEveryWindowNames(1, QStringLiteral("Kevin"));
}

QTEST_MAIN(TestSelection)
#include "tst_Selection.moc"
