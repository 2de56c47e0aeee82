#include "DataTable.h"
#include "Find.h"
#include "StartedProgram.h"
#include "app/file/Backups.h"
#include "app/file/SaveMessages.h"
#include "app/start/FrmStart.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace SaveLayout;

Q_DECLARE_METATYPE(BackupFile)
Q_DECLARE_METATYPE(DiskRoom)

namespace {

const QDateTime Time(QDate(2026, 12, 12), QTime(23, 14, 5));

// Sets the party's money in the main window, as the user does.
void setLuc(StartedProgram& started, int luc) {
    auto* box = started.find<QLineEdit>(QStringLiteral("TxtLuc"));
    box->setText(QString::number(luc));
    QTest::mouseClick(started.find<QPushButton>(QStringLiteral("Command4")), Qt::LeftButton);
}

QStringList backupsIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Backups of Kelmar.srm made a day apart from 1 January 2020 on.
QStringList oldBackups(int count) {
    QStringList names;
    for (int day = 0; day < count; ++day) {
        names << backupName(QStringLiteral("Kelmar.srm"),
                            QDateTime(QDate(2020, 1, 1).addDays(day), QTime(12, 0)));
    }
    return names;
}

} // namespace

class TestBackups : public QObject {
    Q_OBJECT

private slots:
    void nameCarriesSaveAndTime_data();
    void nameCarriesSaveAndTime();
    void oldestPastKept_data();
    void oldestPastKept();
    void madeOncePerRunAndFile();
    void oldestRemovedPastTwenty_data();
    void oldestRemovedPastTwenty();
    void newestKeptWhateverTheClock();
    void nameTakenMeanwhileIsNotReplaced();
    void failureSaysWhatItIs_data();
    void failureSaysWhatItIs();
    void fullDiskTold();
    void askedWhenNoneCanBeMade_data();
    void askedWhenNoneCanBeMade();
    void newFileBackedUpBeforeItsFirstWrite_data();
    void newFileBackedUpBeforeItsFirstWrite();
};

void TestBackups::nameCarriesSaveAndTime_data() {
    const DataTable<QString, int, QString> row("save", "copy", "name");
    row("a save", "Kelmar.srm", 1, "Kelmar 2026-12-12 23-14-05.srm");
    row("upper case", "KELMAR.SRM", 1, "KELMAR 2026-12-12 23-14-05.SRM");
    row("another in the same second", "Kelmar.srm", 2, "Kelmar 2026-12-12 23-14-05 (2).srm");
    row("dots in the name", "Dovrin 3.v1.srm", 1, "Dovrin 3.v1 2026-12-12 23-14-05.srm");
    row("no extension", "Kelmar", 1, "Kelmar 2026-12-12 23-14-05");
}

// Every name made is one the clean-up knows as a backup of that save.
void TestBackups::nameCarriesSaveAndTime() {
    QFETCH(QString, save);
    QFETCH(int, copy);
    QFETCH(QString, name);
    QCOMPARE(backupName(save, Time, copy), name);
    QCOMPARE(backupsPastKept({{name, Time}}, save, 0), QStringList{name});
}

void TestBackups::oldestPastKept_data() {
    const DataTable<QList<BackupFile>, int, QStringList, QStringList> row("files", "kept", "spared",
                                                                          "removed");
    const QString a = QStringLiteral("Kelmar 2026-01-02 10-00-00.srm");
    const QString b = QStringLiteral("Kelmar 2026-01-02 10-00-00 (2).srm");
    const QString c = QStringLiteral("Kelmar 2026-01-02 10-00-00 (10).srm");
    const QString d = QStringLiteral("Kelmar 2026-02-01 09-00-00.srm");
    const QDateTime early(QDate(2026, 1, 2), QTime(10, 0));
    const QDateTime late(QDate(2026, 2, 1), QTime(9, 0));
    row("fewer than kept", {{a, early}, {d, late}}, 2, {}, {});
    row("oldest first, in any listing order", {{d, late}, {a, early}, {b, early}}, 1, {}, {a, b});
    row("copies of one second by number", {{c, early}, {b, early}, {a, early}}, 1, {}, {a, b});
    // A clock set right, a time zone or a fall-back hour: the name says later, the disk knows.
    row("by the time on disk, not the name's", {{d, early}, {a, late}}, 1, {}, {d});
    row("spared ones stay and count as kept", {{a, early}, {b, early}, {d, late}}, 2, {a}, {b});
    row("spared although the oldest on disk", {{d, early.addYears(-1)}, {a, early}, {b, late}}, 1,
        {d}, {a, b});
    row("other saves and files are never removed",
        {{a, early},
         {d, late},
         {QStringLiteral("Kelmar 2 2026-01-01 10-00-00.srm"), early},
         {QStringLiteral("Kelmar 2026-01-01 10-00-00.sav"), early},
         {QStringLiteral("Kelmar.srm"), early},
         {QStringLiteral("Kelmar 2026-01-01.srm"), early},
         {QStringLiteral("notes.txt"), early},
         {QStringLiteral("Kelmar 2026-01-01 10-00-00.srm.tmp"), early},
         {QStringLiteral(".backup-0123.tmp"), early}},
        1, {}, {a});
}

void TestBackups::oldestPastKept() {
    QFETCH(QList<BackupFile>, files);
    QFETCH(int, kept);
    QFETCH(QStringList, spared);
    QFETCH(QStringList, removed);
    QCOMPARE(backupsPastKept(files, QStringLiteral("Kelmar.srm"), kept,
                             QSet<QString>(spared.begin(), spared.end())),
             removed);
}

// The first Set of a run copies the whole file as it was; later Sets copy nothing.
void TestBackups::madeOncePerRunAndFile() {
    StartedProgram started;
    Backups& backups = started.session.backups();
    QSignalSpy made(&backups, &Backups::made);
    const QByteArray before = started.fixture.bytes();
    QVERIFY(backups.latest().isEmpty());

    setLuc(started, 5000);
    setLuc(started, 6000);
    setLuc(started, 7000);

    QCOMPARE(started.dialogs.messages, (QList<RecordedMessage>{ValueSet, ValueSet, ValueSet}));
    const QStringList names = backupsIn(backups.folderOf(started.fixture.path()));
    QCOMPARE(names.size(), 1);
    const QString path = QDir(backups.folderOf(started.fixture.path())).filePath(names[0]);
    QVERIFY2(names[0].startsWith(QLatin1String("Kelmar 2")) && names[0].endsWith(".srm"),
             qPrintable(names[0]));
    QCOMPARE(contents(path), before);
    QCOMPARE(backups.latest(), path);
    QCOMPARE(made.size(), 1);
    QCOMPARE(made[0][0].toString(), path);
    QVERIFY(started.fixture.bytes() != before);
}

void TestBackups::oldestRemovedPastTwenty_data() {
    const DataTable<int, int> row("existing", "removed");
    row("none before", 0, 0);
    row("nineteen before", 19, 0);
    row("twenty before", 20, 1);
    row("twenty-five before", 25, 6);
}

// Writes an empty file at `path`, last written at `modified`.
static bool plant(const QString& path, const QDateTime& modified) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.setFileTime(modified, QFileDevice::FileModificationTime);
}

// The newest twenty of a save file stay, the new one among them; backups of a save of the
// same name in another folder stay, and so do those an older version kept in the top folder.
void TestBackups::oldestRemovedPastTwenty() {
    QFETCH(int, existing);
    QFETCH(int, removed);
    StartedProgram started;
    Backups& backups = started.session.backups();
    const QString own = backups.folderOf(started.fixture.path());
    const QString namesake = backups.folderOf(QStringLiteral("/elsewhere/Kelmar.srm"));
    QVERIFY(own != namesake);
    QVERIFY(QDir().mkpath(own) && QDir().mkpath(namesake));
    const QStringList old = oldBackups(existing);
    for (int day = 0; day < existing; ++day) {
        const QDateTime when(QDate(2020, 1, 1).addDays(day), QTime(12, 0));
        QVERIFY(plant(QDir(own).filePath(old[day]), when));
        QVERIFY(plant(QDir(namesake).filePath(old[day]), when));
        QVERIFY(plant(QDir(backups.folder()).filePath(old[day]), when));
    }

    setLuc(started, 5000);

    QStringList expected = old.mid(removed);
    expected << QFileInfo(backups.latest()).fileName();
    expected.sort();
    QCOMPARE(backupsIn(own), expected);
    QCOMPARE(QFileInfo(backups.latest()).absolutePath(), QFileInfo(own).absoluteFilePath());
    QCOMPARE(backupsIn(namesake), old);
    QCOMPARE(backupsIn(backups.folder()), old);
}

// Backups whose time on disk is later than the new one's (the clock was set back since they
// were made): the new one stays, and the oldest of the others goes.
void TestBackups::newestKeptWhateverTheClock() {
    StartedProgram started;
    Backups& backups = started.session.backups();
    const QString own = backups.folderOf(started.fixture.path());
    QVERIFY(QDir().mkpath(own));
    QStringList later;
    for (int day = 0; day < Backups::Kept; ++day) {
        const QDateTime when(QDate(2099, 1, 1).addDays(day), QTime(12, 0));
        later << backupName(QStringLiteral("Kelmar.srm"), when);
        QVERIFY(plant(QDir(own).filePath(later.last()), when));
    }

    setLuc(started, 5000);

    QVERIFY(QFileInfo::exists(backups.latest()));
    QCOMPARE(contents(backups.latest()).size(), started.fixture.bytes().size());
    QStringList expected = later.mid(1);
    expected << QFileInfo(backups.latest()).fileName();
    expected.sort();
    QCOMPARE(backupsIn(own), expected);
}

// Another editor backs up a save of the same name in the same second, taking the name this
// backup found free a moment before: neither replaces the other.
void TestBackups::nameTakenMeanwhileIsNotReplaced() {
    StartedProgram started;
    Backups& backups = started.session.backups();
    const QByteArray theirs("another editor's backup");
    QString taken;
    backups.setBeforeTaking([&](const QString& path) {
        if (taken.isEmpty()) {
            taken = path;
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
            file.write(theirs);
        }
    });
    const QByteArray before = started.fixture.bytes();

    setLuc(started, 5000);

    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{ValueSet});
    QVERIFY(!taken.isEmpty());
    QCOMPARE(contents(taken), theirs);
    QVERIFY(backups.latest() != taken);
    QVERIFY2(backups.latest().endsWith(QStringLiteral(" (2).srm")), qPrintable(backups.latest()));
    QCOMPARE(contents(backups.latest()), before);
    // Nothing half made is left behind.
    QCOMPARE(QDir(QFileInfo(taken).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestBackups::failureSaysWhatItIs_data() {
    const DataTable<DiskRoom, QString> row("room", "says");
    row("a full disk", DiskRoom{true, false, 1000, true}, "the disk is full.");
    row("a read-only disk", DiskRoom{true, true, 1 << 30, true}, "the disk is read-only.");
    row("a folder not the user's", DiskRoom{true, false, 1 << 30, false},
        "you may not write in the folder");
    row("a disk that does not answer", DiskRoom{false, false, 0, true}, "(Input/output error).");
    row("room, yet it failed", DiskRoom{true, false, 1 << 30, true}, "(Input/output error).");
}

// The question before writing without a backup says what went wrong in the disk's terms,
// never that the disk may be failing when it is only full.
void TestBackups::failureSaysWhatItIs() {
    QFETCH(DiskRoom, room);
    QFETCH(QString, says);
    const QString why = backupWriteFailure(QStringLiteral("/data/backups/Kelmar.srm"), 8192,
                                           QStringLiteral("Input/output error"), room);
    QVERIFY2(why.startsWith(QStringLiteral("The backup \"%1\" could not be written")
                                .arg(QDir::toNativeSeparators("/data/backups/Kelmar.srm"))),
             qPrintable(why));
    QVERIFY2(why.endsWith(says) || why.contains(says), qPrintable(why));
}

// A disk really full: the player is asked whether to write without a backup, and told why.
void TestBackups::fullDiskTold() {
#ifdef Q_OS_LINUX
    StartedProgram started;
    const QString folder = started.session.backups().folder();
    QVERIFY(QDir().mkpath(folder));
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=64k"), QStringLiteral("tmpfs"), folder}) != 0) {
        QSKIP("No small disk could be mounted here (it needs root): nothing to fill.");
    }
    const auto unmount =
        qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {folder}); });
    {
        QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    const QByteArray before = started.fixture.bytes();
    started.dialogs.answerQuestion(false);

    setLuc(started, 5000);

    QCOMPARE(started.dialogs.questions.size(), 1);
    const QString asked = started.dialogs.questions[0].text;
    QVERIFY2(asked.contains(QStringLiteral("the disk is full.")), qPrintable(asked));
    QVERIFY2(!asked.contains(QStringLiteral("failing")), qPrintable(asked));
    QCOMPARE(started.fixture.bytes(), before);
#else
    QSKIP("A small disk is mounted here only on Linux.");
#endif
}

void TestBackups::askedWhenNoneCanBeMade_data() {
    const DataTable<bool> row("yes");
    row("answered Yes: written", true);
    row("answered No: nothing written", false);
}

// A file where the backups folder should be: nothing can be written there (as root too). The
// first Set asks, says why, and writes only on Yes; once answered Yes, no more questions.
void TestBackups::askedWhenNoneCanBeMade() {
    QFETCH(bool, yes);
    StartedProgram started;
    const QString folder = started.session.backups().folder();
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray before = started.fixture.bytes();

    started.dialogs.answerQuestion(yes);
    setLuc(started, 5000);

    QCOMPARE(started.dialogs.questions.size(), 1);
    const RecordedMessage& asked = started.dialogs.questions[0];
    QVERIFY2(asked.text.contains(QDir::toNativeSeparators(folder)), qPrintable(asked.text));
    QVERIFY2(asked.text.contains(QLatin1String("without a backup")), qPrintable(asked.text));
    QCOMPARE(asked.title, ExpectedTitle);
    QCOMPARE(asked.icon, Dialogs::Icon::Warning);
    QCOMPARE(started.session.backups().latest(), QString());
    if (yes) {
        QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{ValueSet});
        QCOMPARE(started.fixture.bytes().mid(Luc.offset, Luc.width), bytesOf({0x88, 0x13, 0x00}));
    } else {
        QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{});
        QCOMPARE(started.fixture.bytes(), before);
    }

    // The next Set: asked again only if the answer was No.
    started.dialogs.messages.clear();
    if (!yes) {
        started.dialogs.answerQuestion(true);
    }
    setLuc(started, 6000);
    QCOMPARE(started.dialogs.questions.size(), yes ? 1 : 2);
    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{ValueSet});
    QCOMPARE(started.fixture.bytes().mid(Luc.offset, Luc.width), bytesOf({0x70, 0x17, 0x00}));
}

void TestBackups::newFileBackedUpBeforeItsFirstWrite_data() {
    const DataTable<bool> row("replaced");
    row("picked up after a replacement", true);
    row("another file opened", false);
}

// A file the editor did not back up yet is copied before its first write, as it is then.
void TestBackups::newFileBackedUpBeforeItsFirstWrite() {
    QFETCH(bool, replaced);
    StartedProgram started;
    Backups& backups = started.session.backups();
    QSignalSpy made(&backups, &Backups::made);
    setLuc(started, 5000);
    const QString first = backups.latest();
    QVERIFY(!first.isEmpty());

    SaveFixture other;
    other.setHeroCodes(5, 4, 3);
    const QByteArray otherBefore = other.bytes();
    started.dialogs.messages.clear();
    if (replaced) {
        KELMAR_REPLACE_OR_SKIP(started.fixture.path(), otherBefore);
        // The Set that finds the replacement writes nothing and picks the new file up.
        setLuc(started, 6000);
        // The money set before is not in the new file: that is told first.
        QCOMPARE(started.dialogs.messages.size(), 2);
        QVERIFY(started.dialogs.messages.first().text.startsWith(
            QStringLiteral("Your change \"Luc: 5000\" is no longer in the save.")));
        QCOMPARE(started.dialogs.messages.last(),
                 (RecordedMessage{reopenedMessage(), ExpectedTitle, Dialogs::Icon::Warning}));
        QCOMPARE(started.fixture.bytes(), otherBefore);
        QVERIFY(backups.latest().isEmpty());
        started.dialogs.messages.clear();
    } else {
        QVERIFY(started.window->close());
        started.dialogs.answerFile(other.path());
        started.session.loadMain();
        started.window = started.session.window<FrmStart>();
        QVERIFY(started.window->isVisible());
        started.dialogs.messages.clear();
    }

    setLuc(started, 7000);

    QCOMPARE(started.dialogs.messages, QList<RecordedMessage>{ValueSet});
    QCOMPARE(made.size(), 2);
    QVERIFY(backups.latest() != first);
    QCOMPARE(contents(backups.latest()), otherBefore);
    // Kept beside the first one when it is the same file's, in a folder of its own if not.
    QVERIFY(QFileInfo::exists(first));
    QCOMPARE(QFileInfo(backups.latest()).absolutePath() == QFileInfo(first).absolutePath(),
             replaced);
}

QTEST_MAIN(TestBackups)
#include "tst_Backups.moc"
