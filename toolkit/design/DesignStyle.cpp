#include "toolkit/design/DesignStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QStyleOption>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Above the 3:1 a focus indicator needs, with room to spare on any palette.
constexpr double MarkContrast = 4.5;
constexpr int MarkWidth = 2;
// Between an option's indicator and a window edge it would otherwise touch.
constexpr int EdgeGap = 3;
const char* const IndicatorLimit = "kelmarIndicatorLimit";

double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

void drawFocusMark(QPainter* painter, const QRect& rect, const QPalette& palette, int width) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(focusMarkColor(palette), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (int ring = 0; ring < width; ++ring) {
        painter->drawRect(rect.adjusted(ring, ring, -1 - ring, -1 - ring));
    }
    painter->restore();
}

// The colour nearest `from` on the way to `towards` that stands out against both `against`
// colours by the contrast a control's edge needs to be seen (WCAG asks 3:1 of the parts of a
// control; a margin keeps rounding and soft edges above it), whatever colours the desktop's
// palette gives.
QColor edgeColor(const QColor& from, const QColor& towards, const QColor& against,
                 const QColor& alsoAgainst) {
    constexpr double EdgeContrast = 4.5;
    const auto standsOut = [&](const QColor& colour) {
        return contrastRatio(colour, against) >= EdgeContrast &&
               contrastRatio(colour, alsoAgainst) >= EdgeContrast;
    };
    const QColor a = from.toRgb();
    const QColor b = towards.toRgb();
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed = QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                                              float(a.greenF() + (b.greenF() - a.greenF()) * t),
                                              float(a.blueF() + (b.blueF() - a.blueF()) * t));
        if (standsOut(mixed)) {
            return mixed;
        }
    }
    return towards;
}

void drawEdge(QPainter* painter, const QRect& rect, const QColor& colour, bool round) {
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(colour, 1));
    if (round) {
        // Smoothed, a one-pixel circle is mostly half-tones that fade into a dark window: the
        // ring is two pixels at the least, and grows with the circle.
        const qreal width = std::max(2.0, rect.height() / 7.0);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(colour, width));
        const qreal inset = width / 2;
        painter->drawEllipse(QRectF(rect).adjusted(inset, inset, -inset, -inset));
    } else {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

bool isOptionPart(QStyle::SubElement element) {
    switch (element) {
    case QStyle::SE_RadioButtonIndicator:
    case QStyle::SE_RadioButtonContents:
    case QStyle::SE_RadioButtonFocusRect:
    case QStyle::SE_RadioButtonClickRect:
    case QStyle::SE_CheckBoxIndicator:
    case QStyle::SE_CheckBoxContents:
    case QStyle::SE_CheckBoxFocusRect:
    case QStyle::SE_CheckBoxClickRect:
        return true;
    default:
        return false;
    }
}

// An option that starts at the left edge of its window is drawn a little way in from it.
bool atWindowEdge(const QWidget* widget) {
    return widget && !widget->isWindow() && widget->mapTo(widget->window(), QPoint(0, 0)).x() == 0;
}

} // namespace

DesignStyle::DesignStyle(const QString& base) : QProxyStyle(base) {}

void DesignStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // The focus is drawn from the moment a window shows, not only once a key was pressed: a
    // keyboard user must see where the first key will go.
    if (widget->isWindow()) {
        widget->installEventFilter(this);
    }
}

void DesignStyle::unpolish(QWidget* widget) {
    widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool DesignStyle::eventFilter(QObject* watched, QEvent* event) {
    // Showing a window forgets that the keyboard was used in it; it is set again each time.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
    }
    return QProxyStyle::eventFilter(watched, event);
}

int DesignStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    const bool indicator = metric == PM_ExclusiveIndicatorWidth ||
                           metric == PM_ExclusiveIndicatorHeight || metric == PM_IndicatorWidth ||
                           metric == PM_IndicatorHeight;
    if (!indicator || !widget) {
        return value;
    }
    // As large as the option's text, where the style's own is smaller: a circle stays easy to
    // see and to hit at a large desktop font.
    const QFontMetrics text = option ? option->fontMetrics : widget->fontMetrics();
    const int scaled = std::max(value, text.height() * 7 / 8);
    const QVariant limit = widget->property(IndicatorLimit);
    return std::min(scaled, limit.isValid() ? limit.toInt() : widget->height());
}

int DesignStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
    // Alt (and F10) take the keyboard into the menu bar on every platform.
    if (hint == SH_MenuBar_AltKeyNavigation) {
        return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect DesignStyle::subElementRect(SubElement element, const QStyleOption* option,
                                  const QWidget* widget) const {
    if (isOptionPart(element) && atWindowEdge(widget)) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton inset = *button;
            inset.rect.setLeft(inset.rect.left() + EdgeGap);
            return QProxyStyle::subElementRect(element, &inset, widget);
        }
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

void DesignStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameFocusRect) {
        if (option->state & State_KeyboardFocusChange) {
            drawFocusMark(painter, option->rect, option->palette, MarkWidth);
        }
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // A box's frame and an option's circle are drawn over in a colour taken from the
    // palette's text, so that they show on any palette, a high-contrast one included, where
    // styles draw them in a shade of the window's colour that may vanish into it.
    const QPalette& palette = option->palette;
    if (element == PE_FrameLineEdit || element == PE_PanelLineEdit) {
        drawEdge(painter, option->rect,
                 edgeColor(palette.color(QPalette::Base), palette.color(QPalette::Text),
                           palette.color(QPalette::Base), palette.color(QPalette::Window)),
                 false);
    }
    if (element == PE_IndicatorRadioButton || element == PE_IndicatorCheckBox) {
        drawEdge(painter, option->rect,
                 edgeColor(palette.color(QPalette::Window), palette.color(QPalette::WindowText),
                           palette.color(QPalette::Window), palette.color(QPalette::Base)),
                 element == PE_IndicatorRadioButton);
    }
    // A button's outline, likewise, against the window around it and its own face.
    if (element == PE_PanelButtonCommand) {
        drawEdge(painter, option->rect,
                 edgeColor(palette.color(QPalette::Button), palette.color(QPalette::ButtonText),
                           palette.color(QPalette::Button), palette.color(QPalette::Window)),
                 false);
    }
    if (element == PE_FrameLineEdit && (option->state & State_HasFocus)) {
        drawFocusMark(painter, option->rect, option->palette, MarkWidth);
    }
}

void DesignStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    // The menu bar's item the keyboard is on, after Alt or F10, looks as it does when its menu
    // is open, and carries the focus mark: Enter chooses it.
    if (element == CE_MenuBarItem && (option->state & State_Selected) &&
        !(option->state & State_Sunken) && widget && widget->hasFocus()) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem marked = *item;
            marked.state |= State_Sunken;
            QProxyStyle::drawControl(element, &marked, painter, widget);
            drawFocusMark(painter, option->rect, option->palette, MarkWidth);
            return;
        }
    }
    if ((element == CE_RadioButton || element == CE_CheckBox) && atWindowEdge(widget)) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton inset = *button;
            inset.rect.setLeft(inset.rect.left() + EdgeGap);
            QProxyStyle::drawControl(element, &inset, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    // Some styles mark a focused button only by a lighter bevel.
    if (element == CE_PushButton && (option->state & State_HasFocus) &&
        (option->state & State_KeyboardFocusChange)) {
        drawFocusMark(painter, subElementRect(SE_PushButtonFocusRect, option, widget),
                      option->palette, MarkWidth);
    }
    // A list's frame, as a text box's, stands out on any palette; and it shows the list's
    // focus, as its caret alone is too faint to find.
    const auto* list = qobject_cast<const QAbstractScrollArea*>(widget);
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == CE_ShapedFrame && list && frame && frame->frameShape != QFrame::NoFrame) {
        const QPalette& palette = option->palette;
        drawEdge(painter, option->rect,
                 edgeColor(palette.color(QPalette::Base), palette.color(QPalette::Text),
                           palette.color(QPalette::Base), palette.color(QPalette::Window)),
                 false);
    }
    if (element == CE_ShapedFrame && list && (option->state & State_HasFocus)) {
        drawFocusMark(painter, option->rect, option->palette,
                      std::clamp(list->frameWidth(), 1, MarkWidth));
    }
}

QStyle* designStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new DesignStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

void installDesignStyle() {
    if (QApplication::style() != designStyle()) {
        QApplication::setStyle(designStyle());
    }
}

void limitIndicator(QWidget* option, int pixels) {
    option->setProperty(IndicatorLimit, pixels);
    if (!qobject_cast<DesignStyle*>(option->style())) {
        option->setStyle(designStyle());
    }
}

QColor focusMarkColor(const QPalette& palette) {
    const QColor window = palette.color(QPalette::Window);
    const QColor button = palette.color(QPalette::Button);
    const auto contrast = [&](const QColor& mark) {
        return std::min(contrastRatio(mark, window), contrastRatio(mark, button));
    };
    // The selection colour, made darker on a light window and lighter on a dark one until it
    // stands out; the text colour if that is not enough.
    const bool darkWindow = luminance(window) < 0.2;
    QColor mark = palette.color(QPalette::Highlight);
    for (int step = 0; step < 30 && contrast(mark) < MarkContrast; ++step) {
        mark = darkWindow ? QColor::fromHslF(mark.hslHueF(), mark.hslSaturationF(),
                                             std::min(1.0, mark.lightnessF() + 0.04))
                          : QColor::fromHslF(mark.hslHueF(), mark.hslSaturationF(),
                                             std::max(0.0, mark.lightnessF() - 0.04));
    }
    return contrast(mark) >= MarkContrast ? mark : palette.color(QPalette::WindowText);
}

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
