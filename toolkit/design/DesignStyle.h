#pragma once

#include <QColor>
#include <QProxyStyle>

class QPalette;

// The application's style, on top of the platform's:
// - the keyboard focus is drawn as soon as a window shows, and drawn in a colour at least 3:1
//   against the window and the buttons, on buttons, options, text boxes and lists alike;
// - an option's indicator is no higher than the option (the design's option rows are 13
//   pixels high, and a taller circle would be cut off), and the options fitted together
//   share one indicator size;
// - an option standing at the very edge of its window keeps its indicator clear of the edge;
// - Alt and F10 take the keyboard into the menu bar, whose marked item shows as marked.
class DesignStyle : public QProxyStyle {
    Q_OBJECT

public:
    explicit DesignStyle(const QString& base);

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The one DesignStyle of the program.
QStyle* designStyle();
// Makes it the application's style; calling it again changes nothing.
void installDesignStyle();

// Options given the same limit show indicators of the same size, at most `pixels` high.
void limitIndicator(QWidget* option, int pixels);

// The colour of the focus mark on `palette`'s windows and buttons.
QColor focusMarkColor(const QPalette& palette);
// The contrast of two colours, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& first, const QColor& second);
