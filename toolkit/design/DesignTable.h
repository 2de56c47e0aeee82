#pragma once

#include "toolkit/design/DesignLayout.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <span>
#include <stdexcept>
#include <string_view>

// What a row of a window's design makes.
enum class ControlKind {
    Button,   // a command button
    Option,   // an option button
    Frame,    // a frame holding other controls
    Label,    // a caption of its own, or the name of the box it is the buddy of
    TextBox,  // a single-line text box
    TextList, // a multi-line, read-only text with a vertical scroll bar
};

// The face a control is drawn in.
struct Face {
    enum class Kind {
        Window,  // the window's own face, or the face of the frame it lies in
        Toolkit, // the toolkit's own, not the frame's
        Design,  // a face of the design, at a size in points
    };
    Kind kind = Kind::Window;
    const char* family = nullptr;
    double points = 0;
};
constexpr Face ToolkitFace{Face::Kind::Toolkit};
constexpr Face designFace(const char* family, double points) {
    return {Face::Kind::Design, family, points};
}

// Design tab indexes of controls that take no focus (labels, frames) are kept; they are left
// out of the tab chain.
constexpr int NoTab = -1;

// One control of a designed window: everything the window needs to place, describe and fit it.
struct ControlDesign {
    const char* name; // the objectName; an indexed control with its index
    ControlKind kind;
    const char* caption = nullptr; // a box's first text; nothing: none
    Twips place = {};              // in its frame, or in the window's client area
    const char* frame = nullptr;   // the name of the frame it lies in
    Face face = {};
    int tab = NoTab; // the design's tab index
    bool enabled = true;
    // Controls of one fitting share one font (CaptionFit.h); fittings run in their order.
    int fitting = 0;
    const char* accessibleName = nullptr; // where the caption does not name it
    const char* description = nullptr;    // for assistive technology
    const char* buddyOf = nullptr;        // a label: the box it names
};

// The row of `design` named `name`.
constexpr const ControlDesign& designOf(std::span<const ControlDesign> design,
                                        std::string_view name) {
    for (const ControlDesign& row : design) {
        if (name == row.name) {
            return row;
        }
    }
    throw std::invalid_argument("no such control in the design");
}

// The controls a window made from its design, in the order of its rows.
class DesignedControls {
public:
    // Makes, places and describes each control of `design` on `client`, and sets the tab
    // chain in the design's tab order.
    DesignedControls(QWidget* client, std::span<const ControlDesign> design);

    // The control named `name`; the program stops, naming it, if the design has none.
    QWidget* widget(const char* name) const;
    template <class Control> Control* find(const char* name) const {
        return static_cast<Control*>(checked(widget(name), Control::staticMetaObject));
    }
    // The controls of `kind` named `name` and an index, in the order of their indexes.
    template <class Control> QList<Control*> indexed(const char* name) const {
        QList<Control*> controls;
        for (QWidget* control : indexedWidgets(name)) {
            controls << static_cast<Control*>(checked(control, Control::staticMetaObject));
        }
        return controls;
    }

    // Every control of that kind, in the order of the rows.
    template <class Control> QList<Control*> every() const {
        QList<Control*> controls;
        for (QWidget* control : m_controls) {
            if (auto* ofKind = qobject_cast<Control*>(control)) {
                controls << ofKind;
            }
        }
        return controls;
    }

    // Fits the captions, fitting by fitting; `mayShow` names what a control may show later
    // besides its present caption (a party button's hero names, say).
    void fitCaptions(const std::function<QStringList(const QWidget*)>& mayShow = {}) const;

private:
    QList<QWidget*> indexedWidgets(const char* name) const;
    static QWidget* checked(QWidget* control, const QMetaObject& kind);

    std::span<const ControlDesign> m_design;
    QList<QWidget*> m_controls;
};

// A window's client area in twips.
struct ClientArea {
    int width, height;
};
