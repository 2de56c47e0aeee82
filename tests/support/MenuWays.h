#pragma once

#include <QKeySequence>
#include <QString>

class QAccessibleInterface;
class QAction;
class QMainWindow;
class QMenu;
class QWidget;

// The ways a user reaches a menu item: the mouse, the keyboard, a screen reader's action.
enum class Way { Mouse, Keyboard, ScreenReader };

// The menu item named `caption` (without its access letter) as assistive technology reaches
// it, in `bar` (a menu bar or a menu).
QAccessibleInterface* accessibleItem(QWidget* bar, const QString& caption);

// Chooses `item` of `window`'s menu `menu` (nothing: the menu bar) as the user does in `way`;
// `keys` is its shortcut.
void choose(QMainWindow* window, QAction* item, QMenu* menu, const QKeySequence& keys, Way way);

// Chooses `item` as its shortcut does, and lets what it does happen: menu items whose
// handlers may show a message box run them from the event loop.
void choose(QAction* item);

// A table column `way` with a row for each way.
void addWayRows();
