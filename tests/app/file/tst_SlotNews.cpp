// What a listener of the file's news hears: the slot as it is when it joins, whenever that
// is, and every change after.

#include "DataTable.h"
#include "SaveFixture.h"
#include "app/file/SlotNews.h"
#include "save/SaveLayout.h"
#include "toolkit/dialogs/NativePath.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace SaveLayout;

namespace {

// Everything one listener was told, in order: a slot's money, or -1 for "cannot be shown".
struct Listener {
    QObject context;
    QList<int> heard;

    void join(SlotNews& news) {
        news.follow(&context, [this](const std::optional<SlotBytes>& slot) {
            heard.append(slot ? int((*slot)[Luc.offset]) : -1);
        });
    }
};

} // namespace

class TestSlotNews : public QObject {
    Q_OBJECT

private slots:
    void listenerStartsFromThePresent_data();
    void listenerStartsFromThePresent();
    void heardWithinABoundWhileTheFileKeepsChanging();
    void followedThroughALink_data();
    void followedThroughALink();
};

void TestSlotNews::listenerStartsFromThePresent_data() {
    const DataTable<bool> row("joinsLate");
    row("joins before the file opens", false);
    row("joins after the file opened", true);
}

// A read-only control fed by the news shows the save as soon as the file is open, however
// late it joins, without a read of its own; then it follows another program's write.
void TestSlotNews::listenerStartsFromThePresent() {
    QFETCH(const bool, joinsLate);
    SaveFixture fixture;
    fixture.poke(Luc.offset, bytesOf({7}));
    SaveImage image;
    QCOMPARE(image.Open(toNativePath(fixture.path())), SaveError::None);
    SlotNews news(image);
    Listener listener;
    if (!joinsLate) {
        listener.join(news);
        QCOMPARE(listener.heard, QList<int>{-1});
    }
    const Expected<SlotBytes> slot = image.readSlot();
    QVERIFY(slot);
    news.opened(fixture.path(), *slot);
    if (joinsLate) {
        listener.join(news);
    }
    QCOMPARE(listener.heard.last(), 7);

    fixture.poke(Luc.offset, bytesOf({8}));
    QTRY_COMPARE(listener.heard.last(), 8);
}

// An emulator's autosave loop writes faster than any quiet spell the watcher could wait for:
// the file is read within a bound of the first change however often it keeps changing.
void TestSlotNews::heardWithinABoundWhileTheFileKeepsChanging() {
    SaveFixture fixture;
    SaveImage image;
    QCOMPARE(image.Open(toNativePath(fixture.path())), SaveError::None);
    SlotNews news(image);
    const Expected<SlotBytes> slot = image.readSlot();
    QVERIFY(slot);
    news.opened(fixture.path(), *slot);
    Listener listener;
    listener.join(news);
    const qsizetype joined = listener.heard.size();

    QElapsedTimer clock;
    clock.start();
    qint64 firstHeard = -1;
    for (int write = 0; clock.elapsed() < 1500; ++write) {
        fixture.poke(Luc.offset, bytesOf({write % 200 + 20}));
        QTest::qWait(10);
        if (firstHeard < 0 && listener.heard.size() > joined) {
            firstHeard = clock.elapsed();
        }
    }
    QVERIFY2(firstHeard >= 0, "nothing was heard while the file kept changing");
    // The bound and the machine's own delays: far less than the loop's length.
    QVERIFY2(firstHeard < 3 * SlotNews::SettleMilliseconds,
             qPrintable(QStringLiteral("first heard after %1 ms").arg(firstHeard)));
}

void TestSlotNews::followedThroughALink_data() {
    const DataTable<bool> row("replaced");
    row("the target written in place", false);
    row("a new file renamed over the target", true);
}

// A save opened through a symbolic link is heard at its target, in the target's folder, even
// where the link lies in another folder; and again after a new file was renamed over it.
void TestSlotNews::followedThroughALink() {
    QFETCH(const bool, replaced);
#ifdef Q_OS_WIN
    QSKIP("symbolic links need privileges on Windows");
#endif
    SaveFixture fixture;
    QTemporaryDir links;
    const QString link = links.filePath(QStringLiteral("link.srm"));
    QVERIFY(QFile::link(fixture.path(), link));
    SaveImage image;
    QCOMPARE(image.Open(toNativePath(link)), SaveError::None);
    SlotNews news(image);
    const Expected<SlotBytes> slot = image.readSlot();
    QVERIFY(slot);
    news.opened(link, *slot);
    Listener listener;
    listener.join(news);

    QByteArray bytes = fixture.bytes();
    bytes[Luc.offset] = 9;
    SaveFixture::fixChecksum(bytes);
    if (replaced) {
        QVERIFY(replaceFile(fixture.path(), bytes));
    } else {
        fixture.setBytes(bytes);
    }
    QTRY_COMPARE_WITH_TIMEOUT(listener.heard.last(), 9, 1000);
    // Then the file at the target is followed as the first one was.
    fixture.poke(Luc.offset, bytesOf({11}));
    QTRY_COMPARE_WITH_TIMEOUT(listener.heard.last(), 11, 1000);
}

QTEST_GUILESS_MAIN(TestSlotNews)
#include "tst_SlotNews.moc"
