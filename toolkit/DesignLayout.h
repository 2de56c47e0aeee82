#pragma once

#include <QFont>
#include <QList>
#include <QRect>

class QWidget;

// Windows are laid out in twips, 15 to a pixel at 100% scale; Qt scales for high DPI.
constexpr int TwipsPerPixel = 15;

constexpr QRect fromTwips(int left, int top, int width, int height) {
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
            height / TwipsPerPixel};
}

void placeTwips(QWidget* widget, int left, int top, int width, int height);

// Tab moves through `widgets` in the order given.
void setTabChain(const QList<QWidget*>& widgets);

// The design's faces, with the nearest available one standing in where a face is missing.
QFont designFont(const QString& family, qreal points);
// The toolkit's own font, set explicitly so that a parent's font (a frame's caption font)
// does not pass on to the child.
QFont defaultFont();
void installFontSubstitutes();
