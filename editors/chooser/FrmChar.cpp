#include "FrmChar.h"

#include "FrmCharDesign.h"
#include "app/editing/PartyNames.h"
#include "app/editing/Program.h"
#include "app/editing/Selection.h"
#include "toolkit/design/CaptionFit.h"
#include "toolkit/design/DesignLayout.h"
#include "toolkit/design/DesignTable.h"
#include "toolkit/design/OptionGroup.h"
#include "toolkit/dialogs/Dialogs.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>

FrmChar::FrmChar(Program& program) : m_program(program) {
    designDialog(this, "FrmChar", QStringLiteral("Choose Character"), FrmCharArea.width,
                 FrmCharArea.height);
    placeControls();
    describeControls();
    connectControls();
}

void FrmChar::placeControls() {
    const DesignedControls controls(this, FrmCharDesign);
    m_members = new QButtonGroup(this);
    const QList<QRadioButton*> options = controls.every<QRadioButton>();
    for (int i = 0; i < static_cast<int>(m_memberOptions.size()); ++i) {
        m_members->addButton(options[i], i);
        m_memberOptions[static_cast<std::size_t>(i)] = options[i];
    }
    // Only a mark on the screen until the load shows the member selected: it selects nobody.
    m_memberOptions[0]->setChecked(true);
    m_ok = controls.find<QPushButton>("Command1");
    m_ok->setDefault(true);

    tabToCheckedOption(m_members);
    const QStringList partyCaptions = possiblePartyCaptions();
    controls.fitCaptions(
        [&](const QWidget* control) { return control == m_ok ? QStringList() : partyCaptions; });
    makeRoomForTitle(this);
}

void FrmChar::describeControls() {
    setAccessibleDescription(
        QStringLiteral("Picks the party member whom the editors' Set writes to"));
}

void FrmChar::connectControls() {
    pressFocusedButtonOnEnter(this);
    onOptionChosen(m_members, this, [this](int index) { memberChosen(index); });
    // The names and the mark follow the party and the member selected, wherever that
    // happened: a window hidden with OK never shows a stale pick.
    connect(&m_program.selection(), &Selection::changed, this, &FrmChar::showSelection);
    connect(m_ok, &QPushButton::clicked, this, &FrmChar::okClicked);
}

void FrmChar::load() {
    // The party is the main window's: a main window that was closed is loaded again, and
    // with it the choice of a save file.
    m_program.loadMain();
    showSelection();
}

void FrmChar::showSelection() {
    const Selection& selection = m_program.selection();
    for (int i = 0; i < static_cast<int>(m_memberOptions.size()); ++i) {
        m_memberOptions[static_cast<std::size_t>(i)]->setText(selection.caption(i));
    }
    showChecked(m_members, selection.index());
}

void FrmChar::memberChosen(int index) {
    m_program.selectMember(index);
}

void FrmChar::okClicked() {
    hide();
    m_program.endIfNothingShown();
}

void FrmChar::reject() {
    okClicked();
}

void FrmChar::closeEvent(QCloseEvent* event) {
    // The close box destroys the window, picks and all; QDialog would only hide it.
    event->accept();
}
