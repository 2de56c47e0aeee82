// "In the File": what the view shows of the file's bytes, how it follows the file whoever
// changed it, taking a Set back and making it again, and the message when another program
// writes a Set away.

#include "DataTable.h"
#include "Find.h"
#include "InTheFileCells.h"
#include "MenuWays.h"
#include "StartedProgram.h"
#include "app/editing/Selection.h"
#include "app/file/SaveMessages.h"
#include "app/file/SlotNews.h"
#include "app/inthefile/InTheFileWindow.h"
#include "app/inthefile/SlotRows.h"
#include "app/start/FrmStart.h"
#include "editors/stats/FrmGenStat.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <algorithm>

using namespace SaveLayout;

using Party3 = std::array<std::uint8_t, 3>;

namespace {

// How long another program's change may take to show: the watcher's settling and more.
constexpr int HeardWithin = 1000;

InTheFileWindow* openView(StartedProgram& started, QMainWindow* from, Way way = Way::Mouse) {
    QAction* item = child<QAction>(from, QStringLiteral("mnuInTheFile"));
    choose(from, item, nullptr, QKeySequence(Qt::CTRL | Qt::Key_I), way);
    return started.session.inTheFile();
}

// A number as the file keeps it, read here by hand: little-endian from `offset`.
int numberAt(const QByteArray& bytes, int offset, int width) {
    int value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
    }
    return value;
}

// Sets member `member`'s Strength to `value` in the stats window, by its controls.
void setStrength(StartedProgram& started, int member, const QString& value) {
    started.selectMember(member);
    QWidget* stats = started.open<FrmGenStat>();
    clickOption(child<QAbstractButton>(stats, QStringLiteral("OptAtt(0)")));
    auto* box = child<QLineEdit>(stats, QStringLiteral("TxtValue"));
    box->setText(value);
    QTest::mouseClick(child<QPushButton>(stats, QStringLiteral("Command3")), Qt::LeftButton);
}

// Qt tells assistive technology nothing unless a screen reader listens on the platform; a
// desktop's accessibility bus answers a moment after the program starts. CTest runs the tests
// of what is heard where one is set up, and says so.
bool readerListens() {
    static const bool listening = [] {
        return QTest::qWaitFor([] { return QAccessible::isActive(); }, 1000);
    }();
    return listening;
}

#define KELMAR_SKIP_UNLESS_HEARD()                                                                 \
    do {                                                                                           \
        QVERIFY2(readerListens() || !qEnvironmentVariableIsSet("KELMAR_ACCESSIBILITY_BUS"),        \
                 "the accessibility bus did not answer");                                          \
        if (!readerListens()) {                                                                    \
            QSKIP("no screen reader listens: run on a desktop session with assistive technology "  \
                  "on");                                                                           \
        }                                                                                          \
    } while (false)

// What a screen reader is told while `Heard` lives: every event, with the name of what it is
// about as it stood then.
struct Report {
    QAccessible::Event type;
    QObject* object;
    QAccessible::Role role;
    QString name;
    QString description;
    int row = -1;
    int column = -1;
};

QList<Report> heard;

void hear(QAccessibleEvent* event) {
    Report report{event->type(), event->object(), QAccessible::NoRole, {}, {}};
    if (QAccessibleInterface* about = event->accessibleInterface()) {
        report.role = about->role();
        report.name = about->text(QAccessible::Name);
        report.description = about->text(QAccessible::Description);
        if (QAccessibleTableCellInterface* cell = about->tableCellInterface()) {
            report.row = cell->rowIndex();
            report.column = cell->columnIndex();
        }
    }
    heard << report;
}

struct Heard {
    Heard() : before(QAccessible::installUpdateHandler(hear)) { heard.clear(); }
    ~Heard() { QAccessible::installUpdateHandler(before); }
    // What was told as a new name of `object`, in order.
    static QStringList namesOf(const QObject* object) {
        QStringList names;
        for (const Report& report : heard) {
            if (report.object == object && report.type == QAccessible::NameChanged) {
                names << report.name;
            }
        }
        return names;
    }
    // The descriptions of the table as it was told as focused, in order.
    static QStringList tableFocused(const QObject* table) {
        QStringList told;
        for (const Report& report : heard) {
            if (report.type == QAccessible::Focus && report.object == table &&
                report.role == QAccessible::Table) {
                told << report.description;
            }
        }
        return told;
    }
    // The cells told as focused, in order, as "row,column: name".
    static QStringList focusedCells() {
        QStringList cells;
        for (const Report& report : heard) {
            if (report.type == QAccessible::Focus && report.role == QAccessible::Cell) {
                cells << QStringLiteral("%1,%2: %3")
                             .arg(report.row)
                             .arg(report.column)
                             .arg(report.name);
            }
        }
        return cells;
    }
    QAccessible::UpdateHandler before;
};

// The name of the one heading a cell gives. Qt makes the headings' interfaces anew at each
// call and keeps none of them: given to its cache, they go with it rather than leak.
QString headingOf(const QList<QAccessibleInterface*>& headings) {
    for (QAccessibleInterface* heading : headings) {
        QAccessible::uniqueId(heading);
    }
    return headings.size() == 1 ? headings.first()->text(QAccessible::Name) : QString();
}

int rowHeaded(const InTheFileWindow* view, const QString& heading) {
    const QAbstractItemModel* model = view->table()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->headerData(row, Qt::Vertical).toString() == heading) {
            return row;
        }
    }
    return -1;
}

} // namespace

class TestInTheFile : public QObject {
    Q_OBJECT

private slots:
    void cellShowsBytes_data();
    void cellShowsBytes();
    void everyNumberOfEveryMember();
    void openedFromEveryWindow_data();
    void openedFromEveryWindow();
    void followsTheFile_data();
    void followsTheFile();
    void chosenMemberIsMarked();
    void copiesCellsAsText();
    void undoAndRedo_data();
    void undoAndRedo();
    void undoRefusedOnceAnotherProgramWrote();
    void lostChangeNoLongerOffered_data();
    void lostChangeNoLongerOffered();
    void anotherFileStartsEmptyHistory();
    void lostChangeIsToldOnce();
    void lossToldByTheNextWrite_data();
    void lossToldByTheNextWrite();
    void lossJudgedAgainstTheNewestWrite_data();
    void lossJudgedAgainstTheNewestWrite();
    void viewShowsTheFileBeforeTheLossIsTold();
    void undoChecksInsideItsWrite_data();
    void undoChecksInsideItsWrite();
    void undoRefusedAfterThePartyChanged();
    void undoFailingWhileWrittenBlamesNothingOfItsOwn_data();
    void undoFailingWhileWrittenBlamesNothingOfItsOwn();
    void setMakesTheSameCallsWithTheViewOpen();
    void namesTheBackupAndOpensItsFolder();
    void saysWhenChangesGoWithoutBackup();
    void backupsFolderNamedWhenNothingCanShowIt();
    void changesOfTheFileAreHeard_data();
    void changesOfTheFileAreHeard();
    void enteringTheTableReadsTheCell();
    void cellsReadOutSayWhoseTheyAre_data();
    void cellsReadOutSayWhoseTheyAre();
};

void TestInTheFile::cellShowsBytes_data() {
    // Each byte of `values` goes in at the offset beside it in `offsets`.
    const DataTable<Party3, QList<int>, QByteArray, QString, int, QString> row(
        "heroes", "offsets", "values", "heading", "member", "shown");
    const Party3 party{0, 1, 2};
    const auto fields =
        [](std::initializer_list<std::pair<Field, std::initializer_list<int>>> list) {
            QList<int> offsets;
            for (const auto& [field, values] : list) {
                for (int i = 0; i < static_cast<int>(values.size()); ++i) {
                    offsets << field.offset + i;
                }
            }
            return offsets;
        };
    row("level kept minus one", party, fields({{Level.at(255), {19}}}), bytesOf({19}), "Level", 1,
        "20");
    row("current HP 999", party, fields({{CurrentHP.at(510), {0, 0}}}), bytesOf({0xE7, 0x03}),
        "Current HP", 2, "999");
    row("maximum MP of member 3, at 1021", party, {1021, 1022}, bytesOf({0x34, 0x12}), "Maximum MP",
        2, "4660");
    row("money of 1000000", party, fields({{Luc, {0, 0, 0}}}), bytesOf({0x40, 0x42, 0x0F}),
        "Luc (party)", 0, "1000000");
    row("hero", party, fields({{HeroCode.at(255), {0}}}), bytesOf({5}), "Hero", 1, "Lise");
    row("unknown hero", party, fields({{HeroCode.at(510), {0}}}), bytesOf({9}), "Hero", 2,
        "unknown (9)");
    row("Angela's dark class", {3, 1, 2},
        fields({{ClassStage, {0}}, {ClassPath, {0}}, {ClassStageTag, {0}}}), bytesOf({1, 1, 7}),
        "Class", 0, "Delvar");
    row("Lise's dark-light class", {0, 1, 5},
        fields({{ClassStage.at(510), {0}}, {ClassPath.at(510), {0}}, {ClassStageTag.at(510), {0}}}),
        bytesOf({2, 2, 9}), "Class", 2, "Dragon Master");
    row("codes no class has", party,
        fields({{ClassStage, {0}}, {ClassPath, {0}}, {ClassStageTag, {0}}}), bytesOf({2, 7, 9}),
        "Class", 0, "unknown (stage 2, path 7, tag 9)");
    row("class of an unknown hero", {0, 9, 2},
        fields({{ClassStage.at(255), {0}}, {ClassPath.at(255), {0}}, {ClassStageTag.at(255), {0}}}),
        bytesOf({0, 0, 4}), "Class", 1, "unknown (stage 0, path 0, tag 4)");
    row("spell slot 12 of member 2, at 751", party, {751, 763}, bytesOf({19, 1}), "Spell slot 12",
        1, "19 FireBall, One");
    row("spell named as the spell window lists it", party,
        fields({{spellSlotId(1), {0}}, {spellSlotTarget(1), {0}}}), bytesOf({232, 3}),
        "Spell slot 1", 0, "232 Call Flammie (SBD), One\\All");
    row("unknown spell", party, fields({{spellSlotId(5), {0}}, {spellSlotTarget(5), {0}}}),
        bytesOf({200, 0}), "Spell slot 5", 0, "200 unknown, Caster");
    row("unknown target", party, fields({{spellSlotId(2), {0}}, {spellSlotTarget(2), {0}}}),
        bytesOf({142, 7}), "Spell slot 2", 0, "142 Black Rain, target 7");
}

void TestInTheFile::cellShowsBytes() {
    QFETCH(const Party3, heroes);
    QFETCH(const QList<int>, offsets);
    QFETCH(const QByteArray, values);
    QFETCH(const QString, heading);
    QFETCH(const int, member);
    QFETCH(const QString, shown);

    StartedProgram started(heroes);
    // Another program's bytes: the view shows them once the file's news has heard them.
    for (int i = 0; i < offsets.size(); ++i) {
        started.fixture.poke(offsets[i], values.mid(i, 1));
    }
    InTheFileWindow* view = openView(started, started.window);
    QVERIFY(view);
    QTRY_COMPARE(cell(view, heading, member), shown);
}

// Every number of every member, against the file's bytes read by hand.
void TestInTheFile::everyNumberOfEveryMember() {
    StartedProgram started;
    InTheFileWindow* view = openView(started, started.window);
    const QByteArray bytes = started.fixture.bytes();
    const std::pair<const char*, Field> numbers[] = {
        {"Current HP", CurrentHP}, {"Maximum HP", MaxHP},
        {"Current MP", CurrentMP}, {"Maximum MP", MaxMP},
        {"Strength", Strength},    {"Agility", Agility},
        {"Vitality", Vitality},    {"Intelligence", Intelligence},
        {"Spirit", Spirit},        {"Luck", Luck}};
    for (int member = 0; member < MemberCount; ++member) {
        const int base = member * 255;
        for (const auto& [heading, field] : numbers) {
            QCOMPARE(cell(view, QLatin1String(heading), member),
                     QString::number(numberAt(bytes, field.offset + base, field.width)));
        }
        QCOMPARE(cell(view, QStringLiteral("Level"), member),
                 QString::number(numberAt(bytes, Level.offset + base, 1) + 1));
    }
    QCOMPARE(view->table()->model()->rowCount(), SlotRows(SlotNames{}).count());
    QCOMPARE(view->table()->model()->columnCount(), Selection::MemberCount);
}

void TestInTheFile::openedFromEveryWindow_data() {
    const DataTable<QString, Way> row("window", "way");
    for (const char* window : {"FrmStart", "FrmGenStat", "FrmClass", "Frmmagic"}) {
        row(rowName("%s by mouse", window), window, Way::Mouse);
        row(rowName("%s by keyboard", window), window, Way::Keyboard);
        row(rowName("%s by screen reader", window), window, Way::ScreenReader);
    }
}

void TestInTheFile::openedFromEveryWindow() {
    QFETCH(const QString, window);
    QFETCH(const Way, way);

    StartedProgram started;
    // Nothing of it is made before it is asked for.
    QVERIFY(!started.session.inTheFile());
    auto* from = qobject_cast<QMainWindow*>(started.openWindow(window));
    QVERIFY(from);
    const QSize designed = from->size();
    InTheFileWindow* view = openView(started, from, way);
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(from->size(), designed);
    QVERIFY(!view->frameGeometry().intersects(from->frameGeometry()));
    // The screen has room for the whole table beside the window: every member and every row.
    QTableView* cells = view->table();
    QTRY_VERIFY2(cells->horizontalHeader()->length() <= cells->viewport()->width(),
                 qPrintable(QStringLiteral("%1 of %2 pixels of columns shown")
                                .arg(cells->viewport()->width())
                                .arg(cells->horizontalHeader()->length())));
    QVERIFY2(cells->verticalHeader()->length() <= cells->viewport()->height(),
             qPrintable(QStringLiteral("%1 of %2 pixels of rows shown")
                            .arg(cells->viewport()->height())
                            .arg(cells->verticalHeader()->length())));
    // A table to a screen reader, with its headings.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view->table());
    QCOMPARE(table->role(), QAccessible::Table);
    QVERIFY(table->tableInterface());
    QCOMPARE(table->tableInterface()->rowCount(), SlotRows(SlotNames{}).count());
    QCOMPARE(table->tableInterface()->columnCount(), Selection::MemberCount);
    QCOMPARE(table->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
             QStringLiteral("Member 1: Duran"));
    // The keyboard starts on the values, not in the line above them.
    QVERIFY(QTest::qWaitForWindowActive(view));
    QCOMPARE(QApplication::focusWidget(), view->table());
    // Opened again, it is the same window.
    QCOMPARE(openView(started, from, way), view);
}

void TestInTheFile::followsTheFile_data() {
    const DataTable<QString> row("change");
    row("a Set", "set");
    row("another program's write", "poke");
    row("a new file renamed over the save", "rename");
    row("the save deleted", "delete");
    row("the save deleted, then put back", "put back");
}

void TestInTheFile::followsTheFile() {
    QFETCH(const QString, change);

    StartedProgram started;
    InTheFileWindow* view = openView(started, started.window);
    QCOMPARE(cell(view, QStringLiteral("Strength"), 1),
             QString::number(numberAt(started.fixture.bytes(), Strength.at(255).offset, 1)));
    auto* state = child<QLabel>(view, QStringLiteral("lblState"));
    QByteArray renamed = started.fixture.bytes();
    renamed[Strength.at(255).offset] = 31;
    SaveFixture::fixChecksum(renamed);

    if (change == QLatin1String("set")) {
        setStrength(started, 1, QStringLiteral("23"));
        // Shown at once, from the write itself.
        QCOMPARE(cell(view, QStringLiteral("Strength"), 1), QStringLiteral("23"));
        return;
    }
    if (change == QLatin1String("poke")) {
        started.fixture.poke(Strength.at(255).offset, bytesOf({29}));
        QTRY_COMPARE_WITH_TIMEOUT(cell(view, QStringLiteral("Strength"), 1), QStringLiteral("29"),
                                  HeardWithin);
        return;
    }
    if (change == QLatin1String("rename")) {
        KELMAR_REPLACE_OR_SKIP(started.fixture.path(), renamed);
        QTRY_COMPARE_WITH_TIMEOUT(cell(view, QStringLiteral("Strength"), 1), QStringLiteral("31"),
                                  HeardWithin);
        // Then the new file is followed as the old one was.
        started.fixture.poke(Strength.at(255).offset, bytesOf({30}));
        QTRY_COMPARE_WITH_TIMEOUT(cell(view, QStringLiteral("Strength"), 1), QStringLiteral("30"),
                                  HeardWithin);
        return;
    }
    QVERIFY(QFile::remove(started.fixture.path()));
    KELMAR_SKIP_IF_DELETED_NAME_LINGERS(started.fixture.path());
    QTRY_COMPARE_WITH_TIMEOUT(state->text(), saveGoneMessage(), HeardWithin);
    QCOMPARE(view->table()->model()->rowCount(), 0);
    if (change == QLatin1String("put back")) {
        KELMAR_REPLACE_OR_SKIP(started.fixture.path(), renamed);
        QTRY_COMPARE_WITH_TIMEOUT(cell(view, QStringLiteral("Strength"), 1), QStringLiteral("31"),
                                  HeardWithin);
        QVERIFY(!state->text().contains(saveGoneMessage()));
    }
}

void TestInTheFile::chosenMemberIsMarked() {
    StartedProgram started;
    InTheFileWindow* view = openView(started, started.window);
    const QAbstractItemModel* model = view->table()->model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Member 1: Duran (chosen)"));
    started.selectMember(2);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Member 1: Duran"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("Member 3: Hawk (chosen)"));
}

void TestInTheFile::copiesCellsAsText() {
    StartedProgram started;
    InTheFileWindow* view = openView(started, started.window);
    QTableView* table = view->table();
    QVERIFY(activate(view));
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QString level0 = cell(view, QStringLiteral("Level"), 0);
    const QString level1 = cell(view, QStringLiteral("Level"), 1);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Duran\tKevin\n%1\t%2").arg(level0, level1));
}

void TestInTheFile::undoAndRedo_data() {
    addWayRows();
}

void TestInTheFile::undoAndRedo() {
    QFETCH(const Way, way);
    StartedProgram started;
    const QByteArray original = started.fixture.bytes();
    setStrength(started, 0, QStringLiteral("20"));
    setStrength(started, 1, QStringLiteral("21"));
    const QByteArray set = started.fixture.bytes();
    InTheFileWindow* view = openView(started, started.window);
    auto* edit = child<QMenu>(view, QStringLiteral("mnuEdit"));
    auto* undo = child<QAction>(view, QStringLiteral("mnuUndo"));
    auto* redo = child<QAction>(view, QStringLiteral("mnuRedo"));
    QCOMPARE(undo->text(), QStringLiteral("&Undo Strength of Kevin: 21"));
    QVERIFY(!redo->isEnabled());
    started.dialogs.messages.clear();

    choose(view, undo, edit, QKeySequence(Qt::CTRL | Qt::Key_Z), way);
    QByteArray expected = set;
    expected[Strength.at(255).offset] = original[Strength.at(255).offset];
    SaveFixture::fixChecksum(expected);
    QCOMPARE(started.fixture.bytes(), expected);
    QCOMPARE(cell(view, QStringLiteral("Strength"), 1),
             QString::number(int(std::uint8_t(original[Strength.at(255).offset]))));
    QCOMPARE(undo->text(), QStringLiteral("&Undo Strength of Duran: 20"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo Strength of Kevin: 21"));

    choose(view, undo, edit, QKeySequence(Qt::CTRL | Qt::Key_Z), way);
    QCOMPARE(started.fixture.bytes(), original);
    QVERIFY(!undo->isEnabled());

    choose(view, redo, edit, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), way);
    choose(view, redo, edit, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), way);
    QCOMPARE(started.fixture.bytes(), set);
    QVERIFY(SaveFixture::checksumValid(started.fixture.bytes()));
    // Each rewrite is a write like any Set, and says what it wrote.
    const auto strength = [&](int member) {
        return int(std::uint8_t(original[Strength.at(memberOffset(member)).offset]));
    };
    QCOMPARE(started.dialogs.messageTexts(),
             (QStringList{QStringLiteral("Undone: Strength of Kevin is %1 again.").arg(strength(1)),
                          QStringLiteral("Undone: Strength of Duran is %1 again.").arg(strength(0)),
                          QStringLiteral("Redone: Strength of Duran is 20 again."),
                          QStringLiteral("Redone: Strength of Kevin is 21 again.")}));
    QCOMPARE(started.dialogs.messages.first().icon, Dialogs::Icon::None);
}

void TestInTheFile::undoRefusedOnceAnotherProgramWrote() {
    StartedProgram started;
    setStrength(started, 1, QStringLiteral("21"));
    InTheFileWindow* view = openView(started, started.window);
    started.fixture.poke(Strength.at(255).offset, bytesOf({25}));
    const QByteArray written = started.fixture.bytes();
    started.dialogs.messages.clear();

    choose(child<QAction>(view, QStringLiteral("mnuUndo")));
    QCOMPARE(started.fixture.bytes(), written);
    QCOMPARE(started.dialogs.messageTexts(),
             QStringList{rewriteRefusedMessage(false, QStringLiteral("Strength of Kevin: 21"))});
    // A change no longer in the file is not offered again.
    QVERIFY(!child<QAction>(view, QStringLiteral("mnuUndo"))->isEnabled());
}

void TestInTheFile::lostChangeNoLongerOffered_data() {
    const DataTable<int, QString> row("lostMember", "undo");
    row("the newest Set lost", 1, "Strength of Duran: 20");
    row("an older Set lost", 0, "Strength of Kevin: 21");
}

// Once the player is told a change is no longer in the file, Undo no longer offers it, by
// mouse, keys or a screen reader: the next change it offers is the one before.
void TestInTheFile::lostChangeNoLongerOffered() {
    QFETCH(int, lostMember);
    QFETCH(QString, undo);
    StartedProgram started;
    const QByteArray original = started.fixture.bytes();
    setStrength(started, 0, QStringLiteral("20"));
    setStrength(started, 1, QStringLiteral("21"));
    InTheFileWindow* view = openView(started, started.window);
    started.dialogs.messages.clear();

    // The emulator writes its own strength over one of the two Sets.
    const int lost = Strength.at(memberOffset(lostMember)).offset;
    QByteArray emulators = started.fixture.bytes();
    emulators[lost] = 7;
    SaveFixture::fixChecksum(emulators);
    started.fixture.setBytes(emulators);
    QTRY_COMPARE_WITH_TIMEOUT(started.dialogs.messages.size(), 1, HeardWithin);

    auto* item = child<QAction>(view, QStringLiteral("mnuUndo"));
    QCOMPARE(item->text(), QStringLiteral("&Undo %1").arg(undo));
    QCOMPARE(started.session.history().stack().count(), 1);
    QAccessibleInterface* heard = accessibleItem(child<QMenu>(view, QStringLiteral("mnuEdit")),
                                                 QStringLiteral("Undo %1").arg(undo));
    QVERIFY(heard);
    QVERIFY(!heard->state().disabled);

    accessibleItem(child<QMenu>(view, QStringLiteral("mnuEdit")),
                   QStringLiteral("Undo %1").arg(undo))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(started.dialogs.messages.size(), 2);
    QVERIFY2(started.dialogs.messages.last().text.startsWith(QStringLiteral("Undone: ")),
             qPrintable(started.dialogs.messages.last().text));
    // What the emulator wrote stays; the other Set is taken back.
    QCOMPARE(started.fixture.bytes().at(lost), char(7));
    const int other = Strength.at(memberOffset(1 - lostMember)).offset;
    QCOMPARE(started.fixture.bytes().at(other), original.at(other));
    QVERIFY(!item->isEnabled());
    QCOMPARE(item->text(), QStringLiteral("&Undo"));
    QAccessibleInterface* none =
        accessibleItem(child<QMenu>(view, QStringLiteral("mnuEdit")), QStringLiteral("Undo"));
    QVERIFY(none && none->state().disabled);
}

void TestInTheFile::anotherFileStartsEmptyHistory() {
    StartedProgram started;
    setStrength(started, 1, QStringLiteral("21"));
    InTheFileWindow* view = openView(started, started.window);
    auto* undo = child<QAction>(view, QStringLiteral("mnuUndo"));
    QVERIFY(undo->isEnabled());
    KELMAR_REPLACE_OR_SKIP(started.fixture.path(), started.fixture.bytes());
    QByteArray other = started.fixture.bytes();
    other[Agility.offset] = 3;
    SaveFixture::fixChecksum(other);
    KELMAR_REPLACE_OR_SKIP(started.fixture.path(), other);
    QTRY_VERIFY_WITH_TIMEOUT(!undo->isEnabled(), HeardWithin);
    QCOMPARE(started.session.history().stack().count(), 0);
}

void TestInTheFile::lostChangeIsToldOnce() {
    StartedProgram started;
    const QByteArray original = started.fixture.bytes();
    setStrength(started, 1, QStringLiteral("21"));
    started.dialogs.messages.clear();

    // The emulator writes back the save it holds, from before the Set.
    started.fixture.setBytes(original);
    QTRY_COMPARE_WITH_TIMEOUT(started.dialogs.messages.size(), 1, HeardWithin);
    const QString told = started.dialogs.messages.first().text;
    QVERIFY2(told.startsWith(
                 QStringLiteral("Your change \"Strength of Kevin: 21\" is no longer in the save.")),
             qPrintable(told));
    QVERIFY(
        told.contains(QStringLiteral("close the game: the emulator writes its own copy of the save "
                                     "when it saves or closes; then make the change again")));
    QCOMPARE(started.dialogs.messages.first().icon, Dialogs::Icon::Warning);

    // Told once, however often the emulator writes again.
    started.fixture.poke(Agility.offset, bytesOf({4}));
    QTest::qWait(3 * SlotNews::SettleMilliseconds);
    QCOMPARE(started.dialogs.messages.size(), 1);
}

void TestInTheFile::lossToldByTheNextWrite_data() {
    const DataTable<QString, QString, QString> row("next", "lost", "thenTold");
    const QString both =
        QStringLiteral("Your changes \"Strength of Kevin: 21\", \"Agility of Duran: 5\" are");
    const QString strength = QStringLiteral("Your change \"Strength of Kevin: 21\" is");
    row("a Set", "set", both, ValueSet.text);
    // The undo goes to the Set the emulator wrote away too: refused, and that Set is not told
    // as lost on top (the player was taking it back).
    row("an undo", "undo", strength,
        rewriteRefusedMessage(false, QStringLiteral("Agility of Duran: 5")));
    // The Set taken back is not the emulator's loss: it wrote the bytes the undo left.
    row("a redo", "redo", strength, QStringLiteral("Redone: Agility of Duran is 5 again."));
}

// The emulator writes its own copy over a Set, and the player's next write comes before the
// change on disk was heard: that write's own first read tells the loss, before its outcome,
// and the loss is not lost behind the write.
void TestInTheFile::lossToldByTheNextWrite() {
    QFETCH(const QString, next);
    QFETCH(const QString, lost);
    QFETCH(const QString, thenTold);

    StartedProgram started;
    const QByteArray original = started.fixture.bytes();
    setStrength(started, 1, QStringLiteral("21"));
    InTheFileWindow* view = openView(started, started.window);
    started.selectMember(0);
    auto* stats = started.open<FrmGenStat>();
    clickOption(child<QAbstractButton>(stats, QStringLiteral("OptAtt(1)")));
    child<QLineEdit>(stats, QStringLiteral("TxtValue"))->setText(QStringLiteral("5"));
    QTest::mouseClick(child<QPushButton>(stats, QStringLiteral("Command3")), Qt::LeftButton);
    if (next == QLatin1String("redo")) {
        QVERIFY(started.session.history().undo());
    }
    QTest::qWait(3 * SlotNews::SettleMilliseconds);
    started.dialogs.messages.clear();

    started.fixture.setBytes(original);
    if (next == QLatin1String("set")) {
        setStrength(started, 2, QStringLiteral("7"));
    } else {
        choose(child<QAction>(view, next == QLatin1String("undo") ? QStringLiteral("mnuUndo")
                                                                  : QStringLiteral("mnuRedo")));
    }
    const QStringList told = started.dialogs.messageTexts();
    QCOMPARE(told.size(), 2);
    QVERIFY2(told[0].startsWith(lost + QStringLiteral(" no longer in the save.")),
             qPrintable(told[0]));
    QCOMPARE(told[1], thenTold);
    // Heard once: the watcher's later read finds nothing more to tell.
    QTest::qWait(3 * SlotNews::SettleMilliseconds);
    QCOMPARE(started.dialogs.messages.size(), 2);
}

void TestInTheFile::lossJudgedAgainstTheNewestWrite_data() {
    // The Sets of Kevin's Strength, in order, whether the last is taken back, and the byte
    // another program then writes at `offset`.
    const DataTable<QStringList, bool, int, int, QString> row("sets", "undoLast", "offset", "value",
                                                              "lost");
    const int strength = Strength.at(255).offset;
    row("a Set replaced by the next, then an unrelated byte", {"20", "25"}, false, Agility.offset,
        4, "");
    row("a Set replaced by the next, then the same byte", {"20", "25"}, false, strength, 15,
        "Strength of Kevin: 25");
    row("the newest Set taken back, then the same byte", {"20", "25"}, true, strength, 15,
        "Strength of Kevin: 20");
    row("the newest Set taken back, then an unrelated byte", {"20", "25"}, true, Agility.offset, 4,
        "");
}

// A change is lost only when the bytes the program wrote last at its places are gone: a Set
// that a later Set replaced is never told, as that would ask for the replaced value back.
void TestInTheFile::lossJudgedAgainstTheNewestWrite() {
    QFETCH(const QStringList, sets);
    QFETCH(const bool, undoLast);
    QFETCH(const int, offset);
    QFETCH(const int, value);
    QFETCH(const QString, lost);

    StartedProgram started;
    for (const QString& set : sets) {
        setStrength(started, 1, set);
    }
    if (undoLast) {
        QVERIFY(started.session.history().undo());
    }
    QTest::qWait(3 * SlotNews::SettleMilliseconds);
    started.dialogs.messages.clear();

    started.fixture.poke(offset, bytesOf({value}));
    if (lost.isEmpty()) {
        QTest::qWait(3 * SlotNews::SettleMilliseconds);
        QCOMPARE(started.dialogs.messageTexts(), QStringList{});
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(started.dialogs.messages.size(), 1, HeardWithin);
    QVERIFY2(started.dialogs.messages[0].text.startsWith(
                 QStringLiteral("Your change \"%1\" is no longer in the save.").arg(lost)),
             qPrintable(started.dialogs.messages[0].text));
}

// The player reads the warning beside the view: the view shows the bytes that replaced the
// change while the warning is up.
void TestInTheFile::viewShowsTheFileBeforeTheLossIsTold() {
    StartedProgram started;
    const QByteArray original = started.fixture.bytes();
    setStrength(started, 1, QStringLiteral("21"));
    InTheFileWindow* view = openView(started, started.window);
    QString shownWhileTold;
    started.dialogs.onMessage = [&](const RecordedMessage&) {
        shownWhileTold = cell(view, QStringLiteral("Strength"), 1);
    };
    started.dialogs.messages.clear();
    started.fixture.setBytes(original);
    QTRY_COMPARE_WITH_TIMEOUT(started.dialogs.messages.size(), 1, HeardWithin);
    QCOMPARE(shownWhileTold, QString::number(int(std::uint8_t(original[Strength.at(255).offset]))));
}

void TestInTheFile::undoChecksInsideItsWrite_data() {
    const DataTable<bool> row("gameWritesWhileTheTableRefreshes");
    row("nothing else writes", false);
    row("the game writes while the table refreshes", true);
}

// An undo costs what a Set does: its write's own first read is the check. Nothing runs between
// that check and the write, so a value the game writes meanwhile is never set back.
void TestInTheFile::undoChecksInsideItsWrite() {
    QFETCH(const bool, gameWritesWhileTheTableRefreshes);

    StartedProgram started;
    setStrength(started, 1, QStringLiteral("21"));
    InTheFileWindow* view = openView(started, started.window);
    QTest::qWait(3 * SlotNews::SettleMilliseconds);
    const int strength = Strength.at(255).offset;
    bool gameWrote = false;
    if (gameWritesWhileTheTableRefreshes) {
        QObject::connect(&started.session.news(), &SlotNews::slotKnown, view, [&] {
            if (!std::exchange(gameWrote, true)) {
                started.fixture.poke(strength, bytesOf({25}));
            }
        });
    }
    *started.plan = FaultPlan{};
    choose(child<QAction>(view, QStringLiteral("mnuUndo")));
    QCOMPARE(started.plan->checks, 2);
    QCOMPARE(started.plan->reads, 2);
    QCOMPARE(started.plan->writes, 1);
    QCOMPARE(started.plan->flushes, 1);
    if (gameWrote) {
        QCOMPARE(started.fixture.bytes()[strength], char(25));
    }
}

// An undo names the hero it was made on: once another program has put another hero at that
// place, it is refused, even where the byte it would take back still holds the Set's value.
void TestInTheFile::undoRefusedAfterThePartyChanged() {
    StartedProgram started(Party3{3, 1, 2});
    setStrength(started, 0, QStringLiteral("20"));
    InTheFileWindow* view = openView(started, started.window);
    QTest::qWait(3 * SlotNews::SettleMilliseconds);
    started.fixture.poke(HeroCode.offset, bytesOf({0}));
    QTRY_COMPARE_WITH_TIMEOUT(started.session.selection().party()[0], std::uint8_t(0), HeardWithin);
    const QByteArray written = started.fixture.bytes();
    started.dialogs.messages.clear();

    choose(child<QAction>(view, QStringLiteral("mnuUndo")));
    QCOMPARE(started.fixture.bytes(), written);
    QCOMPARE(started.dialogs.messageTexts(),
             QStringList{rewriteRefusedMessage(false, QStringLiteral("Strength of Angela: 20"))});
}

void TestInTheFile::undoFailingWhileWrittenBlamesNothingOfItsOwn_data() {
    const DataTable<bool, SaveError> row("savesOver", "told");
    row("another program's byte mixed in", false, SaveError::MixedWhileWriting);
    row("another program's save over it", true, SaveError::SavedOverWhileWriting);
}

// An undo that another program's write spoils once it reached the file: the user is told that,
// and to take the change back again (not to make it again); the Set taken back is not then
// told as lost to another program, since the editor's own undo replaced it.
void TestInTheFile::undoFailingWhileWrittenBlamesNothingOfItsOwn() {
    QFETCH(const bool, savesOver);
    QFETCH(const SaveError, told);

    StartedProgram started;
    setStrength(started, 1, QStringLiteral("21"));
    InTheFileWindow* view = openView(started, started.window);
    QTest::qWait(3 * SlotNews::SettleMilliseconds);
    QByteArray emulators = started.fixture.bytes();
    emulators[Strength.at(255).offset] = 3;
    emulators[Agility.offset] = 4;
    SaveFixture::fixChecksum(emulators);
    if (savesOver) {
        started.plan->afterFlush = [&] { started.fixture.setBytes(emulators); };
    } else {
        started.plan->beforeFlush = [&] {
            started.fixture.poke(Agility.offset, bytesOf({4}), false);
        };
    }
    started.dialogs.messages.clear();

    choose(child<QAction>(view, QStringLiteral("mnuUndo")));
    QTest::qWait(3 * SlotNews::SettleMilliseconds);
    const QString expected = saveFailureMessage(told, QString(), true);
    QVERIFY(expected.contains(QStringLiteral("take the change back again")));
    QCOMPARE(started.dialogs.messageTexts(), QStringList{expected});
}

// The view follows each write's own reading of the slot: a Set calls on the file as often
// with the view open as without it.
void TestInTheFile::setMakesTheSameCallsWithTheViewOpen() {
    StartedProgram started;
    const auto calls = [&] {
        return std::array{started.plan->checks, started.plan->reads, started.plan->writes,
                          started.plan->flushes};
    };
    const auto callsOfOneSet = [&](const QString& value) {
        const auto before = calls();
        setStrength(started, 0, value);
        const auto after = calls();
        std::array<int, 4> made{};
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] = after[i] - before[i];
        }
        return made;
    };
    const auto without = callsOfOneSet(QStringLiteral("20"));
    openView(started, started.window);
    QTest::qWait(3 * SlotNews::SettleMilliseconds);
    QCOMPARE(callsOfOneSet(QStringLiteral("21")), without);
}

// Stands in for the desktop's file manager: records each folder it is asked to show.
class FileManager : public QObject {
    Q_OBJECT

public:
    QList<QUrl> shown;

public slots:
    void show(const QUrl& url) { shown << url; }
};

void TestInTheFile::namesTheBackupAndOpensItsFolder() {
    StartedProgram started;
    InTheFileWindow* view = openView(started, started.window);
    auto* backup = child<QLabel>(view, QStringLiteral("lblBackup"));
    QVERIFY(started.session.backups().latest().isEmpty());
    QVERIFY(backup->text().startsWith(QStringLiteral("No backup")));
    setStrength(started, 0, QStringLiteral("20"));
    const QString latest = started.session.backups().latest();
    QVERIFY(!latest.isEmpty());
    QVERIFY2(backup->text().contains(QDir::toNativeSeparators(latest)), qPrintable(backup->text()));

    started.dialogs.messages.clear();
    FileManager manager;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &manager, "show");
    QTest::mouseClick(child<QPushButton>(view, QStringLiteral("cmdBackups")), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The open save's own folder of backups, where the one just named is.
    QCOMPARE(manager.shown, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(latest).absolutePath())});
    QVERIFY(started.dialogs.messages.isEmpty());
}

// Once the player chose to write without a backup, the view no longer promises one.
void TestInTheFile::saysWhenChangesGoWithoutBackup() {
    StartedProgram started;
    InTheFileWindow* view = openView(started, started.window);
    // A file where the backups folder should be: no backup can be made there.
    QFile blocker(started.session.backups().folder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    started.dialogs.answerQuestion(true);
    setStrength(started, 0, QStringLiteral("20"));
    QCOMPARE(started.dialogs.questions.size(), 1);
    QCOMPARE(child<QLabel>(view, QStringLiteral("lblBackup"))->text(),
             QStringLiteral("No backup of this file in this run: you chose to write its changes "
                            "without one."));
}

// Where nothing can show the folder (no file manager, as here without a desktop), the player
// is told where it is rather than left with a button that does nothing.
void TestInTheFile::backupsFolderNamedWhenNothingCanShowIt() {
    StartedProgram started;
    InTheFileWindow* view = openView(started, started.window);
    QTest::mouseClick(child<QPushButton>(view, QStringLiteral("cmdBackups")), Qt::LeftButton);
    QCOMPARE(started.dialogs.messages.size(), 1);
    QVERIFY2(started.dialogs.messages[0].text.contains(
                 QDir::toNativeSeparators(started.session.backups().folder())),
             qPrintable(started.dialogs.messages[0].text));
}

void TestInTheFile::changesOfTheFileAreHeard_data() {
    const DataTable<QString, QString> row("change", "told");
    row("the save deleted", "delete", saveGoneMessage());
    row("the save deleted, then put back", "put back", slotBackMessage());
    row("no longer a save", "unmark", slotNotShownMessage(SaveError::NoSlotMarker));
    row("another file renamed over the save", "rename", QString());
    row("another program's write", "poke", QString());
}

// A new state of the file is told to a screen reader as it happens, with the keyboard in the
// table, and the line saying why is reached by the keyboard; another program's write into
// the file, which only changes values, is not a new state.
void TestInTheFile::changesOfTheFileAreHeard() {
    QFETCH(const QString, change);
    QFETCH(QString, told);
    KELMAR_SKIP_UNLESS_HEARD();

    StartedProgram started;
    InTheFileWindow* view = openView(started, started.window);
    QVERIFY(activate(view));
    view->table()->setFocus(Qt::TabFocusReason);
    auto* state = child<QLabel>(view, QStringLiteral("lblState"));
    QByteArray another = started.fixture.bytes();
    another[Strength.at(255).offset] = 31;
    SaveFixture::fixChecksum(another);
    if (change == QLatin1String("rename")) {
        told = anotherFileShownMessage(started.fixture.path());
    }

    const Heard listening;
    if (change == QLatin1String("poke")) {
        started.fixture.poke(Strength.at(255).offset, bytesOf({29}));
        QTRY_COMPARE_WITH_TIMEOUT(cell(view, QStringLiteral("Strength"), 1), QStringLiteral("29"),
                                  HeardWithin);
    } else if (change == QLatin1String("unmark")) {
        started.fixture.poke(SlotMarker.offset, QByteArray("xxxxx"));
    } else if (change == QLatin1String("rename")) {
        KELMAR_REPLACE_OR_SKIP(started.fixture.path(), another);
    } else {
        QVERIFY(QFile::remove(started.fixture.path()));
        KELMAR_SKIP_IF_DELETED_NAME_LINGERS(started.fixture.path());
        if (change == QLatin1String("put back")) {
            QTRY_VERIFY_WITH_TIMEOUT(Heard::namesOf(state).contains(saveGoneMessage()),
                                     HeardWithin);
            heard.clear();
            KELMAR_REPLACE_OR_SKIP(started.fixture.path(), another);
        }
    }
    if (told.isEmpty()) {
        // The line may tell the time of the newest read; it tells nothing else.
        QTest::qWait(HeardWithin);
        for (const QString& name : Heard::namesOf(state)) {
            QVERIFY2(name.startsWith(QStringLiteral("What the save file holds now")),
                     qPrintable(name));
        }
        return;
    }
    // Told what changed: "back", "another file", or why nothing is shown; before it, at most
    // the time of the read that found it; after it, the line keeps saying it.
    const auto saysIt = [&](const QString& name) { return name.startsWith(told); };
    QTRY_VERIFY_WITH_TIMEOUT(std::ranges::any_of(Heard::namesOf(state), saysIt), HeardWithin);
    const QStringList names = Heard::namesOf(state);
    const auto first = std::ranges::find_if(names, saysIt);
    for (auto name = names.begin(); name != names.end(); ++name) {
        QVERIFY2(name < first ? name->startsWith(QStringLiteral("What the save file holds now"))
                              : saysIt(*name),
                 qPrintable(*name));
    }
    QVERIFY(view->table()->hasFocus());
    // With the keyboard in the table, the table is told again, saying what changed.
    QVERIFY(!Heard::tableFocused(view->table()).isEmpty());
    QVERIFY2(Heard::tableFocused(view->table()).last().startsWith(told),
             qPrintable(Heard::tableFocused(view->table()).last()));
    // Why, for the keyboard: one step back from the table.
    QTest::keyClick(view->table(), Qt::Key_Backtab);
    QVERIFY(state->hasFocus());
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(state);
    QVERIFY(line->state().focusable);
    QVERIFY2(line->text(QAccessible::Name).startsWith(told),
             qPrintable(line->text(QAccessible::Name)));
}

// Tab into the table reads the cell the keyboard is on, with its headings, not only "table";
// so do the arrows, and the table's coming back after the file was gone.
void TestInTheFile::enteringTheTableReadsTheCell() {
    KELMAR_SKIP_UNLESS_HEARD();
    StartedProgram started;
    InTheFileWindow* view = openView(started, started.window);
    QVERIFY(activate(view));
    QTableView* table = view->table();
    auto* state = child<QLabel>(view, QStringLiteral("lblState"));
    state->setFocus(Qt::TabFocusReason);
    // What the table told as it took the keyboard on opening is told by now.
    QCoreApplication::processEvents();

    const Heard listening;
    QTest::keyClick(state, Qt::Key_Tab);
    QVERIFY(table->hasFocus());
    QTRY_COMPARE(Heard::focusedCells(), QStringList{QStringLiteral("0,0: Member 1: Duran")});
    QAccessibleInterface* cell =
        QAccessible::queryAccessibleInterface(table)->tableInterface()->cellAt(0, 0);
    QAccessibleTableCellInterface* headed = cell->tableCellInterface();
    QCOMPARE(headingOf(headed->rowHeaderCells()), QStringLiteral("Hero"));
    QCOMPARE(headingOf(headed->columnHeaderCells()),
             table->model()->headerData(0, Qt::Horizontal).toString());

    heard.clear();
    QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(Heard::focusedCells().size(), 2);
    QCOMPARE(Heard::focusedCells().last().section(QLatin1Char(':'), 0, 0), QStringLiteral("1,1"));

    // Gone, the table is told as it is now, empty, with why; back, with what changed, and the
    // keyboard is on a cell again, which is read.
    QByteArray bytes = started.fixture.bytes();
    QVERIFY(QFile::remove(started.fixture.path()));
    KELMAR_SKIP_IF_DELETED_NAME_LINGERS(started.fixture.path());
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 0, HeardWithin);
    QVERIFY(Heard::tableFocused(table).contains(saveGoneMessage()));
    heard.clear();
    KELMAR_REPLACE_OR_SKIP(started.fixture.path(), bytes);
    QTRY_VERIFY_WITH_TIMEOUT(!Heard::tableFocused(table).isEmpty(), HeardWithin);
    QVERIFY(Heard::tableFocused(table).last().startsWith(slotBackMessage()));
    QVERIFY(table->hasFocus());
    // The cell is told last, so it says what changed: a screen reader cuts off the table's
    // words to read the cell.
    QTRY_COMPARE(Heard::focusedCells(),
                 QStringList{QStringLiteral("0,0: %1 Member 1: Duran").arg(slotBackMessage())});
    // Once the keyboard moves on, the cell is only itself again.
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Up);
    QCOMPARE(Heard::focusedCells().last(), QStringLiteral("0,0: Member 1: Duran"));
    // Once the keyboard has left, the table no longer says it.
    state->setFocus(Qt::TabFocusReason);
    QCOMPARE(QAccessible::queryAccessibleInterface(table)->text(QAccessible::Description),
             QStringLiteral("One row for each value, one column for each member of the party"));
}

// A cell read out says of what and whose it is, as a screen reader reading a row speaks no
// headings: Luc, one cell across the members' columns, as the party's; a target without the
// design's backslash.
void TestInTheFile::cellsReadOutSayWhoseTheyAre_data() {
    const DataTable<QString, int, QString, QString> row("heading", "member", "shown", "read");
    row("the hero", "Hero", 1, "Kevin", "Member 2: Kevin");
    row("a member's number", "Strength", 1, "%1", "Strength of Kevin: %1");
    // Spell 232 aimed at one or all (3), put in member 1's first slot.
    row("a spell slot", "Spell slot 1", 0, "232 Call Flammie (SBD), One\\All",
        "Spell slot 1 of Duran: 232 Call Flammie (SBD), One or All");
    row("the party's money", "Luc (party)", 0, "%1", "Luc of the whole party: %1");
}

void TestInTheFile::cellsReadOutSayWhoseTheyAre() {
    QFETCH(const QString, heading);
    QFETCH(const int, member);
    QFETCH(QString, shown);
    QFETCH(QString, read);
    StartedProgram started;
    if (heading.startsWith(QLatin1String("Spell"))) {
        QByteArray bytes = started.fixture.bytes();
        bytes[spellSlotId(1).offset] = char(232);
        bytes[spellSlotTarget(1).offset] = 3;
        SaveFixture::fixChecksum(bytes);
        started.fixture.setBytes(bytes);
    }
    InTheFileWindow* view = openView(started, started.window);
    QTableView* table = view->table();
    QTRY_VERIFY(cell(view, heading, member) == shown || !shown.startsWith(QLatin1String("232")));
    const int row = rowHeaded(view, heading);
    QVERIFY(row >= 0);
    const QString value = cell(view, heading, member);
    if (shown.contains(QLatin1String("%1"))) {
        shown = shown.arg(value);
        read = read.arg(value);
    }
    QCOMPARE(value, shown);
    QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(table);
    QCOMPARE(cells->tableInterface()->cellAt(row, member)->text(QAccessible::Name), read);
    if (heading == QLatin1String("Luc (party)")) {
        QCOMPARE(table->columnSpan(row, 0), Selection::MemberCount);
        // The cells it covers, which a reader reading the row reads too, say nothing; copied,
        // they hold the value.
        for (int covered = 1; covered < Selection::MemberCount; ++covered) {
            const QString name =
                cells->tableInterface()->cellAt(row, covered)->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty() && !name.contains(QRegularExpression(QStringLiteral("\\w"))),
                     qPrintable(name));
            QCOMPARE(cell(view, heading, covered), value);
        }
        QCOMPARE(value, QString::number(numberAt(started.fixture.bytes(), Luc.offset, 3)));
    }
}

QTEST_MAIN(TestInTheFile)
#include "tst_InTheFile.moc"
