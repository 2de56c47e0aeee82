/*
 * Shrinks one shared font until every control's caption fits the room its style leaves it, and
 * enlarges indicators for options too short for them. Each helper dispatches on the control's
 * class with qobject_cast. captionOf gives the text, captionRoom the room and captionSize the
 * text's extent in a font. fitCaptions first hands the options and their lowest height to
 * limitIndicator, then steps each control's font down until captionsFit holds, and finally sets
 * the smallest size found on every control.
 */
#include "toolkit/design/CaptionFit.h"

#include "toolkit/design/DesignStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A font is made smaller in these steps, down to a size no caption needs.
constexpr qreal PointStep = 0.25;
// The loop stops once the size reaches this, so 4 points is used without being measured: from 8
// points, 8, 7.75 … 4.25 are tried and 4 is taken if none fits.
constexpr qreal SmallestPoints = 4;

// Builds the option that the style's rectangle queries read, carrying a push button's default and
// auto-default flags so the rectangles follow those states too.
QStyleOptionButton buttonOption(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->autoDefault()) {
            option.features |= QStyleOptionButton::AutoDefaultButton;
        }
        if (push->isDefault()) {
            option.features |= QStyleOptionButton::DefaultButton;
        }
    }
    return option;
}

// The room spans from the top down to the highest direct child, or the whole height without
// children. It is inset on both sides by the label's left offset: a 200-pixel frame with the label
// at x=8 gives a room 184 wide.
QRect frameCaptionRoom(const QGroupBox* frame) {
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = frame->alignment();
    // Only the left edge of this rectangle is used.
    const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, frame);
    // The caption stands in the frame's top edge, as far from either side, above the first
    // control inside.
    int bottom = frame->height();
    for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        bottom = std::min(bottom, child->y());
    }
    return {label.left(), 0, frame->width() - 2 * label.left(), bottom};
}

// The frame width counts only when the box draws a frame, and the box's own text margins come off
// the style's contents rectangle.
QRect boxTextRoom(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box) -
                           box->textMargins();
    // A line edit keeps two pixels beside its text and one above and below it.
    return contents.adjusted(2, 1, -2, -1);
}

// Only an always-shown vertical scroll bar is subtracted; one shown as needed takes no room here.
QRect listTextRoom(const QPlainTextEdit* list) {
    QRect room = list->contentsRect();
    if (list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
        room.setRight(room.right() - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                                list->verticalScrollBar()));
    }
    // The document margin is rounded up and taken off every side, so a margin of 4 leaves a room 8
    // pixels narrower and 8 lower.
    const int margin = static_cast<int>(std::ceil(list->document()->documentMargin()));
    return room.adjusted(margin, margin, -margin, -margin);
}

// Every caption must fit in both width and height; an empty list counts as fitting.
bool captionsFit(const QWidget* control, const QFont& font, const QStringList& captions) {
    const QRect room = captionRoom(control);
    return std::ranges::all_of(captions, [&](const QString& caption) {
        const QSize size = captionSize(control, font, caption);
        return size.width() <= room.width() && size.height() <= room.height();
    });
}

} // namespace

// QAbstractButton is tested first and covers push buttons, radio buttons and check boxes alike;
// any other control gives an empty string.
QString captionOf(const QWidget* control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
        return frame->title();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        return box->text();
    }
    if (const auto* list = qobject_cast<const QPlainTextEdit*>(control)) {
        return list->toPlainText();
    }
    return QString();
}

QRect captionRoom(const QWidget* control) {
    QStyle* style = control->style();
    if (const auto* option = qobject_cast<const QRadioButton*>(control)) {
        const QStyleOptionButton styleOption = buttonOption(option);
        return style->subElementRect(QStyle::SE_RadioButtonContents, &styleOption, control);
    }
    if (const auto* check = qobject_cast<const QCheckBox*>(control)) {
        const QStyleOptionButton styleOption = buttonOption(check);
        return style->subElementRect(QStyle::SE_CheckBoxContents, &styleOption, control);
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        // Inside the bevel, and clear of it by the style's margin on either side.
        const QStyleOptionButton styleOption = buttonOption(button);
        // Half the style's button margin is taken off each side of the contents rectangle.
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &styleOption, control) / 2;
        return style->subElementRect(QStyle::SE_PushButtonContents, &styleOption, control)
            .adjusted(margin, 0, -margin, 0);
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
        return frameCaptionRoom(frame);
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        return boxTextRoom(box);
    }
    if (const auto* list = qobject_cast<const QPlainTextEdit*>(control)) {
        return listTextRoom(list);
    }
    return control->contentsRect();
}

QSize captionSize(const QWidget* control, const QFont& font, const QString& caption) {
    const QFontMetrics metrics(font, control);
    if (qobject_cast<const QPlainTextEdit*>(control)) {
        // The list scrolls down, not across: its widest line must fit, and one line's height.
        int width = 0;
        // Each line is trimmed before it is measured, so leading and trailing spaces take no
        // width.
        for (const QString& line : caption.split(QLatin1Char('\n'))) {
            width = std::max(width, metrics.horizontalAdvance(line.trimmed()));
        }
        return {width, metrics.height()};
    }
    if (qobject_cast<const QLineEdit*>(control)) {
        return {metrics.horizontalAdvance(caption), metrics.height()};
    }
    const auto* label = qobject_cast<const QLabel*>(control);
    // A label without a buddy is measured with '&' as an ordinary character; every other control
    // is measured with '&' treated as an access-letter mark.
    const int flags = label && !label->buddy() ? 0 : Qt::TextShowMnemonic;
    return metrics.size(flags, caption);
}

bool indicatorFits(const QWidget* control) {
    // Only radio buttons and check boxes are checked; every other control passes.
    QStyle::SubElement indicator = QStyle::SE_RadioButtonIndicator;
    if (qobject_cast<const QCheckBox*>(control)) {
        indicator = QStyle::SE_CheckBoxIndicator;
    } else if (!qobject_cast<const QRadioButton*>(control)) {
        return true;
    }
    const QStyleOptionButton option = buttonOption(static_cast<const QAbstractButton*>(control));
    return control->rect().contains(control->style()->subElementRect(indicator, &option, control));
}

void fitCaptions(const QList<Captioned>& controls) {
    // Options lower than the style's indicator get one as high as the lowest of them, all of
    // the same size.
    int indicatorLimit = std::numeric_limits<int>::max();
    int indicatorHeight = 0;
    QList<QWidget*> options;
    for (const Captioned& captioned : controls) {
        QWidget* control = captioned.control;
        const QStyle::PixelMetric metric =
            qobject_cast<QRadioButton*>(control) ? QStyle::PM_ExclusiveIndicatorHeight
            : qobject_cast<QCheckBox*>(control)  ? QStyle::PM_IndicatorHeight
                                                 : QStyle::PM_CustomBase;
        // PM_CustomBase marks a control that is not an option.
        if (metric != QStyle::PM_CustomBase) {
            options << control;
            indicatorLimit = std::min(indicatorLimit, control->height());
            indicatorHeight =
                std::max(indicatorHeight, control->style()->pixelMetric(metric, nullptr, nullptr));
        }
    }
    // When the lowest option is lower than the tallest indicator metric, every option gets the
    // limit, including the taller ones.
    if (indicatorLimit < indicatorHeight) {
        for (QWidget* option : options) {
            limitIndicator(option, indicatorLimit);
        }
    }

    // With an empty list neither loop body runs and no font changes.
    qreal points = std::numeric_limits<qreal>::max();
    for (const Captioned& captioned : controls) {
        QWidget* control = captioned.control;
        // The present caption is measured along with those the control may show later.
        const QStringList captions = QStringList(captioned.captions) << captionOf(control);
        QFont font = control->font();
        qreal size = font.pointSizeF();
        // The search starts from the control's own size, so a font that already fits is never
        // enlarged.
        for (; size > SmallestPoints; size -= PointStep) {
            font.setPointSizeF(size);
            if (captionsFit(control, font, captions)) {
                break;
            }
        }
        // The smallest size any control needed becomes the size for all of them.
        points = std::min(points, size);
    }
    for (const Captioned& captioned : controls) {
        QFont font = captioned.control->font();
        // Only the size changes; each control keeps its own family and style.
        font.setPointSizeF(points);
        captioned.control->setFont(font);
    }
}
