#include "app/editing/PartyNames.h"

#include "app/editing/Selection.h"
#include "save/SaveLayout.h"

#include <QWidget>

QStringList possiblePartyCaptions(const QString& prefix) {
    QStringList captions;
    for (const QString& caption : PartyDesignCaptions) {
        captions << prefix + caption;
    }
    for (const char* name : SaveLayout::HeroNames) {
        captions << prefix + QString::fromLatin1(name);
    }
    return captions;
}

void describeWhomSetWrites(QWidget* window, QWidget* set, const Selection& selection) {
    const QString description = QStringLiteral("Writes to %1, party member %2")
                                    .arg(selection.name(), QString::number(selection.index() + 1));
    set->setToolTip(description);
    set->setAccessibleDescription(description);
    window->setAccessibleDescription(description);
}
