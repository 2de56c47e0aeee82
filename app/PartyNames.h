#pragma once

#include <QString>
#include <QStringList>

// The party buttons' captions until the party is read, kept for a hero the program does not
// know.
inline const QString PartyDesignCaptions[] = {QStringLiteral("First"), QStringLiteral("Second"),
                                              QStringLiteral("Third")};

// Every name a party button may show, each after `prefix`: the design captions and the
// heroes' names. Windows size their captions' font for all of them.
QStringList possiblePartyCaptions(const QString& prefix = QString());

// What a Set button says of the member it writes to (`index` from 0), for the user and for
// screen readers: "Writes to Kevin, party member 2".
QString writesToMember(const QString& name, int index);
