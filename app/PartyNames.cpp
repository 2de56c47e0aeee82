#include "PartyNames.h"

#include "save/SaveLayout.h"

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

QString writesToMember(const QString& name, int index) {
    return QStringLiteral("Writes to %1, party member %2").arg(name, QString::number(index + 1));
}
