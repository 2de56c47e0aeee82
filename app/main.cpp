/*
 * Names the application, sets its icon and fonts, then starts a Session over one SaveImage and Qt
 * dialogs.
 */
#include "Session.h"
#include "save/SaveImage.h"
#include "toolkit/DesignLayout.h"
#include "toolkit/QtDialogs.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmar Saveram Editor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kelmar.png")));
    installFontSubstitutes();

    QtDialogs dialogs;
    SaveImage image;
    Session session(image, dialogs);
    session.start();
    // A start that already ended the program skips the event loop.
    if (dialogs.ended()) {
        return 0;
    }
    return QApplication::exec();
}
