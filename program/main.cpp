#include "Session.h"
#include "save/SaveImage.h"
#include "toolkit/DesignLayout.h"
#include "toolkit/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmar Saveram Editor"));
    // Lets Wayland desktops match the windows with the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KELMAR_APP_ID));
    installFontSubstitutes();

    QtDialogs dialogs;
    SaveImage image;
    Session session(image, dialogs);
    QApplication::setWindowIcon(session.icon());
    session.start();
    if (dialogs.ended()) {
        return 0;
    }
    return QApplication::exec();
}
