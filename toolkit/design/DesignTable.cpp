/*
 * Builds a window's controls from a table of design rows and keeps them in row order, so that each
 * control's row can be found again by its position for lookups by name, by indexed name or by
 * kind, and for caption fitting. The constructor works in two passes. The first pass makes and
 * places every control, and the second sets descriptions, label buddies and the tab chain, so a
 * buddy may name any row. Caption fitting groups the controls by their rows' fitting numbers and
 * runs the groups in ascending order.
 */
#include "toolkit/design/DesignTable.h"

#include "toolkit/design/CaptionFit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <map>

namespace {

// Names and captions are read as Latin-1.
QWidget* make(QWidget* parent, const ControlDesign& design) {
    const QString name = QLatin1String(design.name);
    const QString caption = QLatin1String(design.caption);
    switch (design.kind) {
    case ControlKind::Button:
        return designControl<QPushButton>(parent, name, design.place, caption);
    case ControlKind::Option:
        return designControl<QRadioButton>(parent, name, design.place, caption);
    case ControlKind::Frame:
        return designControl<QGroupBox>(parent, name, design.place, caption);
    case ControlKind::Label:
        return designControl<QLabel>(parent, name, design.place, caption);
    case ControlKind::TextBox:
        return designControl<QLineEdit>(parent, name, design.place, caption);
    case ControlKind::TextList: {
        auto* list = designControl<QPlainTextEdit>(parent, name, design.place, caption);
        list->setReadOnly(true);
        // Read only, yet with a caret that the arrows move line by line, so that a screen
        // reader reads each entry in turn.
        list->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        // Tab moves the focus on instead of staying in the list, so the list sits in the tab chain
        // like any other box.
        list->setTabChangesFocus(true);
        list->setLineWrapMode(QPlainTextEdit::NoWrap);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return list;
    }
    }
    return nullptr;
}

// Window sets no font, so the control inherits one from its parent, whether that is a frame or the
// client area.
void setFace(QWidget* control, const Face& face) {
    switch (face.kind) {
    case Face::Kind::Window:
        return;
    case Face::Kind::Toolkit:
        control->setFont(defaultFont());
        return;
    case Face::Kind::Design:
        control->setFont(designFont(QLatin1String(face.family), face.points));
        return;
    }
}

// Labels and frames keep their design tab index but are left out of the chain.
bool takesFocus(ControlKind kind) {
    return kind != ControlKind::Label && kind != ControlKind::Frame;
}

} // namespace

DesignedControls::DesignedControls(QWidget* client, std::span<const ControlDesign> design)
    : m_design(design) {
    for (const ControlDesign& row : design) {
        // A frame's row must come before the rows inside it. Otherwise widget() does not find the
        // frame yet and stops the program.
        QWidget* parent = row.frame ? widget(row.frame) : client;
        QWidget* control = make(parent, row);
        setFace(control, row.face);
        control->setEnabled(row.enabled);
        m_controls << control;
    }
    // Keyed by tab index, so the chain runs in ascending tab order whatever the row order. If two
    // rows share an index, the later row's control replaces the earlier one.
    std::map<int, QWidget*> tabOrder;
    for (qsizetype i = 0; i < m_controls.size(); ++i) {
        const ControlDesign& row = design[static_cast<std::size_t>(i)];
        QWidget* control = m_controls[i];
        if (row.accessibleName) {
            control->setAccessibleName(QLatin1String(row.accessibleName));
        }
        if (row.description) {
            control->setAccessibleDescription(QLatin1String(row.description));
        }
        if (row.buddyOf) {
            // A row with a buddy must make a QLabel, or checked() stops the program. The box it
            // names may come from any row, since every control exists by now.
            static_cast<QLabel*>(checked(control, QLabel::staticMetaObject))
                ->setBuddy(widget(row.buddyOf));
        }
        if (row.tab != NoTab && takesFocus(row.kind)) {
            tabOrder[row.tab] = control;
        }
    }
    QList<QWidget*> tabChain;
    for (const auto& [tab, control] : tabOrder) {
        tabChain << control;
    }
    setTabChain(tabChain);
}

QWidget* DesignedControls::widget(const char* name) const {
    const QLatin1String wanted(name);
    for (QWidget* control : m_controls) {
        if (control->objectName() == wanted) {
            return control;
        }
    }
    // qFatal ends the program, so this return is never reached.
    qFatal("The design has no control %s", name);
    return nullptr;
}

QList<QWidget*> DesignedControls::indexedWidgets(const char* name) const {
    QList<QWidget*> controls;
    // Looks up name(0), name(1) and so on, and stops at the first index that is missing. With
    // Box(0), Box(1) and Box(3), only the first two are returned.
    for (int index = 0;; ++index) {
        const QString indexed = QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
        const auto found = std::find_if(m_controls.begin(), m_controls.end(),
                                        [&](QWidget* c) { return c->objectName() == indexed; });
        if (found == m_controls.end()) {
            return controls;
        }
        controls << *found;
    }
}

QWidget* DesignedControls::checked(QWidget* control, const QMetaObject& kind) {
    // QMetaObject::cast gives null unless the control is of that class or derives from it.
    if (!kind.cast(control)) {
        qFatal("The control %s is no %s", qPrintable(control->objectName()), kind.className());
    }
    return control;
}

void DesignedControls::fitCaptions(
    const std::function<QStringList(const QWidget*)>& mayShow) const {
    // Rows that set no fitting share fitting 0, and the map runs the fittings in ascending number.
    std::map<int, QList<Captioned>> fittings;
    for (qsizetype i = 0; i < m_controls.size(); ++i) {
        const ControlDesign& row = m_design[static_cast<std::size_t>(i)];
        QWidget* control = m_controls[i];
        // Without mayShow, each control is fitted to its present caption alone.
        fittings[row.fitting] << Captioned{control, mayShow ? mayShow(control) : QStringList()};
    }
    for (const auto& [fitting, controls] : fittings) {
        ::fitCaptions(controls);
    }
}
