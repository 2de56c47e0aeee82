#include "DataTable.h"
#include "Find.h"
#include "StartedProgram.h"
#include "app/file/Backups.h"
#include "app/file/SaveMessages.h"
#include "app/start/FrmStart.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace SaveLayout;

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
    QCOMPARE(backupsPastKept({name}, save, 0), QStringList{name});
}

void TestBackups::oldestPastKept_data() {
    const DataTable<QStringList, int, QStringList> row("names", "kept", "removed");
    const QString a = QStringLiteral("Kelmar 2026-01-02 10-00-00.srm");
    const QString b = QStringLiteral("Kelmar 2026-01-02 10-00-00 (2).srm");
    const QString c = QStringLiteral("Kelmar 2026-01-02 10-00-00 (10).srm");
    const QString d = QStringLiteral("Kelmar 2026-02-01 09-00-00.srm");
    row("fewer than kept", {a, d}, 2, {});
    row("oldest first, in any listing order", {d, a, b}, 1, {a, b});
    row("copies of one second by number", {c, b, a}, 1, {a, b});
    row("other saves and files are never removed",
        {a, d, QStringLiteral("Kelmar 2 2026-01-01 10-00-00.srm"),
         QStringLiteral("Kelmar 2026-01-01 10-00-00.sav"), QStringLiteral("Kelmar.srm"),
         QStringLiteral("Kelmar 2026-01-01.srm"), QStringLiteral("notes.txt"),
         QStringLiteral("Kelmar 2026-01-01 10-00-00.srm.tmp")},
        1, {a});
}

void TestBackups::oldestPastKept() {
    QFETCH(QStringList, names);
    QFETCH(int, kept);
    QFETCH(QStringList, removed);
    QCOMPARE(backupsPastKept(names, QStringLiteral("Kelmar.srm"), kept), removed);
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
    const QStringList names = backupsIn(backups.folder());
    QCOMPARE(names.size(), 1);
    const QString path = QDir(backups.folder()).filePath(names[0]);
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

// The newest twenty of a save name stay, the new one among them; other saves' backups stay.
void TestBackups::oldestRemovedPastTwenty() {
    QFETCH(int, existing);
    QFETCH(int, removed);
    StartedProgram started;
    const QString folder = started.session.backups().folder();
    QVERIFY(QDir().mkpath(folder));
    const QStringList old = oldBackups(existing);
    const QString other = QStringLiteral("Dovrin3 2019-01-01 12-00-00.srm");
    for (const QString& name : old + QStringList{other}) {
        QFile file(QDir(folder).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    setLuc(started, 5000);

    QStringList expected = old.mid(removed);
    expected << QFileInfo(started.session.backups().latest()).fileName() << other;
    expected.sort();
    QCOMPARE(backupsIn(folder), expected);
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
    QCOMPARE(backupsIn(backups.folder()).size(), 2);
}

QTEST_MAIN(TestBackups)
#include "tst_Backups.moc"
