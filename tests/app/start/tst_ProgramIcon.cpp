// The program's icon decodes its files only when a picture of it is asked for. Whatever is
// asked, it must give what an icon of the same files decoded at once gives.

#include "DataTable.h"
#include "app/start/ProgramIcon.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

QIcon decodedAtOnce() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/icons/kelmar-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

QImage painted(const QIcon& icon, QSize size, QIcon::Mode mode, qreal ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode);
    return image;
}

} // namespace

class TestProgramIcon : public QObject {
    Q_OBJECT

private slots:
    void hasEverySizeOfItsFiles();
    void givesThePicturesOfItsFiles_data();
    void givesThePicturesOfItsFiles();
};

void TestProgramIcon::hasEverySizeOfItsFiles() {
    const QIcon icon = programIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    QCOMPARE(icon.availableSizes(), sizes);
    QCOMPARE(icon.availableSizes(QIcon::Disabled), decodedAtOnce().availableSizes(QIcon::Disabled));
}

void TestProgramIcon::givesThePicturesOfItsFiles_data() {
    const DataTable<int, QIcon::Mode, qreal> row("size", "mode", "ratio");
    // A size of its own, one between two (made from the larger), one above all, and the other
    // modes, which Qt makes from the normal pictures; at 100% and 200% scale.
    row("16", 16, QIcon::Normal, 1.0);
    row("20, from 24", 20, QIcon::Normal, 1.0);
    row("128, above all", 128, QIcon::Normal, 1.0);
    row("32 disabled", 32, QIcon::Disabled, 1.0);
    row("32 active", 32, QIcon::Active, 1.0);
    row("32 selected", 32, QIcon::Selected, 1.0);
    row("16 at 200%", 16, QIcon::Normal, 2.0);
    row("48 at 200%, above all", 48, QIcon::Normal, 2.0);
    row("24 disabled at 200%", 24, QIcon::Disabled, 2.0);
}

void TestProgramIcon::givesThePicturesOfItsFiles() {
    QFETCH(int, size);
    QFETCH(QIcon::Mode, mode);
    QFETCH(qreal, ratio);
    const QIcon icon = programIcon();
    const QIcon expected = decodedAtOnce();
    const QSize asked(size, size);

    QCOMPARE(icon.actualSize(asked, mode), expected.actualSize(asked, mode));
    const QPixmap pixmap = icon.pixmap(asked, ratio, mode);
    const QPixmap expectedPixmap = expected.pixmap(asked, ratio, mode);
    QCOMPARE(pixmap.devicePixelRatio(), expectedPixmap.devicePixelRatio());
    QCOMPARE(pixmap.toImage(), expectedPixmap.toImage());
    QCOMPARE(painted(icon, asked, mode, ratio), painted(expected, asked, mode, ratio));
}

QTEST_MAIN(TestProgramIcon)
#include "tst_ProgramIcon.moc"
