#include "MenuWays.h"
#include "DataTable.h"
#include "StartedProgram.h"

#include <QAccessible>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

QAccessibleInterface* accessibleItem(QWidget* bar, const QString& caption) {
    QAccessibleInterface* owner = QAccessible::queryAccessibleInterface(bar);
    for (int i = 0; owner && i < owner->childCount(); ++i) {
        if (owner->child(i)->text(QAccessible::Name) == caption) {
            return owner->child(i);
        }
    }
    return nullptr;
}

namespace {

void chooseOnly(QMainWindow* window, QAction* item, QMenu* menu, const QKeySequence& keys,
                Way way) {
    switch (way) {
    case Way::Mouse: {
        if (!menu) {
            QMenuBar* bar = window->menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
            return;
        }
        // The menu is opened from the bar, then the pointer goes down to the item and clicks
        // it, as a hand on a mouse does: a menu takes no click from a pointer that has not
        // moved since it opened (Qt 6.8 and newer), so that the release of the click that
        // opened it cannot choose an item by accident.
        QMenuBar* bar = window->menuBar();
        const QPoint title = bar->actionGeometry(menu->menuAction()).center();
        QTest::mouseMove(bar, title);
        QTest::mouseClick(bar, Qt::LeftButton, {}, title);
        QTRY_VERIFY(menu->isVisible());
        const QPoint place = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, place);
        QTest::mouseClick(menu, Qt::LeftButton, {}, place);
        return;
    }
    case Way::Keyboard:
        QVERIFY(activate(window));
        QTest::keySequence(window, keys);
        return;
    case Way::ScreenReader: {
        QAccessibleInterface* accessible =
            accessibleItem(menu ? static_cast<QWidget*>(menu) : window->menuBar(),
                           QString(item->text()).remove(QLatin1Char('&')));
        QVERIFY2(accessible, qPrintable(item->text()));
        QVERIFY(accessible->actionInterface());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return;
    }
    }
}

} // namespace

void choose(QMainWindow* window, QAction* item, QMenu* menu, const QKeySequence& keys, Way way) {
    chooseOnly(window, item, menu, keys, way);
    QCoreApplication::processEvents();
}

void choose(QAction* item) {
    item->trigger();
    QCoreApplication::processEvents();
}

void addWayRows() {
    const DataTable<Way> row("way");
    row("mouse", Way::Mouse);
    row("keyboard", Way::Keyboard);
    row("screen reader", Way::ScreenReader);
}
