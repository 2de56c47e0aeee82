// What a listener of the file's news hears: the slot as it is when it joins, whenever that
// is, and every change after.

#include "DataTable.h"
#include "SaveFixture.h"
#include "app/file/SlotNews.h"
#include "save/SaveLayout.h"
#include "toolkit/dialogs/NativePath.h"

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

QTEST_GUILESS_MAIN(TestSlotNews)
#include "tst_SlotNews.moc"
