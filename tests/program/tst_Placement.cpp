// Where the windows open: beside one another, never covering the main window or each other,
// always on screen. CTest runs this on a 1280x1024 screen at 100% and on a 2560x1440 screen
// at 200%.

#include "DataTable.h"
#include "Find.h"
#include "StartedProgram.h"
#include "editors/chooser/FrmChar.h"
#include "editors/class/FrmClass.h"
#include "editors/spells/Frmmagic.h"
#include "editors/stats/FrmGenStat.h"
#include "toolkit/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// The program's windows on screen, by name, with their frames.
QList<QPair<QString, QRect>> windowsOnScreen() {
    QList<QPair<QString, QRect>> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->objectName().isEmpty()) {
            shown << qMakePair(window->objectName(), window->frameGeometry());
        }
    }
    return shown;
}

QString describe(const QList<QPair<QString, QRect>>& windows) {
    QStringList parts;
    for (const auto& [name, frame] : windows) {
        parts << QStringLiteral("%1 %2,%3 %4x%5")
                     .arg(name)
                     .arg(frame.x())
                     .arg(frame.y())
                     .arg(frame.width())
                     .arg(frame.height());
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void screenIsTheOneNamed();
    void windowsNeverCoverEachOther_data();
    void windowsNeverCoverEachOther();
    void placeForKeepsClearOfTakenPlaces_data();
    void placeForKeepsClearOfTakenPlaces();
};

// A run on another screen than the one CTest names would prove nothing.
void TestPlacement::screenIsTheOneNamed() {
    const QString expected = qEnvironmentVariable("KELMAR_SCREEN");
    if (expected.isEmpty()) {
        QSKIP("run by CTest with KELMAR_SCREEN set");
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize physical = screen->geometry().size() * screen->devicePixelRatio();
    QCOMPARE(QStringLiteral("%1x%2").arg(physical.width()).arg(physical.height()), expected);
}

void TestPlacement::windowsNeverCoverEachOther_data() {
    const DataTable<QString, QStringList> row(
        "mainAt", // where the window manager put the main window
        "steps");
    const QStringList places{"centre", "top left", "top right", "bottom left"};
    const QList<QStringList> sequences{
        {"magic"},
        {"class"},
        {"magic", "class"},
        {"class", "magic"},
        {"class", "chooser"},
        {"magic", "chooser"},
        {"magic", "class", "chooser"},
        {"stats"},
        {"stats", "chooser"},
        {"class", "stats"},
    };
    for (const QString& place : places) {
        for (const QStringList& steps : sequences) {
            row(rowName("main %s: %s", qPrintable(place), qPrintable(steps.join(", "))), place,
                steps);
        }
    }
}

// The windows open as the user opens them, the choose-character window from the menu of the
// editor opened last; then every window on screen lies wholly on it and covers no other.
void TestPlacement::windowsNeverCoverEachOther() {
    QFETCH(QString, mainAt);
    QFETCH(QStringList, steps);
    StartedProgram started;
    QWidget* main = started.window;
    const QRect room = main->screen()->availableGeometry();
    const QSize size = main->frameGeometry().size();
    const int right = room.right() - size.width() + 1;
    const int bottom = room.bottom() - size.height() + 1;
    const QPoint mainPlace = mainAt == QLatin1String("centre")
                                 ? room.center() - QPoint(size.width() / 2, size.height() / 2)
                             : mainAt == QLatin1String("top left")  ? room.topLeft()
                             : mainAt == QLatin1String("top right") ? QPoint(right, room.top())
                                                                    : QPoint(room.left(), bottom);
    main->move(mainPlace);
    QTRY_COMPARE(main->frameGeometry().topLeft(), mainPlace);

    QWidget* last = main;
    for (const QString& step : steps) {
        if (step == QLatin1String("chooser")) {
            const char* item = qobject_cast<Frmmagic*>(last) ? "mnuChar" : "mnuChoose";
            child<QAction>(last, QLatin1String(item))->trigger();
            last = started.session.window<FrmChar>();
        } else {
            last = started.openEditor(step == QLatin1String("magic") ? QStringLiteral("Command1")
                                      : step == QLatin1String("class")
                                          ? QStringLiteral("Command3")
                                          : QStringLiteral("cmdGenStats"));
        }
        QVERIFY2(last && last->isVisible(), qPrintable(step));
    }

    const QList<QPair<QString, QRect>> shown = windowsOnScreen();
    QCOMPARE(shown.size(), steps.size() + (steps.contains(QStringLiteral("stats")) ? 0 : 1));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QVERIFY2(room.contains(shown[i].second), qPrintable(describe(shown)));
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            QVERIFY2(!shown[i].second.intersects(shown[j].second), qPrintable(describe(shown)));
        }
    }
}

void TestPlacement::placeForKeepsClearOfTakenPlaces_data() {
    const DataTable<QRect, QList<QRect>, QPoint> row("anchor", "taken", "expected");
    const QRect anchor(400, 100, 300, 400);
    row("on the right", anchor, {}, QPoint(708, 100));
    row("on the left when the right is taken", anchor, {{708, 100, 200, 300}}, QPoint(192, 100));
    row("on the left at the screen's right edge", QRect(800, 100, 200, 400), {}, QPoint(592, 100));
    // Below, moved up as far as the screen needs.
    row("below when both sides are taken", anchor, {{708, 100, 200, 300}, {192, 100, 200, 300}},
        QPoint(400, 500));
    row("no room: the place that covers least", QRect(0, 0, 1000, 700), {}, QPoint(800, 0));
}

// The rule itself, on a 1000x700 screen, for a window of 200x200.
void TestPlacement::placeForKeepsClearOfTakenPlaces() {
    QFETCH(QRect, anchor);
    QFETCH(QList<QRect>, taken);
    QFETCH(QPoint, expected);
    QCOMPARE(placeFor(QSize(200, 200), anchor, taken, QRect(0, 0, 1000, 700)), expected);
}

QTEST_MAIN(TestPlacement)
#include "tst_Placement.moc"
