#include "Session.h"
#include "app/start/CommandLine.h"
#include "app/start/StartUp.h"
#include "save/SaveImage.h"
#include "toolkit/dialogs/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QtDialogs dialogs(ProgramTitle);
    SaveImage image;
    Session session(image, dialogs);
    setUpApplication(session.icon());
    session.openAtStart(saveFileFromCommandLine(QApplication::arguments()));
    session.window<FrmStart>();
    if (dialogs.ended()) {
        return 0;
    }
    return QApplication::exec();
}
