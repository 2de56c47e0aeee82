#include "FrmGenStat.h"

#include "FrmGenStatDesign.h"
#include "StatTable.h"
#include "app/editing/PartyNames.h"
#include "app/editing/Program.h"
#include "app/editing/Selection.h"
#include "toolkit/design/CaptionFit.h"
#include "toolkit/design/DesignLayout.h"
#include "toolkit/design/DesignTable.h"
#include "toolkit/design/DesignedWindow.h"
#include "toolkit/design/OptionGroup.h"
#include "toolkit/dialogs/Dialogs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString StatsTitle = QStringLiteral("General Stats");
const QString MemberLabel = QStringLiteral("Current Character: \n");

} // namespace

FrmGenStat::FrmGenStat(Program& program)
    : DesignedWindow(QStringLiteral("FrmGenStat"), StatsTitle, FrmGenStatArea.width,
                     FrmGenStatArea.height, designerFont()),
      m_program(program) {
    placeControls();
    connectControls();
}

void FrmGenStat::placeControls() {
    // The frames, then the options in them, then the rest: the order in which the keyboard
    // first comes to the controls.
    const std::span<const ControlDesign> design(FrmGenStatDesign);
    const DesignedControls frames(client(), design.first(FrameCount));
    m_pointsFrame = frames.find<QGroupBox>("FrmHPMP");
    m_attributesFrame = frames.find<QGroupBox>("FrmAtt");

    // Each option lies in its frame, so that assistive technology names its group; all eleven
    // still form one group, so choosing any of them clears every other one, in both frames.
    m_stats = new QButtonGroup(this);
    QList<QAbstractButton*> screenOrder;
    for (std::size_t i = 0; i < StatRows.size(); ++i) {
        const StatRow& row = StatRows[i];
        const bool points = row.rule == StatRule::Points;
        const Twips frameAt = designOf(FrmGenStatDesign, points ? "FrmHPMP" : "FrmAtt").place;
        const Twips place{row.place.left - frameAt.left, row.place.top - frameAt.top,
                          row.place.width, row.place.height};
        auto* option = designControl<QRadioButton>(points ? m_pointsFrame : m_attributesFrame,
                                                   QLatin1String(row.control), place,
                                                   QLatin1String(row.caption));
        option->setAccessibleDescription(limitsOf(row.rule));
        m_stats->addButton(option, static_cast<int>(i));
        m_statOptions[i] = option;
        screenOrder << option;
    }
    // The arrows keep to the screen's order rather than wander between the frames.
    setArrowOrder(screenOrder);

    const DesignedControls controls(client(), design.subspan(FrameCount));
    m_value = controls.find<QLineEdit>("TxtValue");
    m_memberLabel = controls.find<QLabel>("Label1");
    m_set = controls.find<QPushButton>("Command3");
    m_set->setDefault(true);
    m_return = controls.find<QPushButton>("Command1");

    QList<QWidget*> tabChain(screenOrder.begin(), screenOrder.end());
    tabChain << m_value << m_set << m_return;
    setTabChain(tabChain);
    tabToCheckedOption(m_stats);

    fitCaptions(captioned(screenOrder));
    frames.fitCaptions();
    controls.fitCaptions([this](const QWidget* control) {
        if (control == m_memberLabel) {
            return possiblePartyCaptions(MemberLabel);
        }
        return control == m_value ? QStringList{QString(PointsLength, QLatin1Char('9'))}
                                  : QStringList();
    });

    QMenu* menu = addDesignMenu(this, "mnuMenu", QStringLiteral("&Menu"));
    m_chooseCharacter = addDesignItem(menu, "mnuChoose", QStringLiteral("&Choose Character..."));
    addDesignItem(menu, "mnuNothing", QString(24, QLatin1Char('-')));
    m_quit = addDesignItem(menu, "MnuQuit", QStringLiteral("&Quit"));
}

void FrmGenStat::connectControls() {
    m_value->installEventFilter(this);
    // Enter on a focused button presses that button; anywhere else it presses "Set".
    pressFocusedButtonOnEnter(this);
    connect(m_set, &QPushButton::clicked, this, &FrmGenStat::setClicked);
    connect(m_return, &QPushButton::clicked, this, &FrmGenStat::returnClicked);
    connect(m_chooseCharacter, &QAction::triggered, this, &FrmGenStat::chooseCharacterClicked);
    connect(m_quit, &QAction::triggered, this, &FrmGenStat::quitClicked);
    connect(&m_program.selection(), &Selection::changed, this, &FrmGenStat::showMember);
}

void FrmGenStat::load() {
    showMember();
}

void FrmGenStat::showMember() {
    const Selection& selection = m_program.selection();
    m_memberLabel->setText(MemberLabel + selection.name());
    describeWhomSetWrites(this, m_set, selection);
}

void FrmGenStat::setClicked() {
    Dialogs& dialogs = m_program.dialogs();
    const int chosen = m_stats->checkedId();
    if (chosen < 0) {
        dialogs.message(QStringLiteral("Choose a statistic first, then press Set."));
        return;
    }
    const StatVerdict verdict =
        judgeStat(StatRows[static_cast<std::size_t>(chosen)], m_value->text());
    if (verdict.message) {
        dialogs.message(verdict.message->text,
                        verdict.message->title.value_or(dialogs.programTitle()));
    }
    // The member is the one selected when the change is written, after any warning, and
    // "Value Set!" only ever follows a write that reached the file.
    if (verdict.change) {
        m_program.write(*verdict.change);
    }
}

void FrmGenStat::returnClicked() {
    hide();
    m_program.showMain();
}

void FrmGenStat::unload() {
    m_program.showMain();
}

void FrmGenStat::chooseCharacterClicked() {
    m_program.showChooserBeside(this);
}

void FrmGenStat::quitClicked() {
    m_program.dialogs().endProgram();
}

bool FrmGenStat::valueBoxTakes(QChar typed) {
    // Digits and Backspace; control characters (Enter, Ctrl+V, ...) are keys, not text.
    return (typed >= QLatin1Char('0') && typed <= QLatin1Char('9')) || !typed.isPrint();
}

bool FrmGenStat::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_value && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A shortcut such as Ctrl+V types nothing, yet some systems (macOS) send its letter as
        // text; AltGr, which does type characters, comes with Alt.
        const Qt::KeyboardModifiers held = key->modifiers();
        if ((held & (Qt::ControlModifier | Qt::MetaModifier)) && !(held & Qt::AltModifier)) {
            return DesignedWindow::eventFilter(watched, event);
        }
        const QString typed = key->text();
        for (const QChar c : typed) {
            if (!valueBoxTakes(c)) {
                return true; // discarded
            }
        }
    }
    return DesignedWindow::eventFilter(watched, event);
}

void FrmGenStat::keyPressEvent(QKeyEvent* event) {
    // "Set" is the window's default button: Enter in the value box or on an option presses it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        setClicked();
        return;
    }
    DesignedWindow::keyPressEvent(event);
}
