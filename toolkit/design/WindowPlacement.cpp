#include "toolkit/design/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

constexpr int Gap = 8;

std::optional<QRect> leastHiding(const QList<QRect>& sides, const QSize& whole,
                                 const QSize& smallest, const QList<QRect>& taken);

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

// What the window manager adds around a window: what it added around `shown`.
QSize frameExtraOf(const QWidget* shown) {
    return shown->frameGeometry().size() - shown->geometry().size();
}

// The size `window` will take on screen with its frame. A window not yet shown has no frame
// yet: it is given the frame the window manager gave `shown`. One that can shrink asks for its
// whole size, as far as `room` allows; adjustSize() would hold it to two thirds of the screen.
QSize frameSizeOf(QWidget* window, const QWidget* shown, bool shrinkable, const QRect& room) {
    if (window->isVisible() || !shown) {
        return window->frameGeometry().size();
    }
    // A window never shown has not taken its size yet.
    window->ensurePolished();
    const QSize frame = frameExtraOf(shown);
    if (shrinkable) {
        window->resize(room.isValid() ? window->sizeHint().boundedTo(room.size() - frame)
                                      : window->sizeHint());
    } else {
        window->adjustSize();
    }
    return window->size() + frame;
}

// Moves `anchor` aside within `room` so that a window of `size`, made as small as the room
// left needs but not below `smallest`, goes beside it in a row or a column, whichever shows
// more of it; gives where that window goes, or none where neither leaves it room.
std::optional<QRect> besideMoved(QWidget* anchor, const QSize& size, const QSize& smallest,
                                 const QRect& room) {
    const QRect frame = anchor->frameGeometry();
    const QSize inRow = size.boundedTo(QSize(room.width() - frame.width() - Gap, room.height()));
    const QSize inColumn =
        size.boundedTo(QSize(room.width(), room.height() - frame.height() - Gap));
    std::optional<QList<QPoint>> best;
    QSize chosen;
    for (const QSize& fitted : {inRow, inColumn}) {
        if (fitted.width() < smallest.width() || fitted.height() < smallest.height() ||
            (best && area(QRect(QPoint(), fitted)) <= area(QRect(QPoint(), chosen)))) {
            continue;
        }
        if (auto corners = lineUp({frame, QRect(frame.topLeft(), fitted)}, room, 0)) {
            best = corners;
            chosen = fitted;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    anchor->move(best->first());
    return QRect(best->last(), chosen);
}

// Places `window`, if it is not on screen yet, beside `anchor`, or in its place if
// `inPlace`, then shows it in front. Where no place is free but the windows would all fit side
// by side, they are lined up so that none covers another; where they would not, a window that
// can do with `smallest` is made smaller to fit beside them.
void placeAndShow(QWidget* window, const QWidget* anchor, bool inPlace,
                  std::optional<QSize> smallest = std::nullopt) {
    if (!window->isVisible()) {
        const QScreen* screen = anchor->screen();
        const QRect room = screen ? screen->availableGeometry() : QRect();
        const QSize size = frameSizeOf(window, anchor, smallest.has_value(), room);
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
            } else if (smallest) {
                // A frame measured at a fractional scale may be a pixel larger than it seems.
                const QSize extra = frameExtraOf(anchor) + QSize(2, 2);
                const QSize least = *smallest + extra;
                std::optional<QRect> fitted = shrunkPlaceFor(size, least, anchorFrame, taken, room);
                if (!fitted && anchorAt >= 0) {
                    // No side of the window it answers has room for it: that window moves
                    // aside within the screen, and the two go side by side.
                    QSize narrowest = least;
                    fitted = besideMoved(shown[anchorAt], size, least, room);
                    if (!fitted) {
                        narrowest = window->minimumSizeHint() + extra;
                        fitted = besideMoved(shown[anchorAt], size, narrowest, room);
                    }
                    if (fitted) {
                        // Within the room it leaves, hiding as little of the others as it can.
                        fitted = leastHiding({*fitted}, fitted->size(), narrowest, framesOf(shown))
                                     .value_or(*fitted);
                    }
                    if (!fitted) {
                        // Not even its narrowest fits beside: that window goes to the screen's
                        // left edge, the new one to its right edge, over as little as can be.
                        QWidget* answered = shown[anchorAt];
                        answered->move(
                            within(answered->frameGeometry(), room)
                                .translated(room.left() - answered->frameGeometry().left(), 0)
                                .topLeft());
                        const QSize narrowest = window->minimumSizeHint() + frameExtraOf(anchor);
                        const QRect edge(room.right() - narrowest.width() + 1, room.top(),
                                         narrowest.width(), room.height());
                        fitted = leastHiding({edge}, size.boundedTo(edge.size()), narrowest,
                                             framesOf(shown));
                    }
                }
                if (fitted) {
                    window->resize(fitted->size() - extra);
                    at = fitted->topLeft();
                }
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

// Every room within `room` clear of `obstacles`, a gap apart from each, bounded by the room's
// edges or the obstacles': the largest free rooms are among them.
QList<QRect> freeRooms(const QList<QRect>& obstacles, const QRect& room) {
    QList<int> lefts{room.left()};
    QList<int> rights{room.right()};
    QList<int> tops{room.top()};
    QList<int> bottoms{room.bottom()};
    QList<QRect> kept;
    for (const QRect& obstacle : obstacles) {
        kept << obstacle.adjusted(-Gap, -Gap, Gap, Gap);
        lefts << obstacle.right() + Gap + 1;
        rights << obstacle.left() - Gap - 1;
        tops << obstacle.bottom() + Gap + 1;
        bottoms << obstacle.top() - Gap - 1;
    }
    QList<QRect> rooms;
    for (const int left : lefts) {
        for (const int right : rights) {
            for (const int top : tops) {
                for (const int bottom : bottoms) {
                    const QRect free(QPoint(left, top), QPoint(right, bottom));
                    if (free.isValid() && room.contains(free) && overlap(free, kept) == 0) {
                        rooms << free;
                    }
                }
            }
        }
    }
    return rooms;
}

// A window of `size` within `free`, as near `anchor` as it can be: against the side that faces
// it, lined up with its top (or left) edge.
QRect nearestTo(const QRect& free, const QSize& size, const QRect& anchor) {
    const int lastX = free.right() - size.width() + 1;
    const int lastY = free.bottom() - size.height() + 1;
    const int x = free.left() > anchor.right()   ? free.left()
                  : free.right() < anchor.left() ? lastX
                                                 : std::clamp(anchor.left(), free.left(), lastX);
    const int y = free.top() > anchor.bottom()   ? free.top()
                  : free.bottom() < anchor.top() ? lastY
                                                 : std::clamp(anchor.top(), free.top(), lastY);
    return QRect(QPoint(x, y), size);
}

// Within one of `sides`, a place for a window of `smallest` to `whole` that hides the fewest of
// `taken` wholly, then mostly (and then the least share of any), shows the most of itself,
// then covers the least.
std::optional<QRect> leastHiding(const QList<QRect>& sides, const QSize& whole,
                                 const QSize& smallest, const QList<QRect>& taken) {
    std::optional<QRect> best;
    std::tuple<qsizetype, qsizetype, qint64, qint64, qint64> least;
    for (const QRect& side : sides) {
        if (!side.isValid() || side.width() < smallest.width() ||
            side.height() < smallest.height()) {
            continue;
        }
        // Its edges against the side's, the windows' edges and their middles: where it can
        // stop short of hiding a window.
        QList<int> xs{side.left(), side.right() + 1};
        QList<int> ys{side.top(), side.bottom() + 1};
        for (const QRect& other : taken) {
            xs << other.left() - Gap << other.right() + Gap + 1 << other.center().x();
            ys << other.top() - Gap << other.bottom() + Gap + 1 << other.center().y();
        }
        const QList<int> lefts = xs;
        const QList<int> tops = ys;
        for (const int left : lefts) {
            xs << left + whole.width() << left + smallest.width();
            xs << left - whole.width() << left - smallest.width();
        }
        for (const int top : tops) {
            ys << top + whole.height() << top + smallest.height();
            ys << top - whole.height() << top - smallest.height();
        }
        for (const int left : xs) {
            for (const int right : xs) {
                const int width = right - left;
                if (left < side.left() || right > side.right() + 1 || width < smallest.width() ||
                    width > whole.width()) {
                    continue;
                }
                for (const int top : ys) {
                    for (const int bottom : ys) {
                        const int height = bottom - top;
                        if (top < side.top() || bottom > side.bottom() + 1 ||
                            height < smallest.height() || height > whole.height()) {
                            continue;
                        }
                        const QRect place(left, top, width, height);
                        const auto hidden = [&](qint64 share) {
                            return std::count_if(
                                taken.begin(), taken.end(), [&](const QRect& other) {
                                    return area(place.intersected(other)) * share >= area(other);
                                });
                        };
                        // Where it cannot help hiding a window for the most part, it leaves
                        // as much of each in sight as it can before it shows more of itself.
                        const qsizetype mostly = hidden(2);
                        qint64 deepest = 0; // the largest share of a window it hides, in 1/1000
                        for (const QRect& other : taken) {
                            deepest = std::max(deepest, area(place.intersected(other)) * 1000 /
                                                            std::max<qint64>(area(other), 1));
                        }
                        const std::tuple<qsizetype, qsizetype, qint64, qint64, qint64> cost{
                            hidden(1), mostly, mostly > 0 ? deepest : 0, -area(place),
                            overlap(place, taken)};
                        if (!best || cost < least) {
                            best = place;
                            least = cost;
                        }
                    }
                }
            }
        }
    }
    return best;
}

} // namespace

std::optional<QRect> shrunkPlaceFor(const QSize& size, const QSize& smallest, const QRect& anchor,
                                    const QList<QRect>& taken, const QRect& room) {
    const QSize whole = room.isValid() ? size.boundedTo(room.size()) : size;
    // Free room beside the window it answers first, then anywhere; the most of it shown.
    std::optional<QRect> best;
    std::pair<bool, qint64> most;
    for (const QRect& free : freeRooms(QList<QRect>(taken) << anchor, room)) {
        if (free.width() < smallest.width() || free.height() < smallest.height()) {
            continue;
        }
        const QRect place = nearestTo(free, whole.boundedTo(free.size()), anchor);
        const bool beside = free.adjusted(-Gap - 1, -Gap - 1, Gap + 1, Gap + 1).intersects(anchor);
        const std::pair<bool, qint64> shown{beside, area(place)};
        if (!best || shown > most) {
            best = place;
            most = shown;
        }
    }
    if (best) {
        return *best;
    }
    // No free room: the room on one side of the window it answers, which it never covers. There
    // it hides as few windows wholly, then mostly, as it can, shows the most of itself, then
    // covers the least; at its smallest if that hides less.
    const QList<QRect> sides{
        QRect(QPoint(anchor.right() + Gap + 1, room.top()), room.bottomRight()),
        QRect(room.topLeft(), QPoint(anchor.left() - Gap - 1, room.bottom())),
        QRect(QPoint(room.left(), anchor.bottom() + Gap + 1), room.bottomRight()),
        QRect(room.topLeft(), QPoint(room.right(), anchor.top() - Gap - 1)),
    };
    return leastHiding(sides, whole, smallest, taken);
}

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

void showBesideShrinking(QWidget* window, const QWidget* anchor, const QSize& smallest) {
    placeAndShow(window, anchor, false, smallest);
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
