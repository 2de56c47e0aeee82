#include "DesignedWindow.h"

#include "DesignLayout.h"

#include <QCloseEvent>
#include <QLayout>

DesignedWindow::DesignedWindow(const QString& name, const QString& title, int clientWidthTwips,
                               int clientHeightTwips, std::optional<QFont> font)
    : m_client(new QWidget(this)) {
    setObjectName(name);
    if (font) {
        setFont(*font);
    }
    setWindowTitle(title);
    m_client->setFixedSize(fromTwips(0, 0, clientWidthTwips, clientHeightTwips).size());
    setCentralWidget(m_client);
    // The menu bar comes on top of the client area; the window is never resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void DesignedWindow::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QMainWindow::closeEvent(event);
}
