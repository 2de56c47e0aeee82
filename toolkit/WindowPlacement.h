#pragma once

class QWidget;

// Shows `window`, brings it to the front and gives it the keyboard.
void showInFront(QWidget* window);

// Shows `window` in front, as showInFront does. A window not yet on screen is first placed
// beside `anchor`, on its right if the screen has room there, else on its left, and always
// within the anchor's screen; a window already on screen stays where the user put it.
void showBeside(QWidget* window, const QWidget* anchor);
