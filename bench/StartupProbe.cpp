// The editor's start-up as main.cpp does it, with the file dialog answered by the path given,
// quitting as soon as the main window is on screen. scripts/measure.sh times it beside
// bare_qt_window.

#include "QuitWhenShown.h"
#include "app/start/FrmStart.h"
#include "app/start/StartUp.h"
#include "program/Session.h"
#include "save/SaveImage.h"
#include "toolkit/dialogs/Dialogs.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

class AnsweringDialogs final : public Dialogs {
public:
    explicit AnsweringDialogs(QString path) : Dialogs(ProgramTitle), m_path(std::move(path)) {}
    using Dialogs::message;
    using Dialogs::question;
    void message(const QString&, const QString&, Icon) override {}
    bool question(const QString&, const QString&, Icon) override { return false; }
    std::optional<QString> input(const QString&, const QString&) override { return {}; }
    QString openFile(const QString&, const QString&, const QStringList&) override {
        return std::exchange(m_path, QString());
    }
    void processEvents() override { QCoreApplication::processEvents(); }
    void endProgram() override { QCoreApplication::exit(1); }

private:
    QString m_path;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        return 2;
    }

    // The folder of the save it opens is remembered in settings of its own, not the user's.
    const QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    AnsweringDialogs dialogs(QString::fromLocal8Bit(argv[1]));
    SaveImage image;
    Session session(image, dialogs);
    setUpApplication(session.icon());
    QuitWhenShown quit;
    FrmStart* window = session.window<FrmStart>();
    if (!window->isVisible()) {
        return 1;
    }
    window->installEventFilter(&quit);
    return QApplication::exec();
}
