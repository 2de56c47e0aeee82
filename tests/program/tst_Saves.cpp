// The file's three saves: which one start-up opens, the Saves menu that names them and opens
// another, every editor's Set and its undo in the save chosen, and a copy of one save over
// another, each compared byte for byte with the whole file expected.

#include "DataTable.h"
#include "Find.h"
#include "StartedProgram.h"
#include "app/file/SaveChoice.h"
#include "app/file/SlotNews.h"
#include "app/inthefile/InTheFileWindow.h"
#include "app/start/FrmStart.h"
#include "editors/chooser/FrmChar.h"
#include "editors/class/ClassTable.h"
#include "editors/class/FrmClass.h"
#include "editors/spells/Frmmagic.h"
#include "editors/stats/FrmGenStat.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace SaveLayout;

using Party3 = std::array<std::uint8_t, 3>;
// Save index and the heroes of its game, for each save that holds one.
using Games = QList<QPair<int, Party3>>;
// Bytes at offsets of the save written.
using Bytes = QList<QPair<int, int>>;

enum class Way { Mouse, Keyboard, AccessKey, ScreenReader };
enum class Editor { Stats, Class, Magic, Money };
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Editor)

namespace {

constexpr Party3 FirstParty{0, 1, 2};  // Duran, Kevin, Hawk
constexpr Party3 SecondParty{3, 0, 5}; // Angela, Duran, Lise
constexpr Party3 ThirdParty{1, 4, 0};  // Kevin, Carlie, Duran

const QString Refusal = QStringLiteral("Locate the right file or make a save in the first slot");

// A file of `size` bytes with games in the saves given, and none in the others.
std::function<void(SaveFixture&)> fileWith(qsizetype size, const Games& games) {
    return [size, games](SaveFixture& fixture) {
        fixture.setBytes(SaveFixture::makeImage(size));
        if (size >= SlotSize) {
            fixture.removeGame(0);
        }
        for (const auto& [save, heroes] : games) {
            fixture.putGame(save, heroes);
        }
    };
}

std::function<void(SaveFixture&)> threeGames() {
    return fileWith(8192, {{0, FirstParty}, {1, SecondParty}, {2, ThirdParty}});
}

QMenu* savesMenu(const StartedProgram& started) {
    return child<QMenu>(started.mainWindow(), QStringLiteral("mnuSaves"));
}

QAction* saveItem(const StartedProgram& started, int save) {
    return child<QAction>(started.mainWindow(), QStringLiteral("mnuSave(%1)").arg(save));
}

QAction* copyItem(const StartedProgram& started, int save) {
    return child<QAction>(started.mainWindow(), QStringLiteral("mnuCopyTo(%1)").arg(save));
}

QString saveLine(const StartedProgram& started) {
    return child<QLabel>(started.mainWindow(), QStringLiteral("SaveShown"))->text();
}

// Chooses `item` of the Saves menu as the user does in `way`: opening the menu from the bar
// with the mouse and clicking the item; Alt+S and the arrows to it, then Enter; or the item's
// press action, as assistive technology does it.
void pressInSavesMenu(StartedProgram& started, QAction* item, Way way) {
    auto* window = qobject_cast<QMainWindow*>(started.mainWindow());
    QMenu* menu = savesMenu(started);
    switch (way) {
    case Way::Mouse: {
        QMenuBar* bar = window->menuBar();
        const QPoint title = bar->actionGeometry(menu->menuAction()).center();
        QTest::mouseMove(bar, title);
        QTest::mouseClick(bar, Qt::LeftButton, {}, title);
        QTRY_VERIFY(menu->isVisible());
        const QPoint place = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, place);
        QTest::mouseClick(menu, Qt::LeftButton, {}, place);
        return;
    }
    case Way::Keyboard: {
        QVERIFY(activate(window));
        QTest::keyClick(window, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(menu->isVisible());
        for (int step = 0; step < 10 && menu->activeAction() != item; ++step) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        QCOMPARE(menu->activeAction(), item);
        QTest::keyClick(menu, Qt::Key_Return);
        return;
    }
    case Way::AccessKey: {
        // Alt and the save's number, from anywhere in the window, as a screen reader
        // announces the item's letter.
        QVERIFY(activate(window));
        const int number = item->objectName().at(8).digitValue() + 1;
        QTest::keyClick(window, Qt::Key(Qt::Key_0 + number), Qt::AltModifier);
        return;
    }
    case Way::ScreenReader: {
        QAccessibleInterface* owner = QAccessible::queryAccessibleInterface(menu);
        const QString name = QString(item->text()).remove(QLatin1Char('&'));
        for (int i = 0; owner && i < owner->childCount(); ++i) {
            QAccessibleInterface* entry = owner->child(i);
            if (entry->text(QAccessible::Name) == name && entry->actionInterface()) {
                entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no accessible item \"%1\"").arg(name)));
    }
    }
}

// And lets what the item does happen: it runs from the event loop.
void chooseInSavesMenu(StartedProgram& started, QAction* item, Way way) {
    pressInSavesMenu(started, item, way);
    QCoreApplication::processEvents();
}

void addWayRows(const char* prefix = "") {
    const DataTable<Way> row("way");
    row(rowName("%smouse", prefix), Way::Mouse);
    row(rowName("%skeyboard", prefix), Way::Keyboard);
    row(rowName("%sscreen reader", prefix), Way::ScreenReader);
}

void press(QWidget* window, const char* button) {
    QTest::mouseClick(child<QPushButton>(window, QLatin1String(button)), Qt::LeftButton);
}

// Makes `editor`'s Set for the selected member, by its controls.
void setWith(StartedProgram& started, Editor editor) {
    switch (editor) {
    case Editor::Stats: {
        QWidget* stats = started.open<FrmGenStat>();
        clickOption(child<QAbstractButton>(stats, QStringLiteral("OptAtt(0)")));
        child<QLineEdit>(stats, QStringLiteral("TxtValue"))->setText(QStringLiteral("20"));
        press(stats, "Command3");
        return;
    }
    case Editor::Class: {
        QWidget* window = started.open<FrmClass>();
        clickOption(child<QAbstractButton>(window, QStringLiteral("OptDark")));
        press(window, "CmdSet");
        return;
    }
    case Editor::Magic: {
        QWidget* magic = started.open<Frmmagic>();
        child<QLineEdit>(magic, QStringLiteral("TxtSlot"))->setText(QStringLiteral("2"));
        child<QLineEdit>(magic, QStringLiteral("txtSpellNum"))->setText(QStringLiteral("19"));
        press(magic, "CmdSet");
        return;
    }
    case Editor::Money:
        started.find<QLineEdit>(QStringLiteral("TxtLuc"))->setText(QStringLiteral("654321"));
        press(started.mainWindow(), "Command4");
        return;
    }
}

// `image` with `bytes` put in save `save` and its checksum made right.
QByteArray withBytes(QByteArray image, int save, const Bytes& bytes) {
    for (const auto& [offset, value] : bytes) {
        image[saveStart(save) + offset] = static_cast<char>(value);
    }
    SaveFixture::fixChecksum(image, save);
    return image;
}

QByteArray saveOf(const QByteArray& image, int save) {
    return image.mid(saveStart(save), SlotSize);
}

// Whatever a screen reader is told, recorded.
QList<QPair<QObject*, QAccessible::Event>> told;
void hear(QAccessibleEvent* event) {
    told << qMakePair(event->object(), event->type());
}

} // namespace

class TestSaves : public QObject {
    Q_OBJECT

private slots:
    void startUpOpensTheFirstGame_data();
    void startUpOpensTheFirstGame();
    void menuNamesEverySaveTheFileHolds_data();
    void menuNamesEverySaveTheFileHolds();
    void choosingASaveMovesEveryWindow_data();
    void choosingASaveMovesEveryWindow();
    void everyEditorWritesIntoTheChosenSave_data();
    void everyEditorWritesIntoTheChosenSave();
    void undoTakesASetBackInItsOwnSave();
    void copyOverAnotherSave_data();
    void copyOverAnotherSave();
    void lostChangeNamesItsSave_data();
    void lostChangeNamesItsSave();
    void setInSave3MakesSixCalls();
};

void TestSaves::startUpOpensTheFirstGame_data() {
    const DataTable<qsizetype, Games, int, QStringList> row("size", "games",
                                                            "opened", // -1: refused
                                                            "captions");
    const QStringList first{"Duran", "Kevin", "Hawk"};
    const QStringList second{"Angela", "Duran", "Lise"};
    const QStringList third{"Kevin", "Carlie", "Duran"};
    row("a game in every save: save 1, as ever", 8192,
        {{0, FirstParty}, {1, SecondParty}, {2, ThirdParty}}, 0, first);
    row("first save empty", 8192, {{1, SecondParty}, {2, ThirdParty}}, 1, second);
    row("only the third", 8192, {{2, ThirdParty}}, 2, third);
    row("no game anywhere", 8192, {}, -1, {});
    row("2048 bytes, one game", 2048, {{0, FirstParty}}, 0, first);
    row("2048 bytes, no game", 2048, {}, -1, {});
    row("4096 bytes, the game in save 2", 4096, {{1, SecondParty}}, 1, second);
    row("6144 bytes, the game in save 3", 6144, {{2, ThirdParty}}, 2, third);
}

// The first save with a game opens without a word; with none, the same refusal as ever.
void TestSaves::startUpOpensTheFirstGame() {
    QFETCH(qsizetype, size);
    QFETCH(Games, games);
    QFETCH(int, opened);
    QFETCH(QStringList, captions);
    StartedProgram started(fileWith(size, games));
    const QByteArray before = started.fixture.bytes();

    const QString prompt =
        QStringLiteral("Locate your Saveram File (e.g. Kelmar.srm, Dovrin3.srm)");
    if (opened < 0) {
        QCOMPARE(started.dialogs.messages,
                 (QList<RecordedMessage>{{prompt, ExpectedTitle},
                                         {Refusal, QStringLiteral("Kelmar SaveRam Editor")}}));
        QVERIFY(started.dialogs.programEnded);
        QVERIFY(!started.image.IsOpen());
        QCOMPARE(started.fixture.bytes(), before);
        return;
    }
    QCOMPARE(started.dialogs.messages, (QList<RecordedMessage>{{prompt, ExpectedTitle}}));
    QVERIFY(started.window->isVisible());
    QCOMPARE(started.image.save(), opened);
    for (int member = 0; member < MemberCount; ++member) {
        auto* option = started.find<QRadioButton>(QStringLiteral("Optionchr(%1)").arg(member));
        QCOMPARE(option->text(), captions[member]);
        QCOMPARE(option->isChecked(), member == 0);
    }
    QCOMPARE(saveLine(started), QStringLiteral("Save %1 of Kelmar.srm").arg(opened + 1));
    QCOMPARE(started.fixture.bytes(), before);
}

void TestSaves::menuNamesEverySaveTheFileHolds_data() {
    const DataTable<qsizetype, Games, QStringList> row("size", "games", "items");
    row("three saves, one empty", 8192, {{0, FirstParty}, {1, SecondParty}},
        {"Save &1: Duran, Kevin, Hawk", "Save &2: Angela, Duran, Lise", "Save &3: no game"});
    row("the last 2048 bytes of 8 KiB are no save", 8192, {{2, ThirdParty}},
        {"Save &1: no game", "Save &2: no game", "Save &3: Kevin, Carlie, Duran"});
    row("2048 bytes", 2048, {{0, FirstParty}}, {"Save &1: Duran, Kevin, Hawk"});
    row("4096 bytes", 4096, {{0, FirstParty}, {1, SecondParty}},
        {"Save &1: Duran, Kevin, Hawk", "Save &2: Angela, Duran, Lise"});
}

// One item per save the file holds, named with its party, the open one checked, an empty one
// greyed; a copy item for each other save the file holds.
void TestSaves::menuNamesEverySaveTheFileHolds() {
    QFETCH(qsizetype, size);
    QFETCH(Games, games);
    QFETCH(QStringList, items);
    StartedProgram started(fileWith(size, games));
    QMenu* menu = savesMenu(started);
    QCOMPARE(menu->title(), QStringLiteral("&Saves"));
    // Beside the designed item, not in its place.
    QCOMPARE(started.find<QAction>(QStringLiteral("mnuQuit"))->text(), QStringLiteral("&Quit"));

    const int opened = started.image.save();
    for (int save = 0; save < SaveCount; ++save) {
        QAction* item = saveItem(started, save);
        QAction* copy = copyItem(started, save);
        const bool held = save < items.size();
        QCOMPARE(item->isVisible(), held);
        QCOMPARE(copy->isVisible(), held && save != opened);
        if (!held) {
            continue;
        }
        QCOMPARE(item->text(), items[save]);
        QCOMPARE(item->isChecked(), save == opened);
        QCOMPARE(item->isEnabled(), !items[save].endsWith(QStringLiteral("no game")));
        QCOMPARE(copy->text(), QStringLiteral("Copy to Save %1").arg(save + 1));
    }
}

void TestSaves::choosingASaveMovesEveryWindow_data() {
    addWayRows();
    QTest::newRow("Alt and the save's number") << Way::AccessKey;
}

// Another save: every window names its party at once, member 1 selected; the main window's
// line and "In the File" say which save is open, and a screen reader is told.
void TestSaves::choosingASaveMovesEveryWindow() {
    QFETCH(Way, way);
    StartedProgram started(threeGames());
    started.dialogs.messages.clear();
    QWidget* stats = started.session.window<FrmGenStat>();
    QWidget* classes = started.session.window<FrmClass>();
    QWidget* magic = started.session.window<Frmmagic>();
    QWidget* chooser = started.session.window<FrmChar>();
    started.session.showInTheFileBeside(started.window);
    InTheFileWindow* view = started.session.inTheFile();
    QCOMPARE(view->windowTitle(), QStringLiteral("In the File: Save 1"));
    started.selectMember(2);

    // Qt tells assistive technology nothing unless one listens on the platform's bus; where
    // one does, what it is told is recorded.
    told.clear();
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(hear);
    chooseInSavesMenu(started, saveItem(started, 1), way);
    QAccessible::installUpdateHandler(before);

    QCOMPARE(started.image.save(), 1);
    const QStringList names{"Angela", "Duran", "Lise"};
    for (int member = 0; member < MemberCount; ++member) {
        auto* option = started.find<QRadioButton>(QStringLiteral("Optionchr(%1)").arg(member));
        QCOMPARE(option->text(), names[member]);
        QCOMPARE(option->isChecked(), member == 0);
        QCOMPARE(child<QRadioButton>(chooser, QStringLiteral("Option1(%1)").arg(member))->text(),
                 names[member]);
    }
    const QString writesTo = QStringLiteral("Writes to Angela, party member 1");
    QCOMPARE(child<QPushButton>(stats, QStringLiteral("Command3"))->accessibleDescription(),
             writesTo);
    QCOMPARE(child<QPushButton>(classes, QStringLiteral("CmdSet"))->accessibleDescription(),
             writesTo);
    QCOMPARE(child<QAbstractButton>(classes, QStringLiteral("OptBase"))->text(),
             *classNameOf(QStringLiteral("Angela"), {0, 0, 4}));
    QCOMPARE(child<QLabel>(magic, QStringLiteral("WhomSetWrites"))->text(), writesTo);

    auto* line = child<QLabel>(started.mainWindow(), QStringLiteral("SaveShown"));
    QCOMPARE(line->text(), QStringLiteral("Save 2 of Kelmar.srm"));
    QCOMPARE(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name), line->text());
    QVERIFY(!QAccessible::isActive() ||
            told.contains(qMakePair(static_cast<QObject*>(line), QAccessible::NameChanged)));
    QCOMPARE(view->windowTitle(), QStringLiteral("In the File: Save 2"));
    QVERIFY(saveItem(started, 1)->isChecked());
    QVERIFY(!saveItem(started, 0)->isChecked());
    QVERIFY(!copyItem(started, 1)->isVisible());
    QVERIFY(copyItem(started, 0)->isVisible());
    QVERIFY(started.dialogs.messages.isEmpty());
}

void TestSaves::everyEditorWritesIntoTheChosenSave_data() {
    const DataTable<int, Editor, Bytes> row("save", "editor", "bytes");
    for (int save = 0; save < SaveCount; ++save) {
        row(rowName("save %d, stats", save + 1), save, Editor::Stats, {{Strength.offset, 20}});
        row(rowName("save %d, class", save + 1), save, Editor::Class,
            {{ClassStage.offset, 1}, {ClassPath.offset, 1}, {ClassStageTag.offset, 7}});
        row(rowName("save %d, magic", save + 1), save, Editor::Magic,
            {{spellSlotId(2).offset, 19}, {spellSlotTarget(2).offset, 3}});
        row(rowName("save %d, money", save + 1), save, Editor::Money,
            {{Luc.offset, 0xF1}, {Luc.offset + 1, 0xFB}, {Luc.offset + 2, 0x09}});
    }
}

// A Set in the chosen save changes that save's field and checksum, nothing else of the file;
// its undo, named after the save, puts the whole file back as it was.
void TestSaves::everyEditorWritesIntoTheChosenSave() {
    QFETCH(int, save);
    QFETCH(Editor, editor);
    QFETCH(Bytes, bytes);
    StartedProgram started(threeGames());
    QVERIFY(started.session.saves().choose(save));
    started.dialogs.messages.clear();
    const QByteArray before = started.fixture.bytes();

    setWith(started, editor);
    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{ValueSet});
    QCOMPARE(started.fixture.bytes(), withBytes(before, save, bytes));

    started.session.showInTheFileBeside(started.window);
    auto* undo = child<QAction>(started.session.inTheFile(), QStringLiteral("mnuUndo"));
    QVERIFY2(undo->text().startsWith(QStringLiteral("&Undo Save %1: ").arg(save + 1)),
             qPrintable(undo->text()));
    undo->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(started.fixture.bytes(), before);
}

// A Set is taken back in the save it was made in, even with another save open since: that
// save opens again first, so that the windows show what is written.
void TestSaves::undoTakesASetBackInItsOwnSave() {
    StartedProgram started(threeGames());
    QVERIFY(started.session.saves().choose(1));
    const QByteArray before = started.fixture.bytes();
    setWith(started, Editor::Stats);
    const QByteArray set = started.fixture.bytes();
    QVERIFY(started.session.saves().choose(0));
    QCOMPARE(started.session.history().stack().undoText(),
             QStringLiteral("Save 2: Strength of Angela: 20"));

    started.dialogs.messages.clear();
    QVERIFY(started.session.history().undo());
    QCOMPARE(started.fixture.bytes(), before);
    QCOMPARE(started.dialogs.messageTexts(),
             QStringList{QStringLiteral("Undone in Save 2: Strength of Angela is %1 again.")
                             .arg(int(std::uint8_t(before[saveStart(1) + Strength.offset])))});
    QCOMPARE(started.image.save(), 1);
    QCOMPARE(started.find<QRadioButton>(QStringLiteral("Optionchr(0)"))->text(),
             QStringLiteral("Angela"));
    QCOMPARE(saveLine(started), QStringLiteral("Save 2 of Kelmar.srm"));
    QVERIFY(started.session.history().redo());
    QCOMPARE(started.fixture.bytes(), set);
}

void TestSaves::copyOverAnotherSave_data() {
    // `asked`: the question, if one is asked; `yes`: the answer.
    const DataTable<Way, Games, int, QString, bool> row("way", "games", "target", "asked", "yes");
    const Games three{{0, FirstParty}, {1, SecondParty}, {2, ThirdParty}};
    const Games two{{0, FirstParty}, {2, ThirdParty}};
    const QString question =
        QStringLiteral("Save 3 holds a game (Kevin, Carlie, Duran). Replace it with a copy of "
                       "Save 1?");
    for (const auto& [way, name] :
         {std::pair{Way::Mouse, "mouse"}, std::pair{Way::Keyboard, "keyboard"},
          std::pair{Way::ScreenReader, "screen reader"}}) {
        row(rowName("%s, over a game, No", name), way, three, 2, question, false);
        row(rowName("%s, over a game, Yes", name), way, three, 2, question, true);
        row(rowName("%s, over an empty save", name), way, two, 1, QString(), true);
    }
}

// The open save's 2048 bytes over another, marker and checksum included: asked first over a
// game (No unless the user says Yes), backed up first, told, and taken back whole.
void TestSaves::copyOverAnotherSave() {
    QFETCH(Way, way);
    QFETCH(Games, games);
    QFETCH(int, target);
    QFETCH(QString, asked);
    QFETCH(bool, yes);
    StartedProgram started(fileWith(8192, games));
    started.dialogs.messages.clear();
    const QByteArray before = started.fixture.bytes();
    if (!asked.isEmpty()) {
        started.dialogs.answerQuestion(yes);
    }

    chooseInSavesMenu(started, copyItem(started, target), way);

    const QList<RecordedMessage> questions =
        asked.isEmpty() ? QList<RecordedMessage>{}
                        : QList<RecordedMessage>{{asked, ExpectedTitle, Dialogs::Icon::Warning}};
    QCOMPARE(started.dialogs.questions, questions);
    if (!yes) {
        QCOMPARE(started.fixture.bytes(), before);
        QVERIFY(started.dialogs.messages.isEmpty());
        QVERIFY(started.session.backups().latest().isEmpty());
        return;
    }
    QByteArray expected = before;
    expected.replace(saveStart(target), SlotSize, saveOf(before, 0));
    QCOMPARE(started.fixture.bytes(), expected);
    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{ValueSet});
    // The run's first write: the whole file as it was is kept first.
    QFile backup(started.session.backups().latest());
    QVERIFY(backup.open(QIODevice::ReadOnly));
    QCOMPARE(backup.readAll(), before);
    QCOMPARE(started.image.save(), 0);
    QCOMPARE(saveItem(started, target)->text(),
             QStringLiteral("Save &%1: Duran, Kevin, Hawk").arg(target + 1));

    QCOMPARE(started.session.history().stack().undoText(),
             QStringLiteral("Copy of Save 1 to Save %1").arg(target + 1));
    started.dialogs.messages.clear();
    QVERIFY(started.session.history().undo());
    QCOMPARE(started.fixture.bytes(), before);
    QVERIFY(started.session.history().redo());
    QCOMPARE(started.fixture.bytes(), expected);
    QCOMPARE(started.dialogs.messageTexts(),
             (QStringList{QStringLiteral("Undone: Copy of Save 1 to Save %1.").arg(target + 1),
                          QStringLiteral("Redone: Copy of Save 1 to Save %1.").arg(target + 1)}));
}

void TestSaves::lostChangeNamesItsSave_data() {
    const DataTable<int> row("openSince");
    row("save 2 still open", 1);
    row("save 1 open since", 0);
    row("save 3 open since", 2);
}

// Another program writing a save's Set away is told with the save's name, whichever save is
// open by then: the whole file is heard.
void TestSaves::lostChangeNamesItsSave() {
    QFETCH(int, openSince);
    StartedProgram started(threeGames());
    QVERIFY(started.session.saves().choose(1));
    const QByteArray original = started.fixture.bytes();
    setWith(started, Editor::Stats);
    QVERIFY(started.session.saves().choose(openSince));
    QTest::qWait(3 * SlotNews::SettleMilliseconds);
    started.dialogs.messages.clear();

    started.fixture.setBytes(original);
    QTRY_COMPARE_WITH_TIMEOUT(started.dialogs.messages.size(), 1, 1000);
    const QString text = started.dialogs.messages.first().text;
    QVERIFY2(text.startsWith(QStringLiteral(
                 "Your change \"Save 2: Strength of Angela: 20\" is no longer in the save.")),
             qPrintable(text));
    // Told once, however often the emulator writes again.
    started.fixture.poke(saveStart(2) + Agility.offset, bytesOf({4}));
    QTest::qWait(3 * SlotNews::SettleMilliseconds);
    QCOMPARE(started.dialogs.messages.size(), 1);
}

// A Set in save 3 costs what one in save 1 does: check, read, write, flush, read back, check.
void TestSaves::setInSave3MakesSixCalls() {
    StartedProgram started(threeGames());
    QVERIFY(started.session.saves().choose(2));
    // The first write of the run makes its backup first, outside the save file's calls.
    setWith(started, Editor::Stats);
    *started.plan = FaultPlan{};
    child<QLineEdit>(started.open<FrmGenStat>(), QStringLiteral("TxtValue"))
        ->setText(QStringLiteral("21"));
    press(started.session.window<FrmGenStat>(), "Command3");
    QCOMPARE(started.plan->checks, 2);
    QCOMPARE(started.plan->reads, 2);
    QCOMPARE(started.plan->writes, 1);
    QCOMPARE(started.plan->flushes, 1);
    QCOMPARE(started.fixture.bytes()[saveStart(2) + Strength.offset], char(21));
}

QTEST_MAIN(TestSaves)
#include "tst_Saves.moc"
