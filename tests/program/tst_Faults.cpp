#include "DataTable.h"
#include "Find.h"
#include "StartedProgram.h"
#include "app/file/SaveMessages.h"
#include "app/start/FrmStart.h"
#include "editors/stats/FrmGenStat.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cerrno>
#include <system_error>

using namespace SaveLayout;

namespace {

// Sets member 1's Strength through the stats window, as the user does.
void setStrength(FrmGenStat* stats, int value) {
    clickOption(child<QRadioButton>(stats, QStringLiteral("OptAtt(0)")));
    auto* box = child<QLineEdit>(stats, QStringLiteral("TxtValue"));
    box->setText(QString::number(value));
    QTest::mouseClick(child<QPushButton>(stats, QStringLiteral("Command3")), Qt::LeftButton);
}

// Sets Strength once more, and expects it confirmed, with only that byte and the checksum
// changed from `expected`.
void nextSetGoesThrough(StartedProgram& started, FrmGenStat* stats, const QByteArray& expected,
                        int value) {
    started.dialogs.messages.clear();
    setStrength(stats, value);
    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{ValueSet});
    const QByteArray after = started.fixture.bytes();
    QCOMPARE(after[Strength.offset], char(value));
    QVERIFY(onlyChanged(expected, after, {Strength.offset}));
    QVERIFY(SaveFixture::checksumValid(after));
}

RecordedMessage warning(const QString& text) {
    return {text, ExpectedTitle, Dialogs::Icon::Warning};
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// What a failed Set leaves in the file.
enum class Left { AsItWas, FieldWithoutChecksum };

} // namespace

Q_DECLARE_METATYPE(Left)

// What happens to the save before a Set.
enum class FileFault { Truncated, Deleted, Replaced, ReplacedByNoSave, ReadOnly, DiskFull };
Q_DECLARE_METATYPE(FileFault)

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void faultIsToldAndProgramGoesOn_data();
    void faultIsToldAndProgramGoesOn();
    void whatAFailedWriteLeftIsTold_data();
    void whatAFailedWriteLeftIsTold();
    void checkThatFailsIsToldAsSuch_data();
    void checkThatFailsIsToldAsSuch();
    void saveOnReadOnlyMountIsRefused();
    void otherProgramsBytesAreKept();
};

void TestFaults::faultIsToldAndProgramGoesOn_data() {
    const DataTable<FileFault> row("fault");
    row("file truncated", FileFault::Truncated);
    row("file deleted, then put back", FileFault::Deleted);
    row("file replaced by another save", FileFault::Replaced);
    row("file replaced by something else", FileFault::ReplacedByNoSave);
    row("file made read-only (injected)", FileFault::ReadOnly);
    row("disk full (injected)", FileFault::DiskFull);
}

// Every fault is told in words, writes nothing, and leaves the program working: once the
// cause is gone, the next Set goes through.
void TestFaults::faultIsToldAndProgramGoesOn() {
    QFETCH(FileFault, fault);
    StartedProgram started;
    auto* stats = static_cast<FrmGenStat*>(started.openEditor(QStringLiteral("cmdGenStats")));
    QVERIFY(stats);
    const QString path = started.fixture.path();
    const QByteArray original = started.fixture.bytes();
    QByteArray expected = original;
    RecordedMessage told;

    switch (fault) {
    case FileFault::Truncated:
        expected.truncate(1000);
        started.fixture.setBytes(expected);
        told = warning(saveFailureMessage(SaveError::TooShort));
        break;
    case FileFault::Deleted:
        QVERIFY(QFile::remove(path));
        KELMAR_SKIP_IF_DELETED_NAME_LINGERS(path);
        expected.clear();
        told = warning(reopenRefusedMessage(SaveError::FileDeleted, SaveError::NotFound));
        break;
    case FileFault::Replaced: {
        SaveFixture other;
        other.setHeroCodes(5, 4, 3);
        expected = other.bytes();
        KELMAR_REPLACE_OR_SKIP(path, expected);
        told = warning(reopenedMessage());
        break;
    }
    case FileFault::ReplacedByNoSave:
        expected = QByteArray(8192, 'x');
        KELMAR_REPLACE_OR_SKIP(path, expected);
        told = warning(reopenRefusedMessage(SaveError::FileReplaced, SaveError::NoSlotMarker));
        break;
    case FileFault::ReadOnly:
        *started.plan = FaultPlan{FileOp::Write, 1, SaveError::AccessDenied};
        told = warning(saveFailureMessage(SaveError::AccessDenied));
        break;
    case FileFault::DiskFull:
        *started.plan = FaultPlan{FileOp::Write, 1, SaveError::DiskFull, true};
        told = warning(saveFailureMessage(SaveError::DiskFull));
        break;
    }

    setStrength(stats, 20);
    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{told});
    QCOMPARE(started.fixture.bytes(), expected);
    QVERIFY(QFileInfo::exists(path) == !expected.isEmpty()); // never created anew

    // The cause goes away: the file is back (or another program's save took its place).
    started.dialogs.messages.clear();
    if (fault == FileFault::Truncated) {
        started.fixture.setBytes(original);
        expected = original;
    } else if (fault == FileFault::Deleted || fault == FileFault::ReplacedByNoSave) {
        QVERIFY(replaceFile(path, original));
        expected = original;
        setStrength(stats, 20);
        QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{warning(reopenedMessage())});
        QCOMPARE(started.fixture.bytes(), original);
        started.dialogs.messages.clear();
    } else if (fault != FileFault::Replaced) {
        expected = original;
    }

    nextSetGoesThrough(started, stats, expected, 20);
}

void TestFaults::whatAFailedWriteLeftIsTold_data() {
    const DataTable<FaultPlan, QByteArray, SaveError, Left> row(
        "plan",
        "inPlace", // written into the open file itself, from offset 0
        "told", "left");

    const QByteArray none;
    const auto halfThenNothing = [](SaveError error) {
        return FaultPlan{FileOp::Write, 1, error, true, true};
    };
    FaultPlan restoreNotFlushed{FileOp::Write, 1, SaveError::DiskFull, true};
    restoreNotFlushed.more = {{FileOp::Flush, 1, SaveError::FlushFailed}};
    FaultPlan notReadBack{FileOp::Write, 1, SaveError::DiskFull, true};
    notReadBack.more = {{FileOp::Read, 2, SaveError::ReadFailed}};

    row("short write, then the restore fails (I/O error)", halfThenNothing(SaveError::WriteFailed),
        none, SaveError::NotUndone, Left::FieldWithoutChecksum);
    row("short write, then the restore fails (disk full)", halfThenNothing(SaveError::DiskFull),
        none, SaveError::NotUndone, Left::FieldWithoutChecksum);
    row("short write, then the restore's flush fails", restoreNotFlushed, none,
        SaveError::NotUndone, Left::AsItWas);
    row("short write, not read back, restored", notReadBack, none, SaveError::DiskFull,
        Left::AsItWas);
    row("nothing written, restore would fail",
        FaultPlan{FileOp::Write, 1, SaveError::WriteFailed, false, true}, none,
        SaveError::WriteFailed, Left::AsItWas);
    row("marker gone, in place", FaultPlan{}, QByteArray("XXXXX"), SaveError::NoSlotMarker,
        Left::AsItWas);
    row("non-save copied in place", FaultPlan{}, QByteArray(8192, 'x'), SaveError::NoSlotMarker,
        Left::AsItWas);
}

// The message says what the file holds after a failed Set, and the next Set that succeeds
// leaves a slot the game accepts.
void TestFaults::whatAFailedWriteLeftIsTold() {
    QFETCH(FaultPlan, plan);
    QFETCH(QByteArray, inPlace);
    QFETCH(SaveError, told);
    QFETCH(Left, left);
    StartedProgram started;
    auto* stats = static_cast<FrmGenStat*>(started.openEditor(QStringLiteral("cmdGenStats")));
    QVERIFY(stats);
    const QByteArray original = started.fixture.bytes();
    QByteArray expected = original;
    expected.replace(0, inPlace.size(), inPlace);
    started.fixture.setBytes(expected);
    if (left == Left::FieldWithoutChecksum) {
        expected[Strength.offset] = char(20);
    }
    *started.plan = plan;

    setStrength(stats, 20);
    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{warning(saveFailureMessage(told))});
    QCOMPARE(started.fixture.bytes(), expected);

    // Once the save is back in place, or as it is if it never left, the next Set goes
    // through and its checksum covers whatever the failed one left.
    *started.plan = FaultPlan{};
    if (!inPlace.isEmpty()) {
        started.fixture.setBytes(original);
        expected = original;
    }
    nextSetGoesThrough(started, stats, expected, 21);
}

void TestFaults::checkThatFailsIsToldAsSuch_data() {
    const DataTable<int, int, SaveError, bool> row("onCall", "systemError", "told", "changed");
    row("before the write, I/O error", 1, EIO, SaveError::CheckFailed, false);
    row("before the write, out of memory", 1, ENOMEM, SaveError::CheckFailed, false);
    row("after the flush, I/O error", 2, EIO, SaveError::UncheckedAfterWriting, true);
}

// When the system cannot say whether the save's name still names the file (a failing status
// call), that is what the user is told, with the system's words: not a replacement, which
// would have the editor pick up a file that was never replaced.
void TestFaults::checkThatFailsIsToldAsSuch() {
    QFETCH(int, onCall);
    QFETCH(int, systemError);
    QFETCH(SaveError, told);
    QFETCH(bool, changed);
    StartedProgram started;
    auto* stats = static_cast<FrmGenStat*>(started.openEditor(QStringLiteral("cmdGenStats")));
    QVERIFY(stats);
    const QByteArray original = started.fixture.bytes();
    const std::string reason = std::generic_category().message(systemError);
    *started.plan = FaultPlan{FileOp::Check, onCall, SaveError::CheckFailed};
    started.plan->checkFailure = reason;

    setStrength(stats, 20);
    QCOMPARE(
        started.dialogs.messages,
        QList<RecordedMessage>{warning(saveFailureMessage(told, QString::fromStdString(reason)))});
    QVERIFY(started.dialogs.messages[0].text.contains(QString::fromStdString(reason)));
    const QByteArray after = started.fixture.bytes();
    QCOMPARE(after[Strength.offset] == char(20), changed);
    QVERIFY(SaveFixture::checksumValid(after));
    QVERIFY(changed ? onlyChanged(original, after, {Strength.offset}) : after == original);

    *started.plan = FaultPlan{};
    nextSetGoesThrough(started, stats, after, 21);
}

// The one read-only case that can be made for real when the tests run as root (where
// permission bits stop nothing): a save on a read-only file system cannot be opened for
// writing, so it is refused at once, with the reason, and another file can be chosen.
void TestFaults::saveOnReadOnlyMountIsRefused() {
    SaveFixture fixture;
    const QString mountPoint = QDir(fixture.folder()).filePath(QStringLiteral("readonly"));
    QVERIFY(QDir().mkpath(mountPoint));
    if (!run(QStringLiteral("mount"),
             {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
              QStringLiteral("size=64k"), QStringLiteral("tmpfs"), mountPoint})) {
        QSKIP("cannot mount a file system here; the injected read-only row stands in");
    }
    const QString onMount = QDir(mountPoint).filePath(QStringLiteral("Kelmar.srm"));
    const bool prepared = QFile::copy(fixture.path(), onMount) &&
                          run(QStringLiteral("mount"),
                              {QStringLiteral("-o"), QStringLiteral("remount,ro"), mountPoint});
    const auto unmount = qScopeGuard([&] { run(QStringLiteral("umount"), {mountPoint}); });
    QVERIFY(prepared);
    const QByteArray before = fixture.bytes();

    ScriptedDialogs dialogs;
    dialogs.answerFile(onMount);
    dialogs.answerFile(fixture.path());
    SaveImage image;
    Session session(image, dialogs);
    QVERIFY(session.window<FrmStart>()->isVisible());

    QCOMPARE(dialogs.messages.size(), 2);
    QCOMPARE(dialogs.messages[1].text, openFailureMessage(SaveError::AccessDenied, onMount));
    QVERIFY(image.IsOpen());
    QCOMPARE(QFile(onMount).size(), before.size());
}

// An emulator may write the save between two edits. The next edit keeps what it wrote and
// sums the checksum over it: nothing of the file is remembered from before.
void TestFaults::otherProgramsBytesAreKept() {
    StartedProgram started;
    auto* stats = static_cast<FrmGenStat*>(started.openEditor(QStringLiteral("cmdGenStats")));
    setStrength(stats, 20);

    const QByteArray emulator = bytesOf({0x12, 0x34, 0x56});
    started.fixture.poke(Luc.offset, emulator, false); // its checksum is now stale
    started.fixture.poke(1500, bytesOf({0xAB}), false);
    const QByteArray before = started.fixture.bytes();
    setStrength(stats, 21);

    const QByteArray after = started.fixture.bytes();
    QCOMPARE(after.mid(Luc.offset, 3), emulator);
    QCOMPARE(after[1500], char(0xAB));
    QCOMPARE(after[Strength.offset], char(21));
    QVERIFY(onlyChanged(before, after, {Strength.offset}));
    QVERIFY(SaveFixture::checksumValid(after));
}

QTEST_MAIN(TestFaults)
#include "tst_Faults.moc"
