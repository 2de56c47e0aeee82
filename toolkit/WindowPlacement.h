#pragma once

class QWidget;

// Shows `window` and brings it to the front. A window not yet on screen is first placed
// beside `anchor`, on its right if the screen has room there, else on its left, and always
// within the anchor's screen; a window already on screen stays where the user put it.
void showBeside(QWidget* window, const QWidget* anchor);
