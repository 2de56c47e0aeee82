#include "Session.h"
#include "app/start/CommandLine.h"
#include "app/start/StartUp.h"
#include "save/SaveImage.h"
#include "toolkit/dialogs/QtDialogs.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace {

const char* const TextOptions[] = {"-h", "--help", "-?", "--help-all", "-v", "--version"};

} // namespace

int main(int argc, char* argv[]) {
    // --help and --version print and end before anything needs a display, so that they work
    // in a terminal without a desktop too.
    const auto printsOnly = [](const char* arg) {
        return std::ranges::any_of(
            TextOptions, [arg](const char* option) { return std::strcmp(arg, option) == 0; });
    };
    if (std::any_of(argv + 1, argv + argc, printsOnly)) {
        QCoreApplication reading(argc, argv);
        nameApplication();
        answerHelpOrVersion(QCoreApplication::arguments());
    }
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
