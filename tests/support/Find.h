#pragma once

#include <QObject>
#include <QString>
#include <QTest>
#include <QtGlobal>

// The child of `window` named `name`. A control that is not there (renamed, say) stops the
// test program at once with the control's and the window's names and the running test,
// rather than with a crash on a null pointer further on.
template <class T> T* child(const QObject* window, const QString& name) {
    T* found = window ? window->findChild<T*>(name) : nullptr;
    if (!found) {
        qFatal("%s(%s): no %s \"%s\" in %s", QTest::currentTestFunction(),
               QTest::currentDataTag() ? QTest::currentDataTag() : "",
               T::staticMetaObject.className(), qPrintable(name),
               window ? qPrintable(window->objectName()) : "a window that is gone");
    }
    return found;
}
