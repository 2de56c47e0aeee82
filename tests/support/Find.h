#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <source_location>

// The child of `window` named `name`. A control that is not there (renamed, say) stops the
// test program at once with the control's and the window's names and the test's line,
// rather than with a crash on a null pointer further on.
template <class T>
T* child(const QObject* window, const QString& name,
         std::source_location at = std::source_location::current()) {
    T* found = window ? window->findChild<T*>(name) : nullptr;
    if (!found) {
        qFatal("%s:%u: no %s \"%s\" in %s", at.file_name(), unsigned(at.line()),
               T::staticMetaObject.className(), qPrintable(name),
               window ? qPrintable(window->objectName()) : "a window that is gone");
    }
    return found;
}
