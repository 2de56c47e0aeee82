#pragma once

class QAction;

// Puts in place what assistive technology reads where Qt's own reading is wrong, for every
// window of the program and Qt's own dialogs alike:
// - every one-line text box answers through LineEditAccessibility (Qt 6.4's own never returns
//   for the word at the end of a box);
// - a menu's divider, a row of hyphens as the design draws it, is read as a divider rather
//   than as an item named "-----";
// - a text box taking the keyboard is announced as focused before its caret and selection,
//   and once;
// - a message box offers its message as its text, so that a short one is read too.
// Call once the application object exists and before any window is made; calling it again
// changes nothing.
void installAccessibilityMends();

// Marks `action` as a divider of its menu: it does nothing and is read as a divider.
void markAsDivider(QAction* action);
