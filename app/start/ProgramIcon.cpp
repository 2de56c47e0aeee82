/*
 * Gathers five square sizes from the program's resources into one icon.
 */
#include "app/start/ProgramIcon.h"

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/icons/kelmar-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}
