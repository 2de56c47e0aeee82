#include "app/start/StartUp.h"

#include "toolkit/accessibility/AccessibilityMends.h"
#include "toolkit/design/DesignStyle.h"

#include <QApplication>
#include <QIcon>

void setUpApplication(const QIcon& icon) {
    installAccessibilityMends();
    installDesignStyle();
    QApplication::setApplicationName(ProgramTitle);
    QApplication::setApplicationVersion(QStringLiteral(KELMAR_VERSION));
    // Lets Wayland desktops match the windows with the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KELMAR_APP_ID));
    QApplication::setWindowIcon(icon);
}
