#pragma once

#include <QMainWindow>

#include <array>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Session;

// Every caption a party button may show, a hero's name or its design caption, each after
// `prefix` (as a label naming the member shows it).
QStringList possiblePartyCaptions(const QString& prefix = QString());

// The main window: asks for the save file, names the party, selects the member the editors
// work on, sets the party's money and opens the editors.
class FrmStart : public QMainWindow {
    Q_OBJECT

public:
    explicit FrmStart(Session& session);

    // Runs once, when the window is created: the whole start-up selection of the save file,
    // then the window is shown with the party's names. Ends the program if the user cancels.
    void Form_Load();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool SelectSaveFile();
    void labelParty();
    void showSelection();
    void Optionchr_Click(int index);
    void cmdGenStats_Click();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void TxtLuc_KeyPress(int keyAscii);
    void Form_Unload();
    void mnuQuit_Click();

    Session& m_session;
    QPushButton* m_cmdGenStats;
    QPushButton* m_command1;
    QPushButton* m_command2;
    QPushButton* m_command3;
    QGroupBox* m_frame1;
    std::array<QRadioButton*, 3> m_optionchr;
    QButtonGroup* m_party;
    QLineEdit* m_txtLuc;
    QPushButton* m_command4;
    QLabel* m_label1;
    QAction* m_mnuQuit;
};
