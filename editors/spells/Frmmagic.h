#pragma once

#include <QMainWindow>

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
class Session;

// Sets one of the selected member's twelve spell and technique slots: an identifier and a
// target mode. Works on whichever member is selected when "Set" is pressed.
class Frmmagic : public QMainWindow {
    Q_OBJECT

public:
    explicit Frmmagic(Session& session);

    void Form_Load();

    // The target mode in force, 1 to 4 as the options are numbered plus one.
    std::int16_t TargetChoice = 3;

private:
    void describeSet();
    void OptTarget_Click(int index);
    void TxtSlot_Change();
    void txtSpellNum_Change();
    void cmdFind_Click();
    void CmdSet_Click();
    void mnuChar_Click();

    Session& m_session;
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
