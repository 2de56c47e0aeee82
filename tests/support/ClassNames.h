#pragma once

#include "editors/class/ClassTable.h"

#include <QString>
#include <QStringList>

// A hero's seven class names as the class window shows them, from the program's own table
// (whose every name its own test checks).
inline QStringList classesOf(const char* hero) {
    return classNamesOf(QLatin1String(hero)).value();
}
