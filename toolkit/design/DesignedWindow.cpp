/*
 * A fixed-size main window whose client area is sized from twips, with F10 handled by the window
 * itself. F10 opens the first usable menu on its first usable item. If that first item has no
 * menu, F10 gives the bar the focus and watches the bar's keys through an event filter until
 * Escape, F10 or Enter gives the focus back. The widget that had the focus is kept in a guarded
 * pointer, so it can be focused again.
 */
#include "toolkit/design/DesignedWindow.h"

#include "toolkit/design/DesignLayout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <algorithm>

DesignedWindow::DesignedWindow(const QString& name, const QString& title, int clientWidthTwips,
                               int clientHeightTwips, std::optional<QFont> font)
    : m_client(new QWidget(this)) {
    setObjectName(name);
    if (font) {
        setFont(*font);
    }
    setWindowTitle(title);
    // Only the size of the converted rectangle is used.
    m_client->setFixedSize(fromTwips(0, 0, clientWidthTwips, clientHeightTwips).size());
    setCentralWidget(m_client);
    // The menu bar comes on top of the client area; the window is never resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, &DesignedWindow::enterMenuBar);
}

void DesignedWindow::enterMenuBar() {
    QMenuBar* bar = menuBar();
    // F10 pressed while the bar holds the focus gives the focus back.
    if (bar->hasFocus()) {
        leaveMenuBar();
        return;
    }
    const QList<QAction*> items = bar->actions();
    const auto first = std::ranges::find_if(
        items, [](const QAction* item) { return item->isVisible() && item->isEnabled(); });
    // With no visible, enabled item, F10 does nothing.
    if (first == items.end()) {
        return;
    }
    // A menu opens on its first item, as Alt and Enter open it; an item without a menu is
    // marked in the bar, where Enter chooses it and Escape or F10 gives the keyboard back.
    if (QMenu* menu = (*first)->menu()) {
        bar->setActiveAction(*first);
        for (QAction* item : menu->actions()) {
            if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
                menu->setActiveAction(item);
                break;
            }
        }
        return;
    }
    // Taken before setFocus below moves the focus to the bar.
    m_keyboardBeforeMenu = QApplication::focusWidget();
    bar->installEventFilter(this);
    bar->setFocus(Qt::MenuBarFocusReason);
    bar->setActiveAction(*first);
}

void DesignedWindow::leaveMenuBar() {
    menuBar()->setActiveAction(nullptr);
    if (m_keyboardBeforeMenu) {
        m_keyboardBeforeMenu->setFocus(Qt::MenuBarFocusReason);
    } else {
        // The earlier widget is gone (the guarded pointer is null) or there was none, so the next
        // child in the chain is focused instead.
        focusNextChild();
    }
}

bool DesignedWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the menu bar while it has the focus are handled here. The filter stays
    // installed, but everything else passes through.
    if (watched != menuWidget() || event->type() != QEvent::KeyPress || !menuWidget()->hasFocus()) {
        return QMainWindow::eventFilter(watched, event);
    }
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F10:
        leaveMenuBar();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (QAction* item = menuBar()->activeAction(); item && !item->menu()) {
            // The focus is given back before the item runs, so leaveMenuBar cannot undo whatever
            // focus change the item itself makes.
            leaveMenuBar();
            item->trigger();
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void DesignedWindow::closeEvent(QCloseEvent* event) {
    unload();
    QMainWindow::closeEvent(event);
}
