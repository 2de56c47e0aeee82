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
