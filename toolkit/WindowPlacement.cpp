#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int Gap = 8;

} // namespace

void showBeside(QWidget* window, const QWidget* anchor) {
    if (!window->isVisible()) {
        const QRect beside = anchor->frameGeometry();
        QRect place(beside.topRight() + QPoint(Gap + 1, 0), window->frameGeometry().size());
        if (const QScreen* screen = anchor->screen()) {
            const QRect room = screen->availableGeometry();
            if (place.right() > room.right()) {
                place.moveRight(beside.left() - Gap - 1);
            }
            place.moveLeft(std::clamp(place.left(), room.left(),
                                      std::max(room.left(), room.right() - place.width() + 1)));
            place.moveTop(std::clamp(place.top(), room.top(),
                                     std::max(room.top(), room.bottom() - place.height() + 1)));
        }
        window->move(place.topLeft());
    }
    showInFront(window);
}

void showInFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}
