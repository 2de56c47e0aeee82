#include "toolkit/accessibility/LineEditAccessibility.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>

namespace {

// Offsets a screen reader may pass instead of a position.
constexpr int AtEnd = -1;
constexpr int AtCursor = -2;

struct Span {
    int start = -1;
    int end = -1;
    bool found() const { return start >= 0; }
};

// The places where `text` may be divided into pieces of `boundaryType`, from 0 to its length.
// Words are divided where a word begins or ends, so that the blanks between two words are
// one piece. A box holds one line, so lines, sentences, paragraphs and the whole text are
// all the whole text.
QList<int> divisionsOf(const QString& text, QAccessible::TextBoundaryType boundaryType) {
    const int length = static_cast<int>(text.size());
    QList<int> divisions{0};
    if (boundaryType == QAccessible::CharBoundary || boundaryType == QAccessible::WordBoundary) {
        const bool words = boundaryType == QAccessible::WordBoundary;
        QTextBoundaryFinder finder(
            words ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Grapheme, text);
        // Every step moves forward, and the finder answers -1 once past the end; counting
        // the steps as well keeps this loop finite whatever the finder does.
        for (int step = 0; step <= length; ++step) {
            const int at = static_cast<int>(finder.toNextBoundary());
            if (at <= divisions.last() || at >= length) {
                break;
            }
            const auto reasons = finder.boundaryReasons();
            if (!words ||
                (reasons & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))) {
                divisions << at;
            }
        }
    }
    if (length > 0) {
        divisions << length;
    }
    return divisions;
}

// The piece of `text` at `offset`: the one that holds the character at `offset`, and at the
// end of the text the last piece, since the caret then stands just behind it. A character
// piece is the exception: there is no character at the end.
Span pieceAt(const QList<int>& divisions, int offset, QAccessible::TextBoundaryType boundaryType) {
    const int length = divisions.last();
    if (offset == length) {
        if (boundaryType == QAccessible::CharBoundary || length == 0) {
            return {length, length};
        }
        return {divisions[divisions.size() - 2], length};
    }
    const auto next = std::upper_bound(divisions.begin(), divisions.end(), offset);
    return {*(next - 1), *next};
}

} // namespace

LineEditAccessibility::LineEditAccessibility(QLineEdit* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

QLineEdit* LineEditAccessibility::box() const {
    return static_cast<QLineEdit*>(widget());
}

QString LineEditAccessibility::readableText() const {
    return box()->echoMode() == QLineEdit::Normal ? box()->text() : box()->displayText();
}

void* LineEditAccessibility::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

QAccessible::State LineEditAccessibility::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = box()->isReadOnly();
    state.editable = !box()->isReadOnly();
    state.passwordEdit = box()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

QString LineEditAccessibility::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) {
        return readableText();
    }
    QString text = QAccessibleWidget::text(kind);
    if (text.isEmpty() && kind == QAccessible::Description) {
        text = box()->placeholderText();
    }
    return text;
}

void LineEditAccessibility::setText(QAccessible::Text kind, const QString& text) {
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
        return;
    }
    if (box()->isReadOnly()) {
        return;
    }
    QString candidate = text;
    int position = 0;
    if (const QValidator* validator = box()->validator();
        validator && validator->validate(candidate, position) != QValidator::Acceptable) {
        return;
    }
    box()->setText(candidate);
}

void LineEditAccessibility::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && box()->hasSelectedText()) {
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
}

int LineEditAccessibility::selectionCount() const {
    return box()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessibility::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessibility::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        box()->deselect();
    }
}

void LineEditAccessibility::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    const int length = characterCount();
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, 0, length);
    box()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessibility::cursorPosition() const {
    return box()->cursorPosition();
}

void LineEditAccessibility::setCursorPosition(int position) {
    box()->setCursorPosition(position);
}

QString LineEditAccessibility::text(int startOffset, int endOffset) const {
    const QString text = readableText();
    const int length = static_cast<int>(text.size());
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, startOffset, length);
    return text.mid(startOffset, endOffset - startOffset);
}

int LineEditAccessibility::resolvedOffset(int offset, int length) const {
    if (offset == AtCursor) {
        return cursorPosition();
    }
    return offset == AtEnd ? length : offset;
}

QString LineEditAccessibility::pieceBy(Side side, int offset,
                                       QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                       int* endOffset) const {
    const QString text = readableText();
    const int length = static_cast<int>(text.size());
    *startOffset = *endOffset = -1;
    offset = resolvedOffset(offset, length);
    if (offset < 0 || offset > length) {
        return QString();
    }
    const QList<int> divisions = divisionsOf(text, boundaryType);
    Span piece = pieceAt(divisions, offset, boundaryType);
    if (side == Side::Before) {
        // The piece that ends where the piece at the offset begins; at the end, a character's
        // piece is empty and the one before it is the last character.
        const int index = static_cast<int>(divisions.indexOf(piece.start));
        if (index <= 0) {
            return QString();
        }
        piece = {divisions[index - 1], piece.start};
    } else if (side == Side::After) {
        const int index = static_cast<int>(divisions.indexOf(piece.end));
        if (piece.end >= length || index < 0 || index + 1 >= divisions.size()) {
            return QString();
        }
        piece = {piece.end, divisions[index + 1]};
    }
    *startOffset = piece.start;
    *endOffset = piece.end;
    return text.mid(piece.start, piece.end - piece.start);
}

QString LineEditAccessibility::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return pieceBy(Side::At, offset, boundaryType, startOffset, endOffset);
}

QString LineEditAccessibility::textBeforeOffset(int offset,
                                                QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const {
    return pieceBy(Side::Before, offset, boundaryType, startOffset, endOffset);
}

QString LineEditAccessibility::textAfterOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const {
    return pieceBy(Side::After, offset, boundaryType, startOffset, endOffset);
}

int LineEditAccessibility::characterCount() const {
    return static_cast<int>(readableText().size());
}

QRect LineEditAccessibility::characterRect(int offset) const {
    const QString text = box()->displayText();
    if (offset < 0 || offset > text.size()) {
        return QRect();
    }
    // The caret's place is known; any other offset lies as far from it as the text between.
    const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(box()->font());
    const int caretAt = box()->cursorPosition();
    const int x = caret.x() + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(caretAt));
    const int width = offset < text.size() ? metrics.horizontalAdvance(text.mid(offset, 1)) : 1;
    const QRect local(x, caret.y(), std::max(width, 1), caret.height());
    return QRect(box()->mapToGlobal(local.topLeft()), local.size());
}

int LineEditAccessibility::offsetAtPoint(const QPoint& point) const {
    const QPoint local = box()->mapFromGlobal(point);
    if (!box()->rect().contains(local)) {
        return -1;
    }
    return box()->cursorPositionAt(local);
}

void LineEditAccessibility::scrollToSubstring(int startIndex, int endIndex) {
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

QString LineEditAccessibility::attributes(int offset, int* startOffset, int* endOffset) const {
    Q_UNUSED(offset);
    // One run of plain text.
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void LineEditAccessibility::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void LineEditAccessibility::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

// As typing does: a read-only box refuses, and the box's validator and length limit hold.
void LineEditAccessibility::replaceText(int startOffset, int endOffset, const QString& text) {
    if (box()->isReadOnly()) {
        return;
    }
    const int length = static_cast<int>(box()->text().size());
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, startOffset, length);
    box()->setSelection(startOffset, endOffset - startOffset);
    if (text.isEmpty()) {
        box()->del();
    } else {
        box()->insert(text);
    }
}
