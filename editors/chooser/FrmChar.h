#pragma once

#include <QDialog>

#include <array>

class QButtonGroup;
class QPushButton;
class QRadioButton;
class Session;

// The small window through which an editor switches to another party member without going
// back to the main window. It stays open beside the editors; "OK" only puts it away.
class FrmChar : public QDialog {
    Q_OBJECT

public:
    explicit FrmChar(Session& session);

    // Shows the party and marks the member selected; both follow every later change.
    void Form_Load();

    // Enter presses "OK"; so does Escape, since "OK" only puts the window away.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showSelection();
    void Option1_Click(int index);
    void Command1_Click();

    Session& m_session;
    std::array<QRadioButton*, 3> m_option1;
    QButtonGroup* m_members;
    QPushButton* m_command1;
};
