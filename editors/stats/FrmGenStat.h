#pragma once

#include "toolkit/DesignedWindow.h"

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

    void Form_Load();
    // Shows the member now selected; the chosen option and the text stay as they are.
    void CharacterChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Command3_Click();
    void Command1_Click();
    void Form_Unload() override;
    void mnuChoose_Click();
    void mnuQuit_Click();
    // False for a typed character the value box does not take.
    static bool TxtValue_KeyPress(QChar typed);

    void writeHitOrMagicPoints(int field, const QString& text);
    void writeAttribute(int field, const QString& text);
    void writeLevel(const QString& text);
    void refuseNonDigits();

    Program& m_program;
    QGroupBox* m_frmHPMP;
    QGroupBox* m_frmAtt;
    std::array<QRadioButton*, 4> m_optHPMP;
    std::array<QRadioButton*, 7> m_optAtt;
    QButtonGroup* m_stats;
    QLineEdit* m_txtValue;
    QLabel* m_label1;
    QPushButton* m_command3;
    QPushButton* m_command1;
    QAction* m_mnuChoose;
    QAction* m_mnuQuit;
};
