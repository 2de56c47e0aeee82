// Where the windows open: beside one another, never covering each other where they fit side by
// side, always on screen; "In the File" whole where the screen has room, else smaller beside the
// window it answers. CTest runs this on four screens, each at 100%, 150% and 200%.

#include "DataTable.h"
#include "Find.h"
#include "StartedProgram.h"
#include "app/inthefile/InTheFileWindow.h"
#include "app/start/FrmStart.h"
#include "editors/chooser/FrmChar.h"
#include "editors/class/FrmClass.h"
#include "editors/spells/Frmmagic.h"
#include "editors/stats/FrmGenStat.h"
#include "toolkit/design/WindowPlacement.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cstdlib>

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

// Whether windows of these frames fit on `room` side by side, in a row or in a column.
bool fitSideBySide(const QList<QRect>& frames, const QRect& room) {
    int width = 0;
    int height = 0;
    int widest = 0;
    int tallest = 0;
    for (const QRect& frame : frames) {
        width += frame.width() + 8;
        height += frame.height() + 8;
        widest = std::max(widest, frame.width());
        tallest = std::max(tallest, frame.height());
    }
    return (width - 8 <= room.width() && tallest <= room.height()) ||
           (height - 8 <= room.height() && widest <= room.width());
}

// Every order in which the user can open the windows: the class and spell windows from the
// main window, in either order; then perhaps the statistics window, which takes the main
// window's place; then perhaps the choose-character window from the window opened last.
QList<QStringList> openingOrders() {
    const QList<QStringList> editors{
        {}, {"magic"}, {"class"}, {"magic", "class"}, {"class", "magic"}};
    QList<QStringList> orders;
    for (const QStringList& first : editors) {
        for (const bool stats : {false, true}) {
            QStringList steps = first;
            if (stats) {
                steps << QStringLiteral("stats");
            }
            if (!steps.isEmpty()) {
                orders << steps;
                orders << (QStringList(steps) << QStringLiteral("chooser"));
            }
        }
    }
    return orders;
}

// The windows with a menu on screen after `steps`, from which "In the File" can be opened.
QStringList windowsWithMenu(const QStringList& steps) {
    QStringList windows{steps.contains(QStringLiteral("stats")) ? QStringLiteral("FrmGenStat")
                                                                : QStringLiteral("FrmStart")};
    if (steps.contains(QStringLiteral("class"))) {
        windows << QStringLiteral("FrmClass");
    }
    if (steps.contains(QStringLiteral("magic"))) {
        windows << QStringLiteral("Frmmagic");
    }
    return windows;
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

    void checkViewPlace(InTheFileWindow* view, QWidget* answered,
                        const QList<QPair<QString, QRect>>& shown, const QRect& room);

private slots:
    void screenIsTheOneNamed();
    void windowsNeverCoverEachOther_data();
    void windowsNeverCoverEachOther();
    void shrunkPlaceKeepsBesideAndUncovered_data();
    void shrunkPlaceKeepsBesideAndUncovered();
    void placeForKeepsClearOfTakenPlaces_data();
    void placeForKeepsClearOfTakenPlaces();
    void magicSaysWhomSetWritesOnScreen();
    void viewFitsBesideEachWindowWithItsFrame();
    void mainComesBackWhereItWas();
    void windowShownAgainIsPutBack();
    void chooserTitleHasRoom();
    void lineUpMakesRoom_data();
    void lineUpMakesRoom();
};

// A run on another screen than the one CTest names would prove nothing.
void TestPlacement::screenIsTheOneNamed() {
    const QString expected = qEnvironmentVariable("KELMAR_SCREEN");
    if (expected.isEmpty()) {
        QSKIP("run by CTest with KELMAR_SCREEN set");
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize physical = screen->geometry().size() * screen->devicePixelRatio();
    const QStringList named = expected.split(QLatin1Char('x'));
    // At 150% a screen's logical size is rounded to whole pixels.
    QVERIFY2(std::abs(physical.width() - named[0].toInt()) <= 1 &&
                 std::abs(physical.height() - named[1].toInt()) <= 1,
             qPrintable(QStringLiteral("%1x%2").arg(physical.width()).arg(physical.height())));
}

void TestPlacement::windowsNeverCoverEachOther_data() {
    const DataTable<QString, QStringList, QString> row(
        "mainAt", // where the window manager put the main window
        "steps",
        "viewFrom"); // the window whose menu opens "In the File" last, if any
    const QStringList places{"centre", "top left", "top right", "bottom left"};
    const QList<QStringList> sequences = openingOrders();
    for (const QString& place : places) {
        for (const QStringList& steps : sequences) {
            row(rowName("main %s: %s", qPrintable(place), qPrintable(steps.join(", "))), place,
                steps, QString());
            for (const QString& from : windowsWithMenu(steps)) {
                row(rowName("main %s: %s, view from %s", qPrintable(place),
                            qPrintable(steps.join(", ")), qPrintable(from)),
                    place, steps, from);
            }
        }
        row(rowName("main %s: view from FrmStart", qPrintable(place)), place, QStringList(),
            QStringLiteral("FrmStart"));
    }
}

// The windows open as the user opens them, the choose-character window from the menu of the
// editor opened last; then every window on screen lies wholly on it. Where they all fit side by
// side, none covers another; where they do not, the window opened last and the window it
// answers at least do not cover each other if those two fit.
void TestPlacement::windowsNeverCoverEachOther() {
    QFETCH(QString, mainAt);
    QFETCH(QStringList, steps);
    QFETCH(QString, viewFrom);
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
    QWidget* answered = nullptr;
    for (const QString& step : steps) {
        // The editors answer the main window's buttons, the chooser the menu of the window
        // opened last; the statistics window takes the main window's place.
        answered = step == QLatin1String("chooser") ? last
                   : step == QLatin1String("stats") ? nullptr
                                                    : main;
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
    InTheFileWindow* view = nullptr;
    if (!viewFrom.isEmpty()) {
        answered = viewFrom == QLatin1String("FrmStart")     ? main
                   : viewFrom == QLatin1String("FrmGenStat") ? started.session.window<FrmGenStat>()
                   : viewFrom == QLatin1String("FrmClass")
                       ? static_cast<QWidget*>(started.session.window<FrmClass>())
                       : started.session.window<Frmmagic>();
        child<QAction>(answered, QStringLiteral("mnuInTheFile"))->trigger();
        view = started.session.inTheFile();
        QVERIFY(view && view->isVisible());
        last = view;
    }

    const QList<QPair<QString, QRect>> shown = windowsOnScreen();
    QCOMPARE(shown.size(),
             steps.size() + (steps.contains(QStringLiteral("stats")) ? 0 : 1) + (view ? 1 : 0));
    QList<QRect> frames;
    for (const auto& window : shown) {
        // A window taller or wider than the screen keeps its title bar and its left edge on it.
        const QRect frame = window.second;
        const bool fits = frame.width() <= room.width() && frame.height() <= room.height();
        QVERIFY2(fits ? room.contains(frame) : room.contains(frame.topLeft()),
                 qPrintable(describe(shown)));
        frames << frame;
    }
    if (fitSideBySide(frames, room)) {
        for (qsizetype i = 0; i < shown.size(); ++i) {
            for (qsizetype j = i + 1; j < shown.size(); ++j) {
                QVERIFY2(!shown[i].second.intersects(shown[j].second), qPrintable(describe(shown)));
            }
        }
    } else if (answered &&
               fitSideBySide({last->frameGeometry(), answered->frameGeometry()}, room)) {
        QVERIFY2(!last->frameGeometry().intersects(answered->frameGeometry()),
                 qPrintable(describe(shown)));
    }
    if (view) {
        checkViewPlace(view, answered, shown, room);
    }
}

// "In the File" never covers the window it was opened from, nor hides another window wholly or
// nearly;
// where its whole table fits beside the windows on screen, it shows all of it.
void TestPlacement::checkViewPlace(InTheFileWindow* view, QWidget* answered,
                                   const QList<QPair<QString, QRect>>& shown, const QRect& room) {
    const QRect frame = view->frameGeometry();
    // Where the screen leaves room for its narrowest beside that window, not over it at all.
    const QSize extra = frame.size() - view->geometry().size();
    if (answered->frameGeometry().width() + 8 + view->minimumSizeHint().width() + extra.width() <=
        room.width()) {
        QVERIFY2(!frame.intersects(answered->frameGeometry()), qPrintable(describe(shown)));
    }
    for (const QWidget* control : answered->findChildren<QWidget*>()) {
        const bool isControl = qobject_cast<const QAbstractButton*>(control) ||
                               qobject_cast<const QLineEdit*>(control) ||
                               qobject_cast<const QAbstractScrollArea*>(control) ||
                               qobject_cast<const QMenuBar*>(control);
        if (isControl && control->isVisible()) {
            const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
            QVERIFY2(
                !frame.intersects(onScreen),
                qPrintable(control->objectName() + QLatin1String(" covered: ") + describe(shown)));
        }
    }
    QList<QRect> others;
    for (const auto& [name, other] : shown) {
        if (name != view->objectName()) {
            // Not even nearly: a fifth of it at least stays in sight.
            const QRect under = frame.intersected(other);
            const qint64 hidden = under.isValid() ? qint64(under.width()) * under.height() : 0;
            QVERIFY2(hidden * 5 <= qint64(other.width()) * other.height() * 4,
                     qPrintable(name + QLatin1String(" hidden: ") + describe(shown)));
            others << other;
        }
    }
    const QSize whole = view->sizeHint() + (frame.size() - view->geometry().size());
    if (fitSideBySide(QList<QRect>(others) << QRect(QPoint(), whole), room)) {
        const QTableView* cells = view->table();
        QVERIFY2(cells->horizontalHeader()->length() <= cells->viewport()->width() &&
                     cells->verticalHeader()->length() <= cells->viewport()->height(),
                 qPrintable(QStringLiteral("%1x%2 of %3x%4 pixels of cells shown; ")
                                .arg(cells->viewport()->width())
                                .arg(cells->viewport()->height())
                                .arg(cells->horizontalHeader()->length())
                                .arg(cells->verticalHeader()->length()) +
                            describe(shown)));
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

void TestPlacement::shrunkPlaceKeepsBesideAndUncovered_data() {
    const DataTable<QRect, QList<QRect>, QRect> row("anchor", "taken", "expected");
    row("free room on the anchor's right, the window shortened to it", {0, 0, 500, 700}, {},
        {508, 0, 492, 400});
    row("free room below the anchor, beside the window there", {0, 0, 1000, 250},
        {{0, 258, 300, 442}}, {308, 258, 600, 400});
    // Both sides taken from top to bottom: the room on the anchor's right, short of hiding
    // the window there for the most part.
    row("no free room: beside, hiding no window mostly", {300, 0, 400, 700},
        {{0, 0, 292, 700}, {708, 0, 292, 700}}, {745, 0, 255, 400});
    row("no side has room for its smallest", {0, 0, 1000, 700}, {}, QRect());
}

// The place of a window that would be 600x400 but can do with 200x200, on a 1000x700 screen.
void TestPlacement::shrunkPlaceKeepsBesideAndUncovered() {
    QFETCH(QRect, anchor);
    QFETCH(QList<QRect>, taken);
    QFETCH(QRect, expected);
    const std::optional<QRect> place =
        shrunkPlaceFor(QSize(600, 400), QSize(200, 200), anchor, taken, QRect(0, 0, 1000, 700));
    QCOMPARE(place.value_or(QRect()), expected);
}

// Magic's line that names whom Set writes to is on screen even where the screen is too short
// for the whole window, and makes no room for itself by hiding a menu item.
void TestPlacement::magicSaysWhomSetWritesOnScreen() {
    StartedProgram started;
    QWidget* magic = started.openEditor(QStringLiteral("Command1"));
    QVERIFY(magic);
    const QRect room = magic->screen()->availableGeometry();
    auto* whom = child<QLabel>(magic, QStringLiteral("WhomSetWrites"));
    QTRY_VERIFY(whom->isVisible() && whom->width() > 0);
    QTRY_VERIFY(!whom->text().isEmpty());
    const QRect onScreen(whom->mapToGlobal(QPoint(0, 0)), whom->size());
    QVERIFY2(room.contains(onScreen), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                     .arg(onScreen.x())
                                                     .arg(onScreen.y())
                                                     .arg(onScreen.width())
                                                     .arg(onScreen.height())));
    QCOMPARE(whom->toolTip(),
             child<QPushButton>(magic, QStringLiteral("CmdSet"))->accessibleDescription());
    const QMenuBar* bar = qobject_cast<QMainWindow*>(magic)->menuBar();
    for (QAction* item : bar->actions()) {
        QVERIFY2(bar->rect().contains(bar->actionGeometry(item)), qPrintable(item->text()));
        QVERIFY2(whom->parentWidget() != bar ||
                     !bar->actionGeometry(item).intersects(whom->geometry()),
                 qPrintable(item->text()));
    }
}

// "In the File" at its narrowest goes beside the widest window it is opened from, with room
// for a window manager's borders round both: where it did not, it covered the edge of that
// window's menu on a 1280x800 screen at 200% under Windows.
void TestPlacement::viewFitsBesideEachWindowWithItsFrame() {
    constexpr int Borders = 2 * 8;
    for (const QString& name : {QStringLiteral("FrmStart"), QStringLiteral("FrmGenStat"),
                                QStringLiteral("Frmmagic"), QStringLiteral("FrmClass")}) {
        StartedProgram started;
        QWidget* answered = started.openWindow(name);
        QVERIFY(answered);
        child<QAction>(answered, QStringLiteral("mnuInTheFile"))->trigger();
        const InTheFileWindow* view = started.session.inTheFile();
        QVERIFY(view);
        const int room = answered->screen()->availableGeometry().width();
        const int needed =
            answered->geometry().width() + Borders + view->minimumSizeHint().width() + Borders;
        QVERIFY2(needed <= room,
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels").arg(name).arg(needed).arg(room)));
    }
}

// "Return to Selection" brings the main window back where the user last saw it, and says so
// to the window manager, which would otherwise place it anew as it does a new window.
void TestPlacement::mainComesBackWhereItWas() {
    StartedProgram started;
    QWidget* main = started.window;
    const QRect room = main->screen()->availableGeometry();
    const QPoint place = room.topLeft() + QPoint(room.width() / 3, room.height() / 5);
    main->move(place);
    QTRY_COMPARE(main->frameGeometry().topLeft(), place);
    main->setAttribute(Qt::WA_Moved, false); // as if the window manager had placed it
    QWidget* stats = started.openEditor(QStringLiteral("cmdGenStats"));
    QVERIFY(stats && !main->isVisible());
    QTest::mouseClick(child<QPushButton>(stats, QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(main->isVisible() && !stats->isVisible());
    QCOMPARE(main->frameGeometry().topLeft(), place);
    QVERIFY(main->testAttribute(Qt::WA_Moved));
}

// A window manager that places a window shown again elsewhere, as openbox does (in the middle
// of the screen), has it put back where it was.
void TestPlacement::windowShownAgainIsPutBack() {
    QWidget window;
    window.resize(200, 100);
    const QPoint place(120, 80);
    showAgainAt(&window, place);
    window.move(place + QPoint(300, 200)); // the window manager's own placement
    QTRY_COMPARE(window.pos(), place);
}

// The choose-character window leaves its title bar room for the whole title in a bold face
// of the desktop's size beside an icon and a close box.
void TestPlacement::chooserTitleHasRoom() {
    StartedProgram started;
    QWidget* chooser = started.openWindow(QStringLiteral("FrmChar"));
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int title = QFontMetrics(bold).horizontalAdvance(chooser->windowTitle());
    QVERIFY2(chooser->width() >= title + 60, qPrintable(QString::number(chooser->width())));
    // The design's controls stay together, centred, wholly inside.
    for (QWidget* control : chooser->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QVERIFY(chooser->rect().contains(control->geometry()));
    }
}

void TestPlacement::lineUpMakesRoom_data() {
    const DataTable<QList<QRect>, int, QList<QPoint>> row("windows", "fixed", "expected");
    // The main window in the middle of a 640x512 screen, a 300 pixel window beside it.
    row("a row, the main window moved as little as it can be",
        {{170, 100, 300, 300}, {170, 100, 300, 200}}, 0, {{32, 100}, {340, 100}});
    row("a row kept where it is when it fits", {{0, 0, 200, 300}, {0, 50, 200, 300}}, 0,
        {{0, 0}, {208, 50}});
    row("a column where a row does not fit", {{100, 100, 400, 200}, {100, 100, 400, 250}}, 0,
        {{100, 54}, {100, 262}});
    row("the window moved back onto the screen", {{0, 0, 300, 200}, {0, 400, 300, 200}}, 1,
        {{0, 0}, {308, 312}});
}

// Windows that do not all fit beside each other as they stand are lined up on a 640x512 screen.
void TestPlacement::lineUpMakesRoom() {
    QFETCH(QList<QRect>, windows);
    QFETCH(int, fixed);
    QFETCH(QList<QPoint>, expected);
    QCOMPARE(lineUp(windows, QRect(0, 0, 640, 512), fixed).value_or(QList<QPoint>()), expected);
    // Two windows too large for a row and for a column.
    QVERIFY(!lineUp({{0, 0, 400, 400}, {0, 0, 400, 400}}, QRect(0, 0, 640, 512), 0));
}

QTEST_MAIN(TestPlacement)
#include "tst_Placement.moc"
