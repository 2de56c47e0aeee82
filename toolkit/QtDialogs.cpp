#include "QtDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace {

// Room for the icon and the buttons a window manager puts beside a title.
constexpr int TitleBarControls = 120;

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

} // namespace

void QtDialogs::message(const QString& text, const QString& title, Icon icon) {
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    // A short text would make the box too narrow for its title, which the window manager
    // then cuts off; QMessageBox ignores a minimum width, but not a spacer.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont titleFont = box.font();
        titleFont.setBold(true);
        const int width = QFontMetrics(titleFont).horizontalAdvance(title) + TitleBarControls;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    // The icon says what it is, and only the OK button reports the focus: the row of buttons
    // forwards the focus to it, and would be read as a focused, unnamed group.
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) {
            label->setAccessibleName(iconName(icon));
        }
    }
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
        buttons->setFocusProxy(nullptr);
    }
    box.exec();
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title) {
    bool accepted = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                               QLineEdit::Normal, QString(), &accepted);
    if (!accepted) {
        return std::nullopt;
    }
    return text;
}

QString QtDialogs::openFile(const QString& filter) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Shows the descriptions as given and keeps the added upper-case patterns out of sight.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(qtNameFilters(filter));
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
