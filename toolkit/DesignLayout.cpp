#include "DesignLayout.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(fromTwips(left, top, width, height));
}

void setTabChain(const QList<QWidget*>& widgets) {
    for (qsizetype i = 1; i < widgets.size(); ++i) {
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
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
    item->setEnabled(!Divider.match(caption).hasMatch());
    return item;
}

QFont designFont(const QString& family, qreal points) {
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

QFont defaultFont() {
    QFont font = QApplication::font();
    font.setFamily(font.family());
    font.setPointSizeF(font.pointSizeF());
    return font;
}

void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
}
