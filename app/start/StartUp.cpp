#include "app/start/StartUp.h"

#include "toolkit/accessibility/AccessibilityMends.h"
#include "toolkit/design/DesignStyle.h"

#include <QApplication>
#include <QIcon>

void nameApplication() {
    QCoreApplication::setApplicationName(ProgramTitle);
    QCoreApplication::setApplicationVersion(QStringLiteral(KELMAR_VERSION));
}

void setUpApplication(const QIcon& icon) {
    installAccessibilityMends();
    installDesignStyle();
    nameApplication();
    // Lets Wayland desktops match the windows with the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KELMAR_APP_ID));
    QApplication::setWindowIcon(icon);
}
