// Every way a save reaches the editor besides the start-up dialog: named on the command line,
// Open… in the main window, dropped on a window; and the folder remembered for the next time.

#include "DataTable.h"
#include "Find.h"
#include "InTheFileCells.h"
#include "MenuWays.h"
#include "StartedProgram.h"
#include "app/file/SaveChoice.h"
#include "app/file/SaveMessages.h"
#include "app/inthefile/InTheFileWindow.h"
#include "app/start/CommandLine.h"
#include "app/start/FrmStart.h"
#include "app/start/SaveFolders.h"
#include "editors/stats/FrmGenStat.h"
#include "toolkit/dialogs/NativePath.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QUrl>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace SaveLayout;

namespace {

// How long a change on disk may take to show: the watcher's settling and more.
constexpr int HeardWithin = 1000;

const RecordedMessage Locate{
    QStringLiteral("Locate your Saveram File (e.g. Kelmar.srm, Dovrin3.srm)"), ExpectedTitle};
const RecordedMessage Refused{
    QStringLiteral("Locate the right file or make a save in the first slot"),
    QStringLiteral("Kelmar SaveRam Editor")};

// Opens every path as usual, except one that is refused as if locked or read-only: tests run
// as root, where permission bits do not stop a write.
SaveImage::Opener denying(const QString& denied) {
    return [denied](const std::filesystem::path& path) {
        if (path == toNativePath(denied)) {
            return OpenedFile{nullptr, SaveError::AccessDenied};
        }
        return openPlatformFile(path);
    };
}

// A save of another party than StartedProgram's: Angela, Carlie and Lise.
struct OtherSave {
    OtherSave() { fixture.setHeroCodes(3, 4, 5); }
    SaveFixture fixture;
};

QStringList partyShown(const QWidget* main) {
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        names << child<QRadioButton>(main, QStringLiteral("Optionchr(%1)").arg(i))->text();
    }
    return names;
}

const QStringList FirstParty{"Duran", "Kevin", "Hawk"};
const QStringList OtherParty{"Angela", "Carlie", "Lise"};

// Sets the party's money with the main window's box and button, as the user does.
void setLuc(QWidget* main, const QString& luc) {
    child<QLineEdit>(main, QStringLiteral("TxtLuc"))->setText(luc);
    QTest::mouseClick(child<QPushButton>(main, QStringLiteral("Command4")), Qt::LeftButton);
}

void chooseOpen(StartedProgram& started, Way way) {
    QAction* item = child<QAction>(started.window, QStringLiteral("mnuOpen"));
    choose(started.window, item, nullptr, QKeySequence(Qt::CTRL | Qt::Key_O), way);
}

// What a FILE argument names.
enum class Named { Save, Relative, Missing, Folder, Unreadable, NoGame, Empty, Fifo, CutShort };

// What is dragged onto a window.
enum class Dragged { Save, SaveToMove, NoGame, TwoFiles, Text, Folder, WebAddress };

// Drags `data` onto `window` and drops it there: whether the window took the drag (and the
// drop as a copy).
bool dragAndDrop(QWidget* window, QMimeData* data,
                 Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction) {
    const QPoint at(window->width() / 2, 5);
    QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    if (enter.isAccepted() != move.isAccepted()) {
        qWarning("the drag was taken on entering and refused on moving, or the other way");
        return false;
    }
    QDropEvent drop(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return enter.isAccepted() && drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

} // namespace

class TestOpenSave : public QObject {
    Q_OBJECT

private slots:
    void openedAtItsFirstGame_data();
    void openedAtItsFirstGame();
    void fileOnCommandLine_data();
    void fileOnCommandLine();
    void commandLinePrintsAndEnds_data();
    void commandLinePrintsAndEnds();
    void openFromMenu_data();
    void openFromMenu();
    void accessLetterOpensTheDialog();
    void everythingFollowsTheNewFile();
    void dropOnWindow_data();
    void dropOnWindow();
    void dropWithMainWindowClosed();
    void folderRememberedAcrossRuns_data();
    void folderRememberedAcrossRuns();
};

void TestOpenSave::fileOnCommandLine_data() {
    const DataTable<Named, SaveError> row("named", "error"); // None: opened at once
    row("a save", Named::Save, SaveError::None);
    row("a save, relative to the working folder", Named::Relative, SaveError::None);
    row("no such file", Named::Missing, SaveError::NotFound);
    row("a folder", Named::Folder, SaveError::NotAFile);
    row("read-only or locked", Named::Unreadable, SaveError::AccessDenied);
    row("no game in it", Named::NoGame, SaveError::NoSlotMarker);
    row("empty", Named::Empty, SaveError::NoSlotMarker);
    row("a save cut short", Named::CutShort, SaveError::TooShort);
    row("a pipe, with nobody writing to it", Named::Fifo, SaveError::NotAFile);
}

// A FILE that holds a save opens at once, as if chosen in the dialog; any other is named and
// refused with the reason, and the start goes on as without a FILE. A refused file is never
// written to.
void TestOpenSave::fileOnCommandLine() {
    QFETCH(Named, named);
    QFETCH(SaveError, error);
    SaveFixture given;
    const QString folder = given.folder();
    QString argument = given.path();
    switch (named) {
    case Named::Save:
        break;
    case Named::Relative:
        argument = QFileInfo(given.path()).fileName();
        break;
    case Named::Missing:
        argument = QDir(folder).filePath(QStringLiteral("Dovrin3.srm"));
        break;
    case Named::Folder:
        argument = QDir(folder).filePath(QStringLiteral("saves.srm"));
        QVERIFY(QDir(folder).mkdir(QStringLiteral("saves.srm")));
        break;
    case Named::Unreadable:
        break;
    case Named::NoGame:
        given.poke(0, "nope!");
        break;
    case Named::Empty:
        given.setBytes(QByteArray());
        break;
    case Named::CutShort:
        given.setBytes(given.bytes().first(SlotSize - 1));
        break;
    case Named::Fifo:
#ifdef Q_OS_WIN
        QSKIP("Windows has no named pipes in its file system");
#else
        argument = QDir(folder).filePath(QStringLiteral("pipe.srm"));
        QVERIFY(::mkfifo(QFile::encodeName(argument).constData(), 0600) == 0);
#endif
        break;
    }
    const QByteArray before = given.bytes();
    const QString workingBefore = QDir::currentPath();
    const auto restore = qScopeGuard([&] { QDir::setCurrent(workingBefore); });
    QVERIFY(QDir::setCurrent(folder));
    const QString path =
        saveFileFromCommandLine({QStringLiteral("kelmar-saveram-editor"), argument});
    QVERIFY(QDir::setCurrent(workingBefore));
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(given.path()).absolutePath());

    OtherSave chosen;
    ScriptedDialogs dialogs;
    if (error != SaveError::None) {
        dialogs.answerFile(chosen.fixture.path());
    }
    const SaveImage::Opener opener =
        named == Named::Unreadable ? denying(given.path()) : openPlatformFile;
    SaveImage image(opener);
    const QTemporaryDir data;
    Session session(image, dialogs, data.path(), opener);
    session.openAtStart(path);
    FrmStart* main = session.window<FrmStart>();

    QVERIFY(main->isVisible());
    QVERIFY(!dialogs.programEnded);
    if (error == SaveError::None) {
        QCOMPARE(dialogs.messages, QList<RecordedMessage>{});
        QCOMPARE(dialogs.fileFilters, QStringList{});
        QCOMPARE(partyShown(main), FirstParty);
    } else {
        const RecordedMessage refusal{openFailureMessage(error, path), ExpectedTitle,
                                      Dialogs::Icon::Warning};
        QCOMPARE(dialogs.messages, (QList<RecordedMessage>{refusal, Locate}));
        QVERIFY2(refusal.text.contains(QDir::toNativeSeparators(path)), qPrintable(refusal.text));
        QCOMPARE(dialogs.fileFilters.size(), 1);
        QCOMPARE(partyShown(main), OtherParty);
    }
    // The next Set goes into the file the editor opened, and never into a refused one.
    dialogs.messages.clear();
    const QByteArray chosenBefore = chosen.fixture.bytes();
    setLuc(main, QStringLiteral("1234"));
    QCOMPARE(dialogs.messages, QList<RecordedMessage>{ValueSet});
    SaveFixture& written = error == SaveError::None ? given : chosen.fixture;
    QCOMPARE(written.bytes().mid(Luc.offset, 3), bytesOf({0xD2, 0x04, 0x00}));
    if (error != SaveError::None) {
        QCOMPARE(given.bytes(), before);
    } else {
        QCOMPARE(chosen.fixture.bytes(), chosenBefore);
    }
}

void TestOpenSave::commandLinePrintsAndEnds_data() {
    const DataTable<QStringList, int, QString> row("arguments", "exitCode", "says");
    row("--help", {"--help"}, 0, QStringLiteral("[FILE]"));
    row("-h", {"-h"}, 0, QStringLiteral("--version"));
    row("--version", {"--version"}, 0, QStringLiteral("Kelmar Saveram Editor " KELMAR_VERSION));
    row("two files", {"Kelmar.srm", "Dovrin3.srm"}, 1, QStringLiteral("[FILE]"));
    row("an option it does not know", {"--bogus"}, 1, QStringLiteral("bogus"));
}

// Help and the version are printed, without a display for them; what the program cannot take
// ends it with a failure and says why, before any window.
void TestOpenSave::commandLinePrintsAndEnds() {
#ifdef Q_OS_WIN
    QSKIP("a Windows program shows these in a message box, not on its output");
#else
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Help and the version need no platform; anything else is read once the program has one.
    if (exitCode == 0) {
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KELMAR_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString output =
        QString::fromLocal8Bit(program.readAllStandardOutput() + program.readAllStandardError());
    QVERIFY2(output.contains(says), qPrintable(output));
#endif
}

void TestOpenSave::openFromMenu_data() {
    // The dialog's answers, in order; an empty one cancels it.
    const DataTable<Way, bool, bool> row("way", "refusedFirst", "cancel");
    for (const auto& [name, way] : {std::pair{"mouse", Way::Mouse},
                                    {"keyboard", Way::Keyboard},
                                    {"screen reader", Way::ScreenReader}}) {
        row(rowName("%s: another save", name), way, false, false);
        row(rowName("%s: cancelled", name), way, false, true);
        row(rowName("%s: a file without a game, then cancelled", name), way, true, true);
    }
}

// Open… asks as at start-up, with the same dialog and checks, in the folder of the save open.
// Another save takes the open one's place: the windows name its party, the history and the
// backup start afresh, and Sets go into it alone. Cancel, or a refusal and Cancel, keep the
// open save as it was.
void TestOpenSave::openFromMenu() {
    QFETCH(Way, way);
    QFETCH(bool, refusedFirst);
    QFETCH(bool, cancel);
    StartedProgram started;
    QAction* item = child<QAction>(started.window, QStringLiteral("mnuOpen"));
    QCOMPARE(item->text(), QStringLiteral("&Open…"));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    setLuc(started.window, QStringLiteral("10"));
    QCOMPARE(started.session.history().stack().count(), 1);
    const QString firstBackup = started.session.backups().latest();
    QVERIFY(!firstBackup.isEmpty());
    const QByteArray first = started.fixture.bytes();
    OtherSave other;
    SaveFixture noGame;
    noGame.poke(0, "nope!");
    const QByteArray noGameBefore = noGame.bytes();
    if (refusedFirst) {
        started.dialogs.answerFile(noGame.path());
    }
    started.dialogs.answerFile(cancel ? QString() : other.fixture.path());
    started.dialogs.messages.clear();
    started.dialogs.fileStartFolders.clear();
    started.dialogs.fileSideBars.clear();

    chooseOpen(started, way);

    QVERIFY(!started.dialogs.answersLeft());
    QVERIFY(!started.dialogs.programEnded);
    QVERIFY(started.window->isVisible());
    const QString firstFolder = QFileInfo(started.fixture.path()).absolutePath();
    QCOMPARE(started.dialogs.fileStartFolders.constFirst(), firstFolder);
    QCOMPARE(started.dialogs.fileSideBars.constFirst().constFirst(), firstFolder);
    QCOMPARE(started.dialogs.messages,
             refusedFirst ? QList<RecordedMessage>{Refused} : QList<RecordedMessage>{});
    QCOMPARE(noGame.bytes(), noGameBefore);
    QCOMPARE(partyShown(started.window), cancel ? FirstParty : OtherParty);
    QCOMPARE(started.session.history().stack().count(), cancel ? 1 : 0);
    QCOMPARE(started.session.backups().latest(), cancel ? firstBackup : QString());

    // A Set goes into the save open now, and the other file stays byte for byte as it was.
    const QByteArray otherBefore = other.fixture.bytes();
    setLuc(started.window, QStringLiteral("1234"));
    SaveFixture& written = cancel ? started.fixture : other.fixture;
    QCOMPARE(written.bytes().mid(Luc.offset, 3), bytesOf({0xD2, 0x04, 0x00}));
    QCOMPARE(cancel ? other.fixture.bytes() : started.fixture.bytes(),
             cancel ? otherBefore : first);
    if (!cancel) {
        // The new file's own backup, made before its first Set.
        QFile backup(started.session.backups().latest());
        QVERIFY(backup.open(QIODevice::ReadOnly));
        QCOMPARE(backup.readAll(), otherBefore);
        QCOMPARE(started.session.history().stack().count(), 1);
    }
}

// Alt and the item's underlined letter reach it too, as a screen reader announces it.
void TestOpenSave::accessLetterOpensTheDialog() {
    StartedProgram started;
    started.dialogs.answerFile(QString());
    started.dialogs.fileFilters.clear();
    QVERIFY(activate(started.window));
    QTest::keySequence(started.window, QKeySequence(Qt::ALT | Qt::Key_O));
    QTRY_COMPARE(started.dialogs.fileFilters.size(), 1);
    QVERIFY(!started.dialogs.programEnded);
    QCOMPARE(partyShown(started.window), FirstParty);
}

// After Open…, whatever followed the old file follows the new one: the member selected, the
// editors' names, "In the File", and the watcher, which no longer hears the old file.
void TestOpenSave::everythingFollowsTheNewFile() {
    StartedProgram started;
    started.selectMember(2);
    started.session.showInTheFileBeside(started.window);
    InTheFileWindow* view = started.session.inTheFile();
    QVERIFY(view);
    QCOMPARE(cell(view, QStringLiteral("Hero"), 0), QStringLiteral("Duran"));
    OtherSave other;
    started.dialogs.answerFile(other.fixture.path());

    chooseOpen(started, Way::Mouse);

    QCOMPARE(started.session.selection().index(), 0);
    QCOMPARE(started.session.selection().name(), QStringLiteral("Angela"));
    auto* stats = started.session.window<FrmGenStat>();
    QVERIFY2(stats->findChild<QLabel*>(QStringLiteral("Label1"))->text().contains("Angela"),
             qPrintable(stats->findChild<QLabel*>(QStringLiteral("Label1"))->text()));
    QTRY_COMPARE_WITH_TIMEOUT(cell(view, QStringLiteral("Hero"), 0), QStringLiteral("Angela"),
                              HeardWithin);

    // Another program writing the old file is no news; writing the new one is.
    started.fixture.poke(HeroCode.at(255).offset, bytesOf({5}));
    QTest::qWait(SlotNews::SettleMilliseconds * 3);
    QCOMPARE(cell(view, QStringLiteral("Hero"), 1), QStringLiteral("Carlie"));
    other.fixture.poke(Strength.offset, bytesOf({77}));
    QTRY_COMPARE_WITH_TIMEOUT(cell(view, QStringLiteral("Strength"), 0), QStringLiteral("77"),
                              HeardWithin);
}

void TestOpenSave::dropOnWindow_data() {
    const DataTable<QString, Dragged, bool> row("window", "dragged", "taken");
    for (const char* window :
         {"FrmStart", "FrmGenStat", "FrmClass", "Frmmagic", "FrmChar", "InTheFile"}) {
        row(rowName("a save on %s", window), window, Dragged::Save, true);
    }
    // The program it comes from would delete it once it was taken.
    row("a save offered only to be moved", "FrmStart", Dragged::SaveToMove, false);
    row("a file without a game", "FrmStart", Dragged::NoGame, true);
    row("two saves", "FrmStart", Dragged::TwoFiles, false);
    row("text", "FrmStart", Dragged::Text, false);
    row("a folder", "FrmStart", Dragged::Folder, false);
    row("a web address", "FrmGenStat", Dragged::WebAddress, false);
}

// A save dropped on any window opens as with Open…; a file without a game is named and
// refused, and the open save stays. Anything else is refused while it is dragged, silently.
void TestOpenSave::dropOnWindow() {
    QFETCH(QString, window);
    QFETCH(Dragged, dragged);
    QFETCH(bool, taken);
    StartedProgram started;
    QWidget* target = nullptr;
    if (window == QLatin1String("InTheFile")) {
        started.session.showInTheFileBeside(started.window);
        target = started.session.inTheFile();
    } else {
        target = started.openWindow(window);
    }
    QVERIFY(target);
    OtherSave other;
    SaveFixture noGame;
    noGame.poke(0, "nope!");
    const QByteArray noGameBefore = noGame.bytes();
    QMimeData data;
    switch (dragged) {
    case Dragged::Save:
    case Dragged::SaveToMove:
        data.setUrls({QUrl::fromLocalFile(other.fixture.path())});
        break;
    case Dragged::NoGame:
        data.setUrls({QUrl::fromLocalFile(noGame.path())});
        break;
    case Dragged::TwoFiles:
        data.setUrls(
            {QUrl::fromLocalFile(other.fixture.path()), QUrl::fromLocalFile(noGame.path())});
        break;
    case Dragged::Text:
        data.setText(other.fixture.path());
        break;
    case Dragged::Folder:
        data.setUrls({QUrl::fromLocalFile(other.fixture.folder())});
        break;
    case Dragged::WebAddress:
        data.setUrls({QUrl(QStringLiteral("https://example.org/Kelmar.srm"))});
        break;
    }
    started.dialogs.messages.clear();

    const Qt::DropActions offered = dragged == Dragged::SaveToMove
                                        ? Qt::DropActions(Qt::MoveAction)
                                        : Qt::CopyAction | Qt::MoveAction;
    QCOMPARE(dragAndDrop(target, &data, offered), taken);
    QCoreApplication::processEvents();

    if (dragged == Dragged::Save) {
        QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{});
        QCOMPARE(started.session.selection().name(), QStringLiteral("Angela"));
        QCOMPARE(partyShown(started.session.window<FrmStart>()), OtherParty);
        return;
    }
    QList<RecordedMessage> told;
    if (dragged == Dragged::NoGame) {
        told << RecordedMessage{openFailureMessage(SaveError::NoSlotMarker, noGame.path()),
                                ExpectedTitle, Dialogs::Icon::Warning};
    }
    QCOMPARE(started.dialogs.messages, told);
    QCOMPARE(noGame.bytes(), noGameBefore);
    QCOMPARE(partyShown(started.session.window<FrmStart>()), FirstParty);
}

// With the main window closed (and the save with it), a save dropped on an editor opens in a
// main window loaded anew, without asking for a file.
void TestOpenSave::dropWithMainWindowClosed() {
    StartedProgram started;
    QWidget* magic = started.openWindow(QStringLiteral("Frmmagic"));
    QVERIFY(started.window->close());
    QVERIFY(!started.image.IsOpen());
    OtherSave other;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(other.fixture.path())});

    QVERIFY(dragAndDrop(magic, &data));
    QTRY_VERIFY(started.image.IsOpen());

    FrmStart* main = started.session.window<FrmStart>();
    QVERIFY(main->isVisible());
    QCOMPARE(partyShown(main), OtherParty);
    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{});
}

void TestOpenSave::folderRememberedAcrossRuns_data() {
    const DataTable<bool> row("vanished");
    row("the folder is still there", false);
    row("the folder has vanished", true);
}

// The folder of the last save opened is where the dialog opens at the next start, first in
// its side bar; a folder that has gone since is passed over.
void TestOpenSave::folderRememberedAcrossRuns() {
    QFETCH(bool, vanished);
    QTemporaryDir place;
    const QString saves = QDir(place.path()).filePath(QStringLiteral("my saves"));
    QVERIFY(QDir().mkpath(saves));
    const QString save = QDir(saves).filePath(QStringLiteral("Kelmar.srm"));
    {
        SaveFixture fixture;
        QVERIFY(QFile::copy(fixture.path(), save));
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answerFile(save);
        SaveImage image;
        Session session(image, dialogs);
        QVERIFY(session.window<FrmStart>()->isVisible());
    }
    QCOMPARE(rememberedSaveFolder(), saves);
    if (vanished) {
        QVERIFY(QDir(saves).removeRecursively());
    }

    OtherSave other;
    ScriptedDialogs dialogs;
    dialogs.answerFile(other.fixture.path());
    SaveImage image;
    Session session(image, dialogs);
    QVERIFY(session.window<FrmStart>()->isVisible());

    QCOMPARE(dialogs.fileStartFolders.size(), 1);
    QCOMPARE(dialogs.fileStartFolders[0] == saves, !vanished);
    QCOMPARE(dialogs.fileSideBars[0].contains(saves), !vanished);
    if (!vanished) {
        QCOMPARE(dialogs.fileSideBars[0].constFirst(), saves);
    }
    QCOMPARE(rememberedSaveFolder(), other.fixture.folder());
}

void TestOpenSave::openedAtItsFirstGame_data() {
    const DataTable<QList<int>, int> row("games", // the saves of the new file that hold a game
                                         "opened");
    row("a game in save 1 only", {0}, 0);
    row("games in saves 1 and 3", {0, 2}, 0);
    row("a game in save 2 only", {1}, 1);
    row("games in saves 2 and 3", {1, 2}, 1);
    row("a game in save 3 only", {2}, 2);
}

// Another file opens at its own first game, whichever save was chosen in the file open before;
// "In the File" names it.
void TestOpenSave::openedAtItsFirstGame() {
    QFETCH(QList<int>, games);
    QFETCH(int, opened);
    StartedProgram started;
    started.fixture.putGame(1, {0, 0, 0});
    started.fixture.putGame(2, {1, 1, 1});
    QVERIFY(started.session.saves().choose(2));
    started.session.showInTheFileBeside(started.window);
    SaveFixture other;
    other.removeGame(0);
    for (const int save : games) {
        other.putGame(save, {3, 4, 5});
    }
    started.dialogs.answerFile(other.path());

    chooseOpen(started, Way::Mouse);

    QCOMPARE(started.image.save(), opened);
    QCOMPARE(partyShown(started.window), OtherParty);
    QCOMPARE(started.session.inTheFile()->windowTitle(),
             QStringLiteral("In the File: Save %1").arg(opened + 1));
}

QTEST_MAIN(TestOpenSave)
#include "tst_OpenSave.moc"
