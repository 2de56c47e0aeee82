#pragma once

#include <QAccessibleWidget>

class QLineEdit;

// What assistive technology reads and edits of a one-line text box. Qt 6.4's own version
// never returns when a screen reader asks for the word at the end of the text (Orca does so
// on Ctrl+Right), which freezes the whole program; this one answers characters, words, lines
// and the whole text at every offset, both ends and the empty box included, on every Qt.
class LineEditAccessibility : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessibility(QLineEdit* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* box() const;
    // The text as a screen reader may read it: nothing of a password.
    QString readableText() const;
    // An offset as the interface gives it (-1 the end, -2 the caret) as a position in a text
    // of `length` characters.
    int resolvedOffset(int offset, int length) const;
    // The piece of `boundaryType` at `offset`, or the one just before or after it; its ends go
    // into the two offsets, which are -1 when there is no such piece.
    enum class Side { Before, At, After };
    QString pieceBy(Side side, int offset, QAccessible::TextBoundaryType boundaryType,
                    int* startOffset, int* endOffset) const;
};
