#include "ProgramIcon.h"

QIcon programIcon() {
    QIcon icon;
    for (int size : ProgramIconSizes) {
        icon.addFile(QStringLiteral(":/icons/kelmar-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}
