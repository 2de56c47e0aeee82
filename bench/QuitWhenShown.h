#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

// Quits the program at the first paint of the window it watches: the window is on screen
// then. The start-up probes measure up to that moment.
class QuitWhenShown : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};
