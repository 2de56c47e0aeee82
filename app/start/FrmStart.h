#pragma once

#include "toolkit/design/DesignedWindow.h"

#include <array>

class QAction;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Program;

// The main window: asks for the save file, names the party, selects the member the editors
// work on, sets the party's money and opens the editors.
class FrmStart : public DesignedWindow {
    Q_OBJECT

public:
    explicit FrmStart(Program& program);

    // Runs once, when the window is created: the save named at the program's start, or else
    // the whole start-up selection of the save file, then the window is shown with the
    // party's names. Ends the program if the user cancels.
    void load();

    // Opens the save at `path` (dropped on a window) in place of the open one, as "Open…"
    // does with a file chosen in its dialog. A file that is refused is named and the user told
    // why; the open save stays.
    void openSaveFile(const QString& path);

private:
    // Who picked the file being taken: the user in the open-file dialog, or not (named when
    // the program was started, or dropped), so that a refusal names it.
    enum class Picked { InDialog, Elsewhere };

    void placeControls();
    void describeControls();
    void connectControls();

    bool selectSaveFile();
    // Shows the open-file dialog until the user picks a file that is taken (true) or cancels.
    bool chooseSaveFile();
    // The one way a file becomes the open save: it is tried beside the open one and, if it
    // holds a save, takes its place; everything that follows the file starts afresh with it.
    // Otherwise the user is told why not, the refused file is left as it was and the open save
    // stays. True if it was taken.
    bool takeSaveFile(const QString& path, Picked picked);
    void labelParty();
    void showSelection();
    void memberChosen(int index);
    void generalStatsClicked();
    void magicClicked();
    void classClicked();
    void setLucClicked();
    void openClicked();
    void unload() override;
    void quitClicked();

    Program& m_program;
    QPushButton* m_generalStats;
    QPushButton* m_magic;
    QPushButton* m_class;
    std::array<QRadioButton*, 3> m_partyOptions;
    QButtonGroup* m_party;
    QLineEdit* m_luc;
    QPushButton* m_setLuc;
    QAction* m_quit;
    QAction* m_open;
};
