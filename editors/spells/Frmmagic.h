#pragma once

#include "toolkit/design/DesignedWindow.h"

#include <array>
#include <cstdint>
#include <optional>

class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Program;
class QString;

// The caption of the target option that stores `target`; nothing for a byte no option writes.
std::optional<QString> targetCaptionOf(std::uint8_t target);
// The same as a screen reader says it.
std::optional<QString> targetSpokenNameOf(std::uint8_t target);

// Sets one of the selected member's twelve spell and technique slots: an identifier and a
// target mode. Works on whichever member is selected when "Set" is pressed.
class Frmmagic : public DesignedWindow {
    Q_OBJECT

public:
    explicit Frmmagic(Program& program);

    void load();

    // The target mode in force, 1 to 4 as the options are numbered plus one.
    std::int16_t targetChoice() const { return m_targetChoice; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeControls();
    void describeControls();
    void connectControls();

    void describeSet();
    void keepWhomSetWritesOnScreen();
    void fitWhomSetWritesBesideMenu();
    void targetChosen(int index);
    void slotEdited();
    void spellIdEdited();
    void findClicked();
    void setClicked();
    void chooseCharacterClicked();

    Program& m_program;
    std::int16_t m_targetChoice = 3;
    QLineEdit* m_slot;
    QLineEdit* m_spellId;
    std::array<QRadioButton*, 4> m_targetOptions;
    QButtonGroup* m_targets;
    QPushButton* m_set;
    QPushButton* m_find;
    QAction* m_chooseCharacter;
    QLabel* m_whomSetWrites;
};
