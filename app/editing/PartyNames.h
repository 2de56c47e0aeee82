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

class QWidget;
class Selection;

// Says on `set` (its tip and its description) and on its `window` whom that Set writes to:
// "Writes to Kevin, party member 2". A screen reader reads the window's as the window opens.
void describeWhomSetWrites(QWidget* window, QWidget* set, const Selection& selection);
