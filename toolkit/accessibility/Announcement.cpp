#include "toolkit/accessibility/Announcement.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

void announce(QWidget* status, const QString& message) {
    if (!status || message.isEmpty()) {
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(status, message);
    QAccessible::updateAccessibility(&announcement);
#else
    QAccessibleEvent changed(status, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
#endif
}
