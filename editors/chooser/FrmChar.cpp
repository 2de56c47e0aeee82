#include "FrmChar.h"

#include "app/FrmStart.h"
#include "app/Session.h"
#include "toolkit/CaptionFit.h"
#include "toolkit/DesignLayout.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>

FrmChar::FrmChar(Session& session) : m_session(session) {
    setObjectName(QStringLiteral("FrmChar"));
    // The designer's default face for every control of the window.
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8));
    setWindowTitle(QStringLiteral("Choose Character"));
    // A small fixed window: no minimise or maximise buttons to crowd its title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(fromTwips(0, 0, 2190, 2400).size());

    m_members = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(m_option1.size()); ++i) {
        auto* option = designControl<QRadioButton>(this, QStringLiteral("Option1(%1)").arg(i),
                                                   {240, 240 + 600 * i, 1455, 255});
        option->setAccessibleDescription(QStringLiteral("Party member %1").arg(i + 1));
        m_members->addButton(option, i);
        m_option1[static_cast<std::size_t>(i)] = option;
    }
    // Only a mark on the screen: it selects no member until the user picks one.
    m_option1[0]->setChecked(true);

    m_command1 =
        designControl<QPushButton>(this, "Command1", {600, 1920, 975, 375}, QStringLiteral("OK"));
    m_command1->setDefault(true);

    setTabChain({m_option1[0], m_option1[1], m_option1[2], m_command1});
    pressFocusedButtonOnEnter(this);

    fitCaptions(captioned(m_option1, possiblePartyCaptions()));
    fitCaptions({{m_command1}});

    // Clicked rather than toggled: picking the member already marked selects it again, since
    // the main window may have selected another one meanwhile.
    connect(m_members, &QButtonGroup::idClicked, this, &FrmChar::Option1_Click);
    connect(m_command1, &QPushButton::clicked, this, &FrmChar::Command1_Click);
}

void FrmChar::Form_Load() {
    FrmStart* start = m_session.start();
    for (int i = 0; i < static_cast<int>(m_option1.size()); ++i) {
        m_option1[static_cast<std::size_t>(i)]->setText(start->partyCaption(i));
    }
}

void FrmChar::Option1_Click(int index) {
    if (index < 0 || index >= static_cast<int>(m_option1.size())) {
        return;
    }
    m_session.selectMember(index, m_option1[static_cast<std::size_t>(index)]->text());
}

void FrmChar::Command1_Click() {
    hide();
    m_session.endIfNothingShown();
}

void FrmChar::reject() {
    Command1_Click();
}

void FrmChar::closeEvent(QCloseEvent* event) {
    // The close box destroys the window, picks and all; QDialog would only hide it.
    event->accept();
}
