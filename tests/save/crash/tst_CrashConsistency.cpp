#include "CrashFields.h"
#include "SaveFixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

using namespace SaveLayout;

namespace {

QString writerStopped(int kill, QProcess& writer) {
    return QStringLiteral("kill %1: the writer did not get ready (%2; exit code %3): %4")
        .arg(kill)
        .arg(writer.errorString())
        .arg(writer.exitCode())
        .arg(QString::fromLocal8Bit(writer.readAllStandardError()));
}

} // namespace

// A process writing fields is killed at random moments, as a crash or a power cut of the
// program would stop it. After every kill the slot must hold a valid checksum and nothing
// outside the written fields may have changed: a field never reaches the file without its
// checksum.
class TestCrashConsistency : public QObject {
    Q_OBJECT

private slots:
    void killedWriterNeverLeavesABadSlot_data();
    void killedWriterNeverLeavesABadSlot();
};

void TestCrashConsistency::killedWriterNeverLeavesABadSlot_data() {
    QTest::addColumn<int>("save");
    QTest::newRow("save 1") << 0;
    QTest::newRow("save 3") << 2;
}

void TestCrashConsistency::killedWriterNeverLeavesABadSlot() {
    QFETCH(int, save);
    constexpr int Kills = 240;
    SaveFixture fixture;
    fixture.putGame(1, {3, 0, 5});
    fixture.putGame(2, {1, 4, 0});
    const QByteArray original = fixture.bytes();
    QRandomGenerator random(20261212);
    int killedMidRun = 0;
    QByteArray previous = original;
    int changedBetweenKills = 0;
    int startsRefused = 0;

    for (int kill = 0; kill < Kills; ++kill) {
        QProcess writer;
        writer.setProgram(QStringLiteral(KELMAR_CRASH_WRITER));
        writer.setArguments(
            {fixture.path(), QString::number(random.generate()), QString::number(save)});
        // Wine now and then refuses to create a process ("Internal error") while it is still
        // tearing down the one just killed. Nothing ran then and the file is untouched, so the
        // start is tried again, a few times; a writer that started and then stopped on its own
        // is a failure, whatever the platform.
        bool ready = false;
        for (int attempt = 1; attempt <= 5; ++attempt) {
            writer.start();
            // Generous: under Wine on a busy machine, a process can take seconds to start.
            ready = writer.waitForReadyRead(30000);
            if (ready || writer.error() != QProcess::FailedToStart) {
                break;
            }
            ++startsRefused;
            QThread::msleep(200);
        }
        QVERIFY2(ready, qPrintable(writerStopped(kill, writer)));
        QThread::usleep(random.bounded(3000u));
        // SIGKILL, or TerminateProcess on Windows: no handler, no clean-up, no chance to finish a
        // write.
        writer.kill();
        QVERIFY(writer.waitForFinished(10000));
        if (writer.exitStatus() == QProcess::CrashExit) {
            ++killedMidRun;
        } else {
            QFAIL(qPrintable(writer.readAllStandardError()));
        }

        const QByteArray now = fixture.bytes();
        QCOMPARE(now.size(), original.size());
        for (int each = 0; each < SaveCount; ++each) {
            QVERIFY2(SaveFixture::checksumValid(now, each),
                     qPrintable(QStringLiteral("kill %1, save %2").arg(kill).arg(each + 1)));
        }
        for (int offset : SaveFixture::changedOffsets(original, now)) {
            // Nothing outside the save written ever changes.
            const int inSave = offset - saveStart(save);
            QVERIFY2(inSave >= 0 && inSave < SlotSize && CrashFields::mayChange(inSave),
                     qPrintable(QStringLiteral("kill %1 changed offset %2").arg(kill).arg(offset)));
        }
        changedBetweenKills += now != previous ? 1 : 0;
        previous = now;
    }
    QCOMPARE(killedMidRun, Kills);
    // The writer did get to write between kills, so the kills fell among writes.
    QVERIFY(changedBetweenKills > Kills / 2);
    qInfo("%d kills survived; the file changed between %d of them; %d starts refused and tried "
          "again",
          Kills, changedBetweenKills, startsRefused);
}

QTEST_GUILESS_MAIN(TestCrashConsistency)
#include "tst_CrashConsistency.moc"
