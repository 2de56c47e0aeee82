#include "toolkit/design/DesignLayout.h"

#include "toolkit/accessibility/AccessibilityMends.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>

#include <algorithm>
#include <cmath>

namespace {

class ArrowOrder : public QObject {
public:
    explicit ArrowOrder(const QList<QAbstractButton*>& options)
        : QObject(options.first()), m_options(options) {
        for (QAbstractButton* option : options) {
            option->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const qsizetype at = m_options.indexOf(static_cast<QAbstractButton*>(watched));
        const int step = stepOf(key->key());
        if (at < 0 || step == 0 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        QAbstractButton* current = m_options[at];
        const qsizetype count = m_options.size();
        qsizetype next = at;
        do {
            next = (next + step + count) % count;
        } while (next != at && !m_options[next]->isEnabled());
        QAbstractButton* option = m_options[next];
        // As in any group of options, the mark goes with the focus, also from a group with
        // nothing marked yet.
        if (option != current) {
            option->click();
        }
        option->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    static int stepOf(int key) {
        switch (key) {
        case Qt::Key_Down:
        case Qt::Key_Right:
            return 1;
        case Qt::Key_Up:
        case Qt::Key_Left:
            return -1;
        default:
            return 0;
        }
    }

    QList<QAbstractButton*> m_options;
};

} // namespace

void setTabChain(const QList<QWidget*>& widgets) {
    for (qsizetype i = 1; i < widgets.size(); ++i) {
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
    }
}

void setArrowOrder(const QList<QAbstractButton*>& options) {
    if (!options.isEmpty()) {
        new ArrowOrder(options);
    }
}

void pressFocusedButtonOnEnter(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        button->setAutoDefault(true);
    }
}

QMenu* addDesignMenu(QMainWindow* window, const char* name, const QString& title) {
    window->menuBar()->setNativeMenuBar(false);
    QMenu* menu = window->menuBar()->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* addDesignBarItem(QMainWindow* window, const char* name, const QString& caption) {
    window->menuBar()->setNativeMenuBar(false);
    QAction* item = window->menuBar()->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

QAction* addDesignItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    static const QRegularExpression Divider(QStringLiteral("^-+$"));
    if (Divider.match(caption).hasMatch()) {
        markAsDivider(item);
        return item;
    }
    // Assistive technology announces an item's access letter as Alt and the letter, so that
    // is what the window takes too, besides the letter alone in the open menu.
    const QKeySequence letter = QKeySequence::mnemonic(caption);
    QWidget* window = menu->parentWidget() ? menu->parentWidget()->window() : nullptr;
    if (!letter.isEmpty() && window) {
        auto* shortcut = new QShortcut(letter, window);
        QObject::connect(shortcut, &QShortcut::activated, item, [item] {
            if (item->isEnabled()) {
                item->trigger();
            }
        });
    }
    return item;
}

namespace {

// The design's faces, each with the nearest faces in the order they are tried.
struct DesignFace {
    QString face;
    QStringList substitutes;
};

const DesignFace DesignFaces[] = {
    {QStringLiteral("MS Sans Serif"),
     {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")}},
    {QStringLiteral("Arial"),
     {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Helvetica"),
      QStringLiteral("DejaVu Sans")}},
};

// Put in place once, by the first window that asks for a design face.
void installFontSubstitutes() {
    for (const DesignFace& design : DesignFaces) {
        QFont::insertSubstitutions(design.face, design.substitutes);
    }
}

// The first of `family` and its substitutes that is installed, as Qt would find it, or
// `family` itself when none is. Naming the face found spares Qt from asking fontconfig,
// for every font made, for the whole list of faces that could stand in for a missing one;
// that took as long as drawing the main window.
QString installedFace(const QString& family) {
    QStringList faces{family};
    for (const DesignFace& design : DesignFaces) {
        if (design.face.compare(family, Qt::CaseInsensitive) == 0) {
            faces << design.substitutes;
        }
    }
    const auto installed = std::ranges::find_if(
        faces, [](const QString& face) { return !QFontDatabase::styles(face).isEmpty(); });
    return installed != faces.cend() ? *installed : family;
}

} // namespace

void designDialog(QDialog* dialog, const char* name, const QString& title, int widthTwips,
                  int heightTwips) {
    dialog->setObjectName(QLatin1String(name));
    dialog->setFont(designerFont());
    dialog->setWindowTitle(title);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setFixedSize(fromTwips(0, 0, widthTwips, heightTwips).size());
}

void makeRoomForTitle(QDialog* dialog) {
    // Title bars draw the title in a bold face near the desktop's text size; the icon, the
    // close box and the bar's margins take about five lines' height beside it.
    QFont titleFace = QApplication::font();
    titleFace.setBold(true);
    const QFontMetrics metrics(titleFace);
    const int needed =
        metrics.horizontalAdvance(dialog->windowTitle()) + std::max(80, 5 * metrics.height());
    const int designed = dialog->width();
    if (needed <= designed) {
        return;
    }
    const int shift = (needed - designed) / 2;
    for (QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow()) {
            control->move(control->pos() + QPoint(shift, 0));
        }
    }
    dialog->setFixedWidth(needed);
}

qreal designScale() {
    const qreal desktop = QApplication::font().pointSizeF();
    return desktop > OrdinaryTextPoints ? desktop / OrdinaryTextPoints : 1.0;
}

int twipsToPixels(int twips) {
    const qreal scale = designScale();
    if (scale == 1.0) {
        return twips / TwipsPerPixel;
    }
    return int(std::floor(twips * scale / TwipsPerPixel));
}

QFont designFont(const QString& family, qreal points) {
    static const bool substituted = (installFontSubstitutes(), true);
    Q_UNUSED(substituted);
    QFont font(installedFace(family));
    font.setPointSizeF(points * designScale());
    return font;
}

QFont defaultFont() {
    QFont font = QApplication::font();
    font.setFamily(font.family());
    font.setPointSizeF(font.pointSizeF());
    return font;
}

QFont designerFont() {
    return designFont(QStringLiteral("MS Sans Serif"), 8);
}
