#pragma once

#include "Selection.h"
#include "save/SaveImage.h"
#include "toolkit/Dialogs.h"

#include <QIcon>
#include <QPointer>

class FrmChar;
class FrmClass;
class FrmGenStat;
class FrmStart;
class Frmmagic;

// The program-wide state every window shares, and the one place that knows every window:
// each exists at most once, is created hidden by its first use and runs its Form_Load
// then. Hiding a window keeps it; closing it destroys it, and its next use creates it anew.
class Session {
public:
    Session(SaveImage& image, Dialogs& dialogs);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SaveImage& image() { return m_image; }
    // The program's icon, decoded once for every window that shows it.
    const QIcon& icon();
    Dialogs& dialogs() { return m_dialogs; }

    // The party's names and the member the editors work on; every window that shows a
    // member follows its changes.
    Selection& selection() { return m_selection; }

    FrmStart* start();
    FrmGenStat* genStat();
    FrmClass* classWindow();
    Frmmagic* magic();
    FrmChar* chooser();

    // A user's pick of party member `index` (0 to 2), from the party buttons or the
    // choose-character dialog: the stats and class windows are created hidden if need be,
    // and every window follows the new selection.
    void selectMember(int index);

    // Ends the program when none of its windows is left on screen: a program nobody can see
    // could never be ended by the user.
    void endIfNothingShown();

    // Confirms a write with "Value Set!" or tells the user why it failed. True if written.
    bool reportWrite(SaveError error);

private:
    template <class Window> Window* ensure(QPointer<Window>& window);

    SaveImage& m_image;
    Dialogs& m_dialogs;
    QIcon m_icon;
    Selection m_selection;
    QPointer<FrmStart> m_start;
    QPointer<FrmGenStat> m_genStat;
    QPointer<FrmClass> m_class;
    QPointer<Frmmagic> m_magic;
    QPointer<FrmChar> m_chooser;
};
