#pragma once

#include <QString>

class QIcon;

// The program's name: the title of its message boxes and the name desktops show for it.
inline const QString ProgramTitle = QStringLiteral("Kelmar Saveram Editor");

// The program's name and version, as --version prints them; needs no window system.
void nameApplication();

// What every start of the program does before its first window: its name, the desktop entry
// its windows belong to, the icon of every window, the style that shows the keyboard's focus,
// and what assistive technology reads of its text boxes. (The design's faces are put in place by
// the first window that asks for one.)
void setUpApplication(const QIcon& icon);
