#pragma once

#include "ClassTable.h"

#include "toolkit/design/DesignedWindow.h"

#include <array>

class QAction;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class Program;

// Sets the selected member's class: the hero's class tree as seven options joined by lines.
// It never reads the file, so no option is marked when it opens.
class FrmClass : public DesignedWindow {
    Q_OBJECT

public:
    explicit FrmClass(Program& program);

    void load();
    // Shows the selected member on the label and `heroName`'s class names on the options; a
    // name without classes leaves the options as they are.
    void showMember(const QString& heroName);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeControls();
    void connectControls();

    void setClicked();
    void unload() override;
    void chooseCharacterClicked();
    void quitClicked();

    Program& m_program;
    QLabel* m_memberLabel;
    std::array<QRadioButton*, ClassSlotCount> m_options;
    QButtonGroup* m_classes;
    QPushButton* m_set;
    QAction* m_chooseCharacter;
    QAction* m_quit;
};
