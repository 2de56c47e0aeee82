#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

// Shows `window`, brings it to the front and gives it the keyboard.
void showInFront(QWidget* window);

// Shows `window` in front, as showInFront does. A window not yet on screen is first placed
// beside `anchor` where it covers none of the program's windows on screen: on the anchor's
// right if there is room, else on its left, below or above it, else beside another window;
// always within the anchor's screen. Where no such place is left but the windows would all fit
// in a row (or a column), they are lined up, the anchor kept where it is as far as the screen
// allows; where they cannot all fit, the new window covers as little of the anchor as it can.
// A window already on screen stays where the user put it but for that lining up.
void showBeside(QWidget* window, const QWidget* anchor);

// The same for a window that can do with less than its size, down to `smallest` (a table that
// scrolls): where its whole size finds no free place beside the windows on screen and they do
// not line up with it, it is made smaller to fit free room rather than cover them; where no
// free room is left for it, it takes the room beside `anchor`, never covering `anchor`, and
// covers no other window wholly where it can help it.
void showBesideShrinking(QWidget* window, const QWidget* anchor, const QSize& smallest);

// The same for a window that takes `replaced`'s place, as `replaced` leaves the screen: where
// `replaced` stands if it covers no other window there, else beside that place.
void showInPlaceOf(QWidget* window, const QWidget* replaced);

// Shows `window`, which was on screen before, with its frame's corner at `place`: where it
// was. A window manager places a window shown again as it places a new one, whatever place
// the program gives; the window is put back once the window manager has placed it.
void showAgainAt(QWidget* window, const QPoint& place);

// Where the top-left corner of a window of frame `size` goes: at `first` if given and free,
// else beside `anchor`, else beside one of `taken`, the first such place within `room` that
// covers neither `anchor` (unless `first` is given: the window replaces the anchor) nor any of
// `taken`; where no place is free, the one that covers least of `anchor`, then of `taken`.
QPoint placeFor(const QSize& size, const QRect& anchor, const QList<QRect>& taken,
                const QRect& room, std::optional<QRect> first = std::nullopt);

// Where a window that would be `size` but can do with `smallest` goes, frame and all, when no
// free place is left for its whole size: the free room of `room` (clear of `anchor` and of
// `taken`) beside `anchor` that shows most of it, else the largest free room elsewhere, each at
// least `smallest`; else the largest room on one side of `anchor`, where it hides the fewest of
// `taken` wholly, then mostly, then covers the least of them. None if no side of `anchor` has
// room for `smallest`.
std::optional<QRect> shrunkPlaceFor(const QSize& size, const QSize& smallest, const QRect& anchor,
                                    const QList<QRect>& taken, const QRect& room);

// The top-left corners of `windows` lined up in a row, or where they do not fit in one, in a
// column, in their order, a little apart and within `room`; the window at `fixed` stays where it
// is as far as `room` allows. None if they fit in neither.
std::optional<QList<QPoint>> lineUp(const QList<QRect>& windows, const QRect& room, int fixed);
