#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <functional>

// Runs `act` on the modal dialog of type T once it is up, as a user would.
template <class T> void whenShown(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}
