#pragma once

#include "editors/stats/StatTable.h"
#include "toolkit/design/DesignedWindow.h"

#include <array>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Program;

// Overwrites one general statistic of the selected member: hit points, magic points, an
// attribute or the level. It never reads the file and shows no stored value.
class FrmGenStat : public DesignedWindow {
    Q_OBJECT

public:
    explicit FrmGenStat(Program& program);

    void load();
    // Shows the member now selected; the chosen option and the text stay as they are.
    void showMember();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeControls();
    void connectControls();

    void setClicked();
    void returnClicked();
    void unload() override;
    void chooseCharacterClicked();
    void quitClicked();
    // False for a typed character the value box does not take.
    static bool valueBoxTakes(QChar typed);

    Program& m_program;
    QGroupBox* m_pointsFrame;
    QGroupBox* m_attributesFrame;
    std::array<QRadioButton*, StatRows.size()>
        m_statOptions; // as the rows of the statistics' table
    QButtonGroup* m_stats;
    QLineEdit* m_value;
    QLabel* m_memberLabel;
    QPushButton* m_set;
    QPushButton* m_return;
    QAction* m_chooseCharacter;
    QAction* m_quit;
};
