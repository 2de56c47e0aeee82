#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// The windows keep their designed sizes whatever face stands in for the design's. A caption
// fits its control when its text lies wholly inside the room the style leaves it (inside a
// button's bevel and margins, beside an option's indicator, above a frame's first control),
// and an option's indicator lies wholly inside the option.

// The text `control` shows: a button's, option's, frame's or label's caption, a box's text.
QString captionOf(const QWidget* control);
// The room the style leaves `control`'s caption, in the control's own coordinates.
QRect captionRoom(const QWidget* control);
// The size `caption` takes in `control` drawn with `font`.
QSize captionSize(const QWidget* control, const QFont& font, const QString& caption);
// Whether `control`'s option indicator, if it has one, lies inside it.
bool indicatorFits(const QWidget* control);

// A control and the captions it may show later besides the present one (a party button's
// hero names, say), so that its font does not change when its caption does.
struct Captioned {
    QWidget* control;
    QStringList captions = {};
};

// Each of `controls`, with the same captions it may show later.
template <class Controls>
QList<Captioned> captioned(const Controls& controls, const QStringList& captions = {}) {
    QList<Captioned> list;
    for (QWidget* control : controls) {
        list << Captioned{control, captions};
    }
    return list;
}

// Gives the controls one font: the design's, made smaller only as far as needed for every
// caption each of them may show to fit. An option lower than the style's indicator gets an
// indicator as high as the option.
void fitCaptions(const QList<Captioned>& controls);
