// Qt's own start-up cost: one empty window, quitting as soon as it is on screen.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class QuitWhenShown : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(312, 331);
    QuitWhenShown quit;
    window.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
