#pragma once

#include <QDialog>

#include <array>

class QButtonGroup;
class QPushButton;
class QRadioButton;
class Program;

// The small window through which an editor switches to another party member without going
// back to the main window. It stays open beside the editors; "OK" only puts it away.
class FrmChar : public QDialog {
    Q_OBJECT

public:
    explicit FrmChar(Program& program);

    // Shows the party and marks the member selected; both follow every later change.
    void load();

    // Enter presses "OK"; so does Escape, since "OK" only puts the window away.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void placeControls();
    void describeControls();
    void connectControls();

    void showSelection();
    void memberChosen(int index);
    void okClicked();

    Program& m_program;
    std::array<QRadioButton*, 3> m_memberOptions;
    QButtonGroup* m_members;
    QPushButton* m_ok;
};
