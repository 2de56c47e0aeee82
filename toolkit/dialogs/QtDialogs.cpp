#include "toolkit/dialogs/QtDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QUrl>

#include <algorithm>

namespace {

// Room for the icon and the buttons a window manager puts beside a title.
constexpr int TitleBarControls = 120;

// A dialog taller or wider than the screen it opens on, as a file dialog is on a small screen at
// a large scale, is made to fit it with its frame: what the window manager put around `parent`,
// or a title bar's height and a border where no window is shown yet.
void fitOnScreen(QDialog& dialog, const QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QSize frame = parent && parent->isVisible()
                            ? parent->frameGeometry().size() - parent->geometry().size()
                            : QSize(8, dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
    const QSize room = screen->availableGeometry().size() - frame;
    dialog.ensurePolished();
    const QSize wanted = dialog.sizeHint();
    if (wanted.width() > room.width() || wanted.height() > room.height()) {
        dialog.resize(wanted.boundedTo(room).expandedTo(dialog.minimumSizeHint()));
    }
}

QMessageBox::Icon toQt(Dialogs::Icon icon) {
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Critical:
        return QMessageBox::Critical;
    case Dialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString iconName(Dialogs::Icon icon) {
    switch (icon) {
    case Dialogs::Icon::Information:
        return QStringLiteral("Information");
    case Dialogs::Icon::Warning:
        return QStringLiteral("Warning");
    case Dialogs::Icon::Critical:
        return QStringLiteral("Error");
    case Dialogs::Icon::None:
        break;
    }
    return QString();
}

// "Description|*.ext" pairs become Qt's "Description (*.ext *.EXT)": save files come from
// emulators on every platform, and a case-sensitive file system must still list KELMAR.SRM.
QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            patterns << pattern.toLower() << pattern.toUpper();
        }
        patterns.removeDuplicates();
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return result;
}

const char* const OwnDialog = "kelmarDialog";

// The window the user last pressed a key or a mouse button in, Qt's own dialogs and menus
// aside: the window a message answers. The active window is not that window when a dialog
// has just closed (the window manager may activate another) or the user acted in a window
// that shows without taking the keyboard.
class LastUsedWindow : public QObject {
public:
    static QWidget* window() {
        static auto* watcher = [] {
            auto* created = new LastUsedWindow;
            created->setParent(qApp);
            qApp->installEventFilter(created);
            return created;
        }();
        QWidget* used = watcher->m_window;
        if (used && used->isVisible()) {
            return used;
        }
        return QApplication::activeWindow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool userInput = event->spontaneous() && (event->type() == QEvent::MouseButtonPress ||
                                                        event->type() == QEvent::KeyPress);
        if (userInput && watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            const Qt::WindowType type = window->windowType();
            if ((type == Qt::Window || type == Qt::Dialog) &&
                !window->property(OwnDialog).toBool()) {
                m_window = window;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_window;
};

// A dialog's title bar is as wide as the dialog: wide enough for its title, so that the
// window manager does not cut it short.
int widthForTitle(const QWidget* dialog, const QString& title) {
    QFont titleFont = dialog->font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(title) + TitleBarControls;
}

// A message box over the window it answers, as wide as its title, read well by a screen reader.
void prepareBox(QMessageBox& box, const QString& title, Dialogs::Icon icon) {
    box.setProperty(OwnDialog, true);
    // A short text would make the box too narrow for its title, which the window manager
    // then cuts off; QMessageBox ignores a minimum width, but not a spacer.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(widthForTitle(&box, title), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    // The icon says what it is, and only the focused button reports the focus: the row of
    // buttons forwards the focus to it, and would be read as a focused, unnamed group.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) {
            label->setAccessibleName(iconName(icon));
        }
    }
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
        buttons->setFocusProxy(nullptr);
    }
}

bool inHiddenFolder(const QString& path) {
    const QStringList parts = QDir::fromNativeSeparators(path).split(QLatin1Char('/'));
    return std::any_of(parts.begin(), parts.end(), [](const QString& part) {
        return part.startsWith(QLatin1Char('.')) && part != QLatin1String(".") &&
               part != QLatin1String("..");
    });
}

} // namespace

void QtDialogs::message(const QString& text, const QString& title, Icon icon) {
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, LastUsedWindow::window());
    prepareBox(box, title, icon);
    box.exec();
}

bool QtDialogs::question(const QString& text, const QString& title, Icon icon) {
    QMessageBox box(toQt(icon), title, text, QMessageBox::Yes | QMessageBox::No,
                    LastUsedWindow::window());
    prepareBox(box, title, icon);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title) {
    QInputDialog dialog(LastUsedWindow::window());
    dialog.setProperty(OwnDialog, true);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString());
    // The dialog takes its width from its box.
    if (auto* box = dialog.findChild<QLineEdit*>()) {
        box->setMinimumWidth(widthForTitle(&dialog, title));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

QString QtDialogs::openFile(const QString& filter, const QString& startFolder,
                            const QStringList& sideBar) {
    QFileDialog dialog(LastUsedWindow::window());
    // Never the folder the program was started in: on Windows, started from the Start menu,
    // that is the program's own.
    dialog.setDirectory(startFolder.isEmpty() ? QDir::homePath() : startFolder);
    if (!sideBar.isEmpty()) {
        QList<QUrl> places = dialog.sidebarUrls();
        for (const QString& folder : sideBar) {
            places << QUrl::fromLocalFile(folder);
        }
        dialog.setSidebarUrls(places);
    }
    // Saves often lie in hidden folders (~/.var, ~/.config): the way to them and their
    // neighbours must show.
    const QStringList shown = QStringList{startFolder} + sideBar;
    if (std::any_of(shown.begin(), shown.end(), inHiddenFolder)) {
        dialog.setFilter(dialog.filter() | QDir::Hidden);
    }
    dialog.setProperty(OwnDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Shows the descriptions as given and keeps the added upper-case patterns out of sight.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(qtNameFilters(filter));
    fitOnScreen(dialog, dialog.parentWidget());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

void QtDialogs::processEvents() {
    QCoreApplication::processEvents();
}

void QtDialogs::endProgram() {
    m_ended = true;
    QCoreApplication::exit(0);
}
