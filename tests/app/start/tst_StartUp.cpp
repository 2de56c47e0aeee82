/*
 * Drives the program's start-up through a Session built on scripted dialogs, and checks what the
 * user would see and what happens to the chosen files. Each test queues file answers on
 * ScriptedDialogs and builds a SaveImage and a Session. It then reads back the recorded messages,
 * filters, start folders and side bars, and the files' bytes. Building the Session runs the whole
 * start-up before the constructor returns: the first message, one file dialog per answer until a
 * file is accepted or the dialog is cancelled, and the opening of the chosen file. Openers passed
 * to both the image and the session let a test make a chosen file fail to open or read.
 */
#include "DataTable.h"
#include "FaultyFile.h"
#include "SaveFixture.h"
#include "ScriptedDialogs.h"
#include "app/file/SaveMessages.h"
#include "app/start/FrmStart.h"
#include "app/start/SaveFolders.h"
#include "program/Session.h"
#include "save/SaveImage.h"
#include "toolkit/dialogs/NativePath.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The single filter each start-up file dialog is expected to receive, compared with the text the
// scripted dialogs record, once per dialog shown.
const QString Filter = QStringLiteral("SaveRam Files (*.SRM)|*.srm");
// Shown once before the first file dialog; dialogs that come again after a refusal are not
// preceded by it.
const RecordedMessage Locate{
    QStringLiteral("Locate your Saveram File (e.g. Kelmar.srm, Dovrin3.srm)"), ExpectedTitle};
// Shown after each chosen file that is not a save, before the dialog comes again.
const RecordedMessage Refused{
    QStringLiteral("Locate the right file or make a save in the first slot"),
    QStringLiteral("Kelmar SaveRam Editor")};

// Opens every path as usual, except one that is refused as if locked or read-only: tests run
// as root, where permission bits do not stop a write.
SaveImage::Opener denying(const QString& denied) {
    // Every path the image or session opens passes through this lambda, which captures the refused
    // name by value.
    return [denied](const std::filesystem::path& path) {
        // The opener receives a filesystem path, so the refused name is turned into the same
        // native form before comparing.
        if (path == toNativePath(denied)) {
            // For the denied path the caller gets no file back, only the AccessDenied error; every
            // other path goes to the platform opener unchanged.
            return OpenedFile{nullptr, SaveError::AccessDenied};
        }
        return openPlatformFile(path);
    };
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    void dialogOpensWhereSavesAre_data();
    void dialogOpensWhereSavesAre();
    void acceptsMarkerInAnyCase_data();
    void acceptsMarkerInAnyCase();
    void refusesFileAndAsksAgain_data();
    void refusesFileAndAsksAgain();
    void readErrorIsToldAsSuch();
    void cannotOpenChosenName_data();
    void cannotOpenChosenName();
    void cancelEndsProgram_data();
    void cancelEndsProgram();
};

void TestStartUp::dialogOpensWhereSavesAre_data() {
    const DataTable<int> row("savesFolder"); // which emulator's folder exists, -1 for none
    // Each index picks one entry of the list emulatorSaveFolders gives, and only that entry is
    // created below.
    row("no emulator's folder", -1);
    row("the first emulator's folder", 0);
    row("the second emulator's folder", 1);
}

// The dialog opens in an emulator's saves folder if there is one, with it in the side bar;
// never in the folder the program was started from.
void TestStartUp::dialogOpensWhereSavesAre() {
    QFETCH(int, savesFolder);
    QTemporaryDir home;
    QTemporaryDir started;
    // The old values are read before anything is changed, so the guard can put them back even when
    // a check fails or the test is skipped.
    const QByteArray homeBefore = qgetenv("HOME");
    const QByteArray profileBefore = qgetenv("USERPROFILE");
    const QString folderBefore = QDir::currentPath();
    // Declared after both temporary folders, the guard runs before they are removed, so the
    // current folder is moved out of started before that folder is deleted.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", homeBefore);
        qputenv("USERPROFILE", profileBefore);
        QDir::setCurrent(folderBefore);
    });
    // Both variables are set so the home folder points into the temporary one on each platform;
    // USERPROFILE gets native separators.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("USERPROFILE", QFile::encodeName(QDir::toNativeSeparators(home.path())));
    // The program runs from a folder that holds no saves, so a dialog opening there is caught by
    // the check below.
    QVERIFY(QDir::setCurrent(started.path()));
    // Windows takes the home folder from the account, not from the environment; a test must
    // not make folders in the user's real one.
    if (QFileInfo(QDir::homePath()).canonicalFilePath() !=
        QFileInfo(home.path()).canonicalFilePath()) {
        QSKIP("the home folder cannot be moved for a test on this system");
    }
    QString expected;
    if (savesFolder >= 0) {
        // The user's own folders; on Windows the first may lie outside the home folder.
        const QStringList candidates = emulatorSaveFolders(QDir::homePath(), saveSystemHere());
        // Only the chosen candidate is created, so the dialog has to pick it out of the list
        // rather than fall back to the home folder.
        expected = candidates[savesFolder];
        if (!expected.startsWith(QDir::homePath())) {
            QSKIP("that folder lies outside the home folder here");
        }
        QVERIFY(QDir().mkpath(expected));
    }
    SaveFixture fixture;
    ScriptedDialogs dialogs;
    // One answer is enough: the fixture is a valid save, so start-up ends after the first dialog.
    dialogs.answerFile(fixture.path());
    SaveImage image;
    Session session(image, dialogs);

    QVERIFY(session.window<FrmStart>()->isVisible());
    // Exactly one file dialog was shown, and the start folder recorded for it is what the program
    // chose.
    QCOMPARE(dialogs.fileStartFolders.size(), 1);
    const QString start = dialogs.fileStartFolders[0];
    QVERIFY(!start.isEmpty());
    QVERIFY(QFileInfo(start).canonicalFilePath() != QFileInfo(started.path()).canonicalFilePath());
    if (savesFolder >= 0) {
        QCOMPARE(start, expected);
        // The side bar offers exactly the one emulator folder that exists.
        QCOMPARE(dialogs.fileSideBars, QList<QStringList>{{expected}});
    } else {
        QVERIFY2(start.startsWith(QDir::homePath()), qPrintable(start));
        // Without an emulator folder the dialog still gets a side bar list, an empty one, and its
        // start folder lies inside the home folder.
        QCOMPARE(dialogs.fileSideBars, QList<QStringList>{{}});
    }
}

void TestStartUp::acceptsMarkerInAnyCase_data() {
    const DataTable<QByteArray> row("marker");
    row("exist", QByteArray("exist"));
    row("EXIST", QByteArray("EXIST"));
    row("Exist", QByteArray("Exist"));
}

void TestStartUp::acceptsMarkerInAnyCase() {
    QFETCH(QByteArray, marker);
    SaveFixture fixture;
    // The marker's five letters are written over the start of an otherwise valid fixture, so the
    // rows differ only in their case.
    fixture.poke(0, marker);
    // Kept to show that opening and accepting a save writes nothing to it.
    const QByteArray before = fixture.bytes();
    ScriptedDialogs dialogs;
    dialogs.answerFile(fixture.path());
    SaveImage image;
    Session session(image, dialogs);

    FrmStart* window = session.window<FrmStart>();
    QVERIFY(window->isVisible());
    QVERIFY(image.IsOpen());
    QVERIFY(!dialogs.programEnded);
    QCOMPARE(dialogs.messages, QList<RecordedMessage>{Locate});
    QCOMPARE(dialogs.fileFilters, QStringList{Filter});
    QCOMPARE(dialogs.eventRuns, 1);
    // The first party member, at offset 0, is selected once start-up ends.
    QCOMPARE(session.selection().offset(), std::int16_t{0});
    QCOMPARE(fixture.bytes(), before);
}

void TestStartUp::refusesFileAndAsksAgain_data() {
    const DataTable<QByteArray, bool> row("contents",
                                          "cutShort" // a save too short for its slot, told as such
    );
    // A full image whose fifth byte no longer matches the marker, so it reads exis?; the next two
    // rows change one more byte of this copy.
    QByteArray wrongMarker = SaveFixture::makeImage(8192);
    wrongMarker[4] = '?';
    QByteArray nulMarker = wrongMarker;
    nulMarker[4] = '\0';
    QByteArray accented = wrongMarker;
    accented[0] = static_cast<char>(0xC9); // 'É' in Latin-1 is no 'e'
    // Byte 4 is put back to t, so in this row only the first letter is wrong.
    accented[4] = 't';
    row("exis?", wrongMarker, false);
    row("exis and a NUL", nulMarker, false);
    row("non-ASCII first letter", accented, false);
    // Only this row and the next carry the whole marker, and only they are told as too short. A
    // file lacking the marker is refused as the wrong file at any length, as the 1000-byte,
    // four-byte and empty rows show.
    row("one byte short of a slot", SaveFixture::makeImage(2047), true);
    row("marker only", QByteArray("exist"), true);
    // The first 1000 bytes of the wrong-marker image.
    row("short, without the marker", wrongMarker.first(1000), false);
    row("four bytes", QByteArray("exis"), false);
    row("empty file", QByteArray(), false);
}

// A refused file is closed and left exactly as it was; the dialog comes again with the same
// single filter, without the first message.
void TestStartUp::refusesFileAndAsksAgain() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, cutShort);
    SaveFixture refused;
    // The refused file gets exactly the row's bytes, even none at all.
    refused.setBytes(contents);
    SaveFixture accepted;
    ScriptedDialogs dialogs;
    // Answers are used in order: the refused file on the first dialog, the accepted one on the
    // dialog that comes again.
    dialogs.answerFile(refused.path());
    dialogs.answerFile(accepted.path());
    SaveImage image;
    Session session(image, dialogs);

    FrmStart* window = session.window<FrmStart>();
    QVERIFY(window->isVisible());
    // The too-short message names the refused file and carries the Locate title and a warning
    // icon.
    const RecordedMessage tooShort{openFailureMessage(SaveError::TooShort, refused.path()),
                                   Locate.title, Dialogs::Icon::Warning};
    // Locate appears once, so the second dialog comes without it; the second entry depends on the
    // row.
    QCOMPARE(dialogs.messages, (QList<RecordedMessage>{Locate, cutShort ? tooShort : Refused}));
    QCOMPARE(dialogs.fileFilters, (QStringList{Filter, Filter}));
    QCOMPARE(refused.bytes(), contents);

    // The editor now works on the accepted file and never on the refused one.
    QCOMPARE(image.WriteByte(SaveLayout::Strength.offset, 40), SaveError::None);
    QCOMPARE(refused.bytes(), contents);
    QCOMPARE(accepted.bytes()[SaveLayout::Strength.offset], char(40));
}

// A save that the disk fails to read is still the right file: the user is told that it could
// not be read, not sent to look for another one, and may choose it again.
void TestStartUp::readErrorIsToldAsSuch() {
    SaveFixture fixture;
    const QByteArray before = fixture.bytes();
    ScriptedDialogs dialogs;
    dialogs.answerFile(fixture.path());
    dialogs.answerFile(fixture.path());
    // The same plan goes to the image's and the session's openers, so one planned read failure
    // meets whichever of them reads the file first. The second answer, the same file, then opens,
    // as IsOpen shows.
    auto plan = std::make_shared<FaultPlan>(FaultPlan{FileOp::Read, 1, SaveError::ReadFailed});
    SaveImage image(faultyOpener(plan));
    Session session(image, dialogs, QString(), faultyOpener(plan));

    QVERIFY(session.window<FrmStart>()->isVisible());
    const RecordedMessage unreadable{openFailureMessage(SaveError::ReadFailed, fixture.path()),
                                     ExpectedTitle, Dialogs::Icon::Warning};
    // No Refused message: a read failure gets its own warning, and the dialog still comes again.
    QCOMPARE(dialogs.messages, (QList<RecordedMessage>{Locate, unreadable}));
    QVERIFY(unreadable.text.contains(QStringLiteral("could not be read")));
    // Two dialogs: the first choice failed to read and the second one opened.
    QCOMPARE(dialogs.fileFilters.size(), 2);
    QVERIFY(image.IsOpen());
    QCOMPARE(fixture.bytes(), before);
}

void TestStartUp::cannotOpenChosenName_data() {
    const DataTable<QString, QString> row("name", "says");
    row("name that does not exist", QStringLiteral("Dovrin3.srm"),
        QStringLiteral("does not exist"));
    row("folder", QStringLiteral("saves.srm"), QStringLiteral("a folder"));
    row("read-only or locked", QStringLiteral("Kelmar.srm"), QStringLiteral("read-only, locked"));
}

void TestStartUp::cannotOpenChosenName() {
    QFETCH(QString, name);
    QFETCH(QString, says);
    SaveFixture fixture;
    const QByteArray before = fixture.bytes();
    // A folder named like a save sits beside the fixture, for the folder row.
    QVERIFY(QDir(fixture.folder()).mkdir(QStringLiteral("saves.srm")));
    // Rows choose a missing name, that folder, or the fixture's own file, which the isFile check
    // below shows is the one named Kelmar.srm.
    const QString chosen = QDir(fixture.folder()).filePath(name);
    SaveFixture accepted;
    ScriptedDialogs dialogs;
    dialogs.answerFile(chosen);
    dialogs.answerFile(accepted.path());
    // Opening the fixture's file is denied in both openers, which gives the read-only or locked
    // row its failure while the file exists.
    SaveImage image(denying(fixture.path()));
    Session session(image, dialogs, QString(), denying(fixture.path()));

    QVERIFY(session.window<FrmStart>()->isVisible());
    QCOMPARE(dialogs.messages.size(), 2);
    const RecordedMessage& failure = dialogs.messages[1];
    // Each failure message says why the file could not be used and names the chosen path with
    // native separators.
    QVERIFY2(failure.text.contains(says), qPrintable(failure.text));
    QVERIFY2(failure.text.contains(QDir::toNativeSeparators(chosen)), qPrintable(failure.text));
    QCOMPARE(failure.title, ExpectedTitle);
    QCOMPARE(dialogs.fileFilters.size(), 2);
    // Only the Kelmar.srm row names an existing file; the missing name is not created and the
    // folder stays a folder.
    QCOMPARE(QFileInfo(chosen).isFile(), name == QStringLiteral("Kelmar.srm"));
    QCOMPARE(fixture.bytes(), before);
}

void TestStartUp::cancelEndsProgram_data() {
    const DataTable<int> row("refusalsFirst");
    row("at the first dialog", 0);
    row("after one refusal", 1);
    row("after two refusals", 2);
}

void TestStartUp::cancelEndsProgram() {
    QFETCH(int, refusalsFirst);
    SaveFixture wrong;
    // The start of this fixture no longer holds the marker, so every answer of it is refused.
    wrong.poke(0, "nope!");
    ScriptedDialogs dialogs;
    for (int i = 0; i < refusalsFirst; ++i) {
        dialogs.answerFile(wrong.path());
    }
    // The empty answer comes after the queued refusals and acts as the cancel.
    dialogs.answerFile(QString());
    SaveImage image;
    Session session(image, dialogs);

    // Held by a QPointer; the checks below expect the window still to exist, hidden, after the
    // program ends.
    QPointer<FrmStart> window = session.window<FrmStart>();
    QVERIFY(dialogs.programEnded);
    QVERIFY(!window->isVisible());
    QVERIFY(!image.IsOpen());
    QList<RecordedMessage> expected{Locate};
    // One Refused message per refusal after the single Locate; the cancel itself adds no message.
    for (int i = 0; i < refusalsFirst; ++i) {
        expected << Refused;
    }
    QCOMPARE(dialogs.messages, expected);
}

QTEST_MAIN(TestStartUp)
#include "tst_StartUp.moc"
