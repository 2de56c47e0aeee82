#include "toolkit/design/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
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

qint64 area(const QRect& rect) {
    return rect.isValid() ? qint64(rect.width()) * rect.height() : 0;
}

qint64 overlap(const QRect& place, const QList<QRect>& taken) {
    qint64 covered = 0;
    for (const QRect& other : taken) {
        covered += area(place.intersected(other));
    }
    return covered;
}

// Every corner a window of `size` can take flush with the room's edges or beside, or lined up
// with, one of `others`: where a free place exists, one of these is free.
QList<QRect> placesAlong(const QList<QRect>& others, const QSize& size, const QRect& room) {
    QList<int> xs{room.left(), room.right() - size.width() + 1};
    QList<int> ys{room.top(), room.bottom() - size.height() + 1};
    for (const QRect& other : others) {
        xs << other.right() + Gap + 1 << other.left() - Gap - size.width() << other.left()
           << other.right() - size.width() + 1;
        ys << other.bottom() + Gap + 1 << other.top() - Gap - size.height() << other.top()
           << other.bottom() - size.height() + 1;
    }
    QList<QRect> places;
    for (const int x : xs) {
        for (const int y : ys) {
            places << QRect(QPoint(x, y), size);
        }
    }
    return places;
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

// The program's windows on screen, but for `window` and `leaving`, from the top left.
QList<QWidget*> windowsShown(const QWidget* window, const QWidget* leaving) {
    QList<QWidget*> shown;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = other->windowType();
        if (other != window && other != leaving && other->isVisible() &&
            (type == Qt::Window || type == Qt::Dialog)) {
            shown << other;
        }
    }
    std::sort(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint first = a->frameGeometry().topLeft();
        const QPoint second = b->frameGeometry().topLeft();
        return first.x() + first.y() < second.x() + second.y();
    });
    return shown;
}

QList<QRect> framesOf(const QList<QWidget*>& windows) {
    QList<QRect> frames;
    for (const QWidget* window : windows) {
        frames << window->frameGeometry();
    }
    return frames;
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
// `inPlace`, then shows it in front. Where no place is free but the windows would all fit side
// by side, they are lined up so that none covers another.
void placeAndShow(QWidget* window, const QWidget* anchor, bool inPlace) {
    if (!window->isVisible()) {
        const QScreen* screen = anchor->screen();
        const QRect room = screen ? screen->availableGeometry() : QRect();
        const QSize size = frameSizeOf(window, anchor);
        const QRect anchorFrame = anchor->frameGeometry();
        QList<QWidget*> shown = windowsShown(window, inPlace ? anchor : nullptr);
        const QList<QRect> taken = framesOf(shown);
        const std::optional<QRect> first =
            inPlace ? std::optional<QRect>(QRect(anchorFrame.topLeft(), size)) : std::nullopt;
        QPoint at = placeFor(size, anchorFrame, taken, room, first);
        const QRect chosen(at, size);
        const bool covers = std::any_of(taken.begin(), taken.end(), [&](const QRect& other) {
            return other.intersects(chosen);
        });
        if (covers) {
            // The new window goes into the line just after the window it answers, or where
            // the window it replaces stood.
            const qsizetype anchorAt = shown.indexOf(const_cast<QWidget*>(anchor));
            qsizetype newAt = 0;
            if (anchorAt >= 0) {
                newAt = anchorAt + 1;
            } else {
                newAt = std::count_if(taken.begin(), taken.end(), [&](const QRect& other) {
                    return other.x() + other.y() < anchorFrame.x() + anchorFrame.y();
                });
            }
            QList<QRect> line = taken;
            line.insert(newAt, QRect(anchorFrame.topLeft(), size));
            shown.insert(newAt, window);
            const int fixed = int(anchorAt >= 0 ? anchorAt : newAt);
            if (const std::optional<QList<QPoint>> corners = lineUp(line, room, fixed)) {
                for (qsizetype i = 0; i < shown.size(); ++i) {
                    if (i != newAt) {
                        shown[i]->move((*corners)[i]);
                    }
                }
                at = (*corners)[newAt];
            } else if (anchorAt >= 0 && chosen.intersects(anchorFrame)) {
                // Not all fit: the window it answers and the new one at least side by side.
                if (const std::optional<QList<QPoint>> pair =
                        lineUp({anchorFrame, QRect(anchorFrame.topLeft(), size)}, room, 0)) {
                    shown[anchorAt]->move(pair->first());
                    at = pair->last();
                }
            }
        }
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
    if (room.isValid()) {
        candidates << placesAlong(QList<QRect>(taken) << anchor, size, room);
    }
    QList<QRect> blocked = taken;
    if (!first) {
        blocked << anchor;
    }
    // Where every place covers something, the window it answers is covered as little as can
    // be, then the others.
    std::optional<QRect> best;
    std::pair<qint64, qint64> least;
    for (QRect candidate : candidates) {
        if (room.isValid()) {
            candidate = within(candidate, room);
        }
        const qint64 covered = overlap(candidate, blocked);
        if (covered == 0) {
            return candidate.topLeft();
        }
        const std::pair<qint64, qint64> cost{first ? 0 : area(candidate.intersected(anchor)),
                                             covered};
        if (!best || cost < least) {
            best = candidate;
            least = cost;
        }
    }
    return best->topLeft();
}

std::optional<QList<QPoint>> lineUp(const QList<QRect>& windows, const QRect& room, int fixed) {
    if (windows.isEmpty() || !room.isValid()) {
        return std::nullopt;
    }
    int width = Gap * int(windows.size() - 1);
    int height = width;
    int widest = 0;
    int tallest = 0;
    for (const QRect& window : windows) {
        width += window.width();
        height += window.height();
        widest = std::max(widest, window.width());
        tallest = std::max(tallest, window.height());
    }
    const bool inRow = width <= room.width() && tallest <= room.height();
    const bool inColumn = !inRow && height <= room.height() && widest <= room.width();
    if (!inRow && !inColumn) {
        return std::nullopt;
    }
    // The line starts where the window at `fixed` would start it, kept on screen, so that the
    // windows move as little as they can.
    int start = 0;
    for (int i = 0; i < fixed; ++i) {
        start += (inRow ? windows[i].width() : windows[i].height()) + Gap;
    }
    const QRect& kept = windows[fixed];
    QList<QPoint> corners;
    if (inRow) {
        int x = std::clamp(kept.left() - start, room.left(), room.right() - width + 1);
        for (const QRect& window : windows) {
            corners << within(QRect(QPoint(x, window.top()), window.size()), room).topLeft();
            x += window.width() + Gap;
        }
    } else {
        int y = std::clamp(kept.top() - start, room.top(), room.bottom() - height + 1);
        for (const QRect& window : windows) {
            corners << within(QRect(QPoint(window.left(), y), window.size()), room).topLeft();
            y += window.height() + Gap;
        }
    }
    return corners;
}

void showBeside(QWidget* window, const QWidget* anchor) {
    placeAndShow(window, anchor, false);
}

void showInPlaceOf(QWidget* window, const QWidget* replaced) {
    placeAndShow(window, replaced, true);
}

namespace {

// Moves a window back to its place when the window manager's first placement of it, as it
// appears again, puts it elsewhere.
class PutBack : public QObject {
public:
    PutBack(QWidget* window, const QPoint& place) : QObject(window), m_place(place) {
        window->installEventFilter(this);
        // Only the window manager's placement as the window appears is undone, never a later
        // move by the user.
        QTimer::singleShot(2000, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Move && window->pos() != m_place) {
            window->removeEventFilter(this);
            window->move(m_place);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPoint m_place;
};

} // namespace

void showAgainAt(QWidget* window, const QPoint& place) {
    window->move(place);
    new PutBack(window, place);
    window->show();
}

void showInFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}
