#include "WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {

constexpr int Gap = 8;

// `place` moved as little as needed to lie within `room`.
QRect within(QRect place, const QRect& room) {
    place.moveLeft(std::clamp(place.left(), room.left(),
                              std::max(room.left(), room.right() - place.width() + 1)));
    place.moveTop(std::clamp(place.top(), room.top(),
                             std::max(room.top(), room.bottom() - place.height() + 1)));
    return place;
}

qint64 overlap(const QRect& place, const QList<QRect>& taken) {
    qint64 area = 0;
    for (const QRect& other : taken) {
        const QRect common = place.intersected(other);
        area += qint64(common.width()) * common.height();
    }
    return area;
}

// The places beside `next`, in the order they are tried: on its right, on its left, below
// it and above it, each lined up with its top (or left) edge and then with its bottom (or
// right) edge.
QList<QRect> placesBeside(const QRect& next, const QSize& size) {
    const QRect right(next.right() + Gap + 1, next.top(), size.width(), size.height());
    const QRect left(next.left() - Gap - size.width(), next.top(), size.width(), size.height());
    const QRect below(next.left(), next.bottom() + Gap + 1, size.width(), size.height());
    const QRect above(next.left(), next.top() - Gap - size.height(), size.width(), size.height());
    const int bottomAligned = next.bottom() - size.height() + 1;
    const int rightAligned = next.right() - size.width() + 1;
    return {right,
            left,
            below,
            above,
            right.translated(0, bottomAligned - right.top()),
            left.translated(0, bottomAligned - left.top()),
            below.translated(rightAligned - below.left(), 0),
            above.translated(rightAligned - above.left(), 0)};
}

// The frames of the program's windows on screen, but for `window` and `leaving`.
QList<QRect> windowsShown(const QWidget* window, const QWidget* leaving) {
    QList<QRect> taken;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = other->windowType();
        if (other != window && other != leaving && other->isVisible() &&
            (type == Qt::Window || type == Qt::Dialog)) {
            taken << other->frameGeometry();
        }
    }
    return taken;
}

// The size `window` will take on screen with its frame. A window not yet shown has no frame
// yet: it is given the frame the window manager gave `shown`.
QSize frameSizeOf(QWidget* window, const QWidget* shown) {
    if (window->isVisible() || !shown) {
        return window->frameGeometry().size();
    }
    // A window never shown has not taken its size yet.
    window->ensurePolished();
    window->adjustSize();
    const QSize frame = shown->frameGeometry().size() - shown->geometry().size();
    return window->size() + frame;
}

// Places `window`, if it is not on screen yet, beside `anchor`, or in its place if
// `inPlace`, then shows it in front.
void placeAndShow(QWidget* window, const QWidget* anchor, bool inPlace) {
    if (!window->isVisible()) {
        const QScreen* screen = anchor->screen();
        const QRect room = screen ? screen->availableGeometry() : QRect();
        const QSize size = frameSizeOf(window, anchor);
        const QRect anchorFrame = anchor->frameGeometry();
        const QPoint at = placeFor(
            size, anchorFrame, windowsShown(window, inPlace ? anchor : nullptr), room,
            inPlace ? std::optional<QRect>(QRect(anchorFrame.topLeft(), size)) : std::nullopt);
        // move() places the frame's corner, as frameGeometry() reports it.
        window->move(at);
    }
    showInFront(window);
}

} // namespace

QPoint placeFor(const QSize& size, const QRect& anchor, const QList<QRect>& taken,
                const QRect& room, std::optional<QRect> first) {
    QList<QRect> candidates;
    if (first) {
        candidates << *first;
    }
    candidates << placesBeside(anchor, size);
    for (const QRect& other : taken) {
        candidates << placesBeside(other, size);
    }
    QList<QRect> blocked = taken;
    if (!first) {
        blocked << anchor;
    }
    std::optional<QRect> best;
    qint64 bestOverlap = 0;
    for (QRect candidate : candidates) {
        if (room.isValid()) {
            candidate = within(candidate, room);
        }
        const qint64 covered = overlap(candidate, blocked);
        if (covered == 0) {
            return candidate.topLeft();
        }
        if (!best || covered < bestOverlap) {
            best = candidate;
            bestOverlap = covered;
        }
    }
    // No room anywhere: the place that covers least.
    return best->topLeft();
}

void showBeside(QWidget* window, const QWidget* anchor) {
    placeAndShow(window, anchor, false);
}

void showInPlaceOf(QWidget* window, const QWidget* replaced) {
    placeAndShow(window, replaced, true);
}

void showInFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}
