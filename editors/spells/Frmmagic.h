#pragma once

#include "toolkit/DesignedWindow.h"

#include <array>
#include <cstdint>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Program;

// Sets one of the selected member's twelve spell and technique slots: an identifier and a
// target mode. Works on whichever member is selected when "Set" is pressed.
class Frmmagic : public DesignedWindow {
    Q_OBJECT

public:
    explicit Frmmagic(Program& program);

    void Form_Load();

    // The target mode in force, 1 to 4 as the options are numbered plus one.
    std::int16_t TargetChoice() const { return m_targetChoice; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void describeSet();
    void OptTarget_Click(int index);
    void TxtSlot_Change();
    void txtSpellNum_Change();
    void cmdFind_Click();
    void CmdSet_Click();
    void mnuChar_Click();

    Program& m_program;
    std::int16_t m_targetChoice = 3;
    QLabel* m_label1;
    QLineEdit* m_txtSlot;
    QLabel* m_label2;
    QLineEdit* m_txtSpellNum;
    QGroupBox* m_frame1;
    std::array<QRadioButton*, 4> m_optTarget;
    QButtonGroup* m_targets;
    QPushButton* m_cmdSet;
    QPushButton* m_cmdFind;
    QLabel* m_label3;
    QPlainTextEdit* m_txtIDs;
    QAction* m_mnuChar;
};
