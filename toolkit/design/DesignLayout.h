#pragma once

#include <QFont>
#include <QList>
#include <QRect>

#include <QString>
#include <QWidget>

#include <utility>

class QAbstractButton;
class QAction;
class QDialog;
class QMainWindow;
class QMenu;

// Windows are laid out in twips, 15 to a pixel at 100% scale; Qt scales for high DPI.
constexpr int TwipsPerPixel = 15;

// The desktop's text size above which the design grows with it: the ordinary text of every
// desktop (Windows 9 points, KDE 10, GNOME 11, macOS 13) leaves the design as drawn.
#ifdef Q_OS_MACOS
constexpr qreal OrdinaryTextPoints = 13;
#else
constexpr qreal OrdinaryTextPoints = 12;
#endif

// How much larger than drawn the design is laid out: where the desktop's text is larger than
// ordinary, the windows, their controls and their captions grow in proportion to it, as they
// do when the desktop scales everything, so that large text is not fitted back down into
// controls of the drawn size. 1 at an ordinary text size.
qreal designScale();

// A length in twips as pixels of the design at its scale.
int twipsToPixels(int twips);

inline QRect fromTwips(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// A place on the designer's grid: left, top, width and height in twips.
struct Twips {
    int left, top, width, height;
};

// Makes a control of the designed kind with its name and place; `args` go to the control's
// constructor ahead of the parent (a caption, say).
template <class Control, class... Args>
Control* designControl(QWidget* parent, const QString& name, Twips place, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    control->setGeometry(fromTwips(place.left, place.top, place.width, place.height));
    return control;
}

// Tab moves through `widgets` in the order given.
void setTabChain(const QList<QWidget*>& widgets);

// The arrow keys move through `options` in the order given, round at either end: Down and
// Right to the next, Up and Left to the one before. The mark goes with the focus.
void setArrowOrder(const QList<QAbstractButton*>& options);

// Enter presses the focused button of `window`, as Space does; a designed default button
// still takes Enter wherever else the focus is.
void pressFocusedButtonOnEnter(QWidget* window);

// A small designed dialog: its name, the designer's face, its title and a fixed size in
// twips, with no minimise or maximise buttons to crowd its title.
void designDialog(QDialog* dialog, const char* name, const QString& title, int widthTwips,
                  int heightTwips);

// Widens a designed dialog, whose controls are all placed, so that the window manager's title
// bar has room for the whole title beside its icon and close box; the controls keep their
// places relative to each other, centred in the wider window. A dialog wide enough is left as
// designed.
void makeRoomForTitle(QDialog* dialog);

// A menu of the window's menu bar. The bar stays in the window on every platform, so that a
// lone item such as "Quit" stays where the user sees it.
QMenu* addDesignMenu(QMainWindow* window, const char* name, const QString& title);
// An item on the menu bar itself, with no menu under it.
QAction* addDesignBarItem(QMainWindow* window, const char* name, const QString& caption);
// An item of `menu`; a row of hyphens is a divider, shown greyed since it does nothing, and
// read as a divider. An item with an access letter ("&Quit") is reached from its window with
// Alt and the letter too, as assistive technology announces it.
QAction* addDesignItem(QMenu* menu, const char* name, const QString& caption);

// The design's faces, with the nearest available one standing in where a face is missing:
// Liberation Sans has Arial's metrics and stands in for MS Sans Serif as well. Whatever the
// face, the windows fit their captions to their controls (CaptionFit.h).
QFont designFont(const QString& family, qreal points);
// The face the designer gave every control of the editor windows: MS Sans Serif, 8 points.
QFont designerFont();
// The toolkit's own font, set explicitly so that a parent's font (a frame's caption font)
// does not pass on to the child.
QFont defaultFont();
