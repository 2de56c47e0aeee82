#include "toolkit/accessibility/AccessibilityMends.h"

#include "toolkit/accessibility/LineEditAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

const char* const DividerProperty = "kelmarDivider";

// A menu's divider: a separator to assistive technology, with no name and no action.
class DividerAccessibility : public QAccessibleInterface {
public:
    explicit DividerAccessibility(QAction* action) : m_action(action) {}

    bool isValid() const override { return m_action && menu(); }
    QObject* object() const override { return m_action; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QMenu* shown = menu();
        if (!shown) {
            return QRect();
        }
        const QRect place = shown->actionGeometry(m_action);
        return QRect(shown->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::Separator; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.disabled = true;
        state.invisible = !menu() || !menu()->isVisible();
        return state;
    }

private:
    QMenu* menu() const {
        if (!m_action) {
            return nullptr;
        }
        for (QObject* holder : m_action->associatedObjects()) {
            if (auto* found = qobject_cast<QMenu*>(holder)) {
                return found;
            }
        }
        return nullptr;
    }

    QPointer<QAction> m_action;
};

// A text box that takes the keyboard reports its caret and its selection (Tab selects the
// whole text) before Qt reports its focus; a screen reader that hears of the caret in a box
// it does not know to be focused moves on without a word. So the focus is told first, and
// Qt's own report that follows is held back: on the accessibility bus it reads as the box
// losing the focus and taking it again, and a screen reader that keeps only the newest of
// such reports (Orca 43) then drops the first one and still says nothing.
class FocusBeforeCaret : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->isVisible()) {
                stopWaiting();
                QAccessibleEvent focus(box, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
                s_told = box;
                s_before = QAccessible::installUpdateHandler(&holdBackRepeat);
                s_waiting = true;
                // Qt tells the focus while this change of focus is handled, if at all.
                QTimer::singleShot(0, &stopWaiting);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Every report made while Qt's own report of the focus is awaited: passed on as it would
    // have gone, but that one.
    static void holdBackRepeat(QAccessibleEvent* event) {
        if (event->type() == QAccessible::Focus) {
            const bool repeat = event->object() == s_told;
            stopWaiting();
            if (!repeat) {
                QAccessible::updateAccessibility(event);
            }
            return;
        }
        QAccessible::installUpdateHandler(s_before);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(&holdBackRepeat);
    }

    static void stopWaiting() {
        if (s_waiting) {
            s_waiting = false;
            s_told = nullptr;
            QAccessible::installUpdateHandler(s_before);
        }
    }

    static inline QPointer<QLineEdit> s_told;
    // What handled the reports before (nothing: Qt's way to the platform).
    static inline QAccessible::UpdateHandler s_before = nullptr;
    static inline bool s_waiting = false;
};

// A message box offers its message as its own text, read with the box as it opens. A screen
// reader that reads an alert by its labels skips those of one or two words (Orca 48: "Value
// Set!", "Not found."), and the user hears only the title and OK.
class MessageBoxAccessibility : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MessageBoxAccessibility(QMessageBox* box)
        : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override { return QAccessibleWidget::text(kind); }
    QString text(int startOffset, int endOffset) const override {
        const auto [start, end] = clamped(startOffset, endOffset);
        return message().mid(start, end - start);
    }
    int characterCount() const override { return int(message().size()); }

    // The message is read whole: it has no caret, no selection and no smaller pieces.
    QString textAtOffset(int, QAccessible::TextBoundaryType, int* startOffset,
                         int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return message();
    }
    QString textBeforeOffset(int, QAccessible::TextBoundaryType, int* startOffset,
                             int* endOffset) const override {
        *startOffset = *endOffset = -1;
        return QString();
    }
    QString textAfterOffset(int, QAccessible::TextBoundaryType, int* startOffset,
                            int* endOffset) const override {
        *startOffset = *endOffset = -1;
        return QString();
    }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QString message() const { return static_cast<const QMessageBox*>(object())->text(); }
    // Offsets as a screen reader may give them (-1: the end), within the message.
    std::pair<int, int> clamped(int start, int end) const {
        const int length = characterCount();
        end = (end < 0 || end > length) ? length : end;
        return {std::clamp(start, 0, end), end};
    }
};

QAccessibleInterface* mendedInterface(const QString&, QObject* object) {
    if (auto* box = qobject_cast<QLineEdit*>(object)) {
        return new LineEditAccessibility(box);
    }
    if (auto* box = qobject_cast<QMessageBox*>(object)) {
        return new MessageBoxAccessibility(box);
    }
    if (auto* action = qobject_cast<QAction*>(object);
        action && action->property(DividerProperty).toBool()) {
        return new DividerAccessibility(action);
    }
    return nullptr;
}

} // namespace

void installAccessibilityMends() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // Factories installed later are asked first, so this one comes before Qt's own.
    QAccessible::installFactory(mendedInterface);
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(new FocusBeforeCaret(application));
    }
}

void markAsDivider(QAction* action) {
    action->setProperty(DividerProperty, true);
    action->setEnabled(false);
}
