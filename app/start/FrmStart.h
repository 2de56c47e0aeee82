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

    // Runs once, when the window is created: the whole start-up selection of the save file,
    // then the window is shown with the party's names. Ends the program if the user cancels.
    void load();

private:
    void placeControls();
    void describeControls();
    void connectControls();

    bool selectSaveFile();
    void labelParty();
    void showSelection();
    void memberChosen(int index);
    void generalStatsClicked();
    void magicClicked();
    void classClicked();
    void setLucClicked();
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
};
