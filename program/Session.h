#pragma once

#include "app/Program.h"
#include "app/SaveWriter.h"
#include "app/Selection.h"

#include <QIcon>
#include <QPointer>

class Dialogs;
class FrmChar;
class FrmClass;
class FrmGenStat;
class FrmStart;
class Frmmagic;
class SaveImage;

// The program: the state every window shares, and the one place that knows every window.
// Each window exists at most once, is created hidden by its first use and runs its
// Form_Load then. Hiding a window keeps it; closing it destroys it, and its next use
// creates it anew.
class Session final : public Program {
public:
    Session(SaveImage& image, Dialogs& dialogs);
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Selection& selection() override { return m_selection; }
    SaveImage& image() override { return m_image; }
    Dialogs& dialogs() override { return m_dialogs; }
    const QIcon& icon() override;

    bool write(const SaveChange& change) override;
    // The stats and class windows are created hidden if need be, so that they follow the
    // new member.
    void selectMember(int index) override;

    void loadMain() override;
    void showMain() override;
    void showStatsInPlaceOf(QWidget* window) override;
    void showClassBeside(QWidget* window) override;
    void showMagicBeside(QWidget* window) override;
    void showChooserBeside(QWidget* window) override;
    void endIfNothingShown() override;

    // The one live window of each kind, created hidden if there is none.
    FrmStart* start();
    FrmGenStat* genStat();
    FrmClass* classWindow();
    Frmmagic* magic();
    FrmChar* chooser();

private:
    template <class Window> Window* ensure(QPointer<Window>& window);

    SaveImage& m_image;
    Dialogs& m_dialogs;
    Selection m_selection;
    SaveWriter m_writer{m_image, m_dialogs, m_selection};
    QIcon m_icon;
    QPointer<FrmStart> m_start;
    QPointer<FrmGenStat> m_genStat;
    QPointer<FrmClass> m_class;
    QPointer<Frmmagic> m_magic;
    QPointer<FrmChar> m_chooser;
};
