#include "Frmmagic.h"

#include "FrmmagicDesign.h"
#include "SpellCatalogue.h"
#include "app/editing/PartyNames.h"
#include "app/editing/Program.h"
#include "app/editing/Selection.h"
#include "toolkit/design/CaptionFit.h"
#include "toolkit/design/DesignLayout.h"
#include "toolkit/design/DesignTable.h"
#include "toolkit/design/DesignedWindow.h"
#include "toolkit/design/OptionGroup.h"
#include "toolkit/dialogs/Dialogs.h"
#include "toolkit/numbers/NumberText.h"

#include <algorithm>

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

using namespace SaveLayout;

namespace {

// The byte the game reads for each target mode, by its option's index.
constexpr std::array<std::uint8_t, 4> TargetBytes = {1, 2, 3, 0};

constexpr std::int16_t OneOrAll = 3;

// The identifier a text stands for as a whole, rounded halves to even, if the slot may hold it.
std::optional<int> spellIdOf(const QString& text) {
    const std::optional<double> value = wholeDecimalNumber(text);
    if (!value || !isKnownSpellId(roundHalfEven(*value))) {
        return std::nullopt;
    }
    return static_cast<int>(roundHalfEven(*value));
}

} // namespace

namespace {

const ControlDesign* targetDesignOf(std::uint8_t target) {
    const auto found = std::find(TargetBytes.begin(), TargetBytes.end(), target);
    if (found == TargetBytes.end()) {
        return nullptr;
    }
    const QString option = QStringLiteral("OptTarget(%1)").arg(found - TargetBytes.begin());
    for (const ControlDesign& row : FrmmagicDesign) {
        if (QLatin1String(row.name) == option) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

std::optional<QString> targetCaptionOf(std::uint8_t target) {
    const ControlDesign* design = targetDesignOf(target);
    return design ? std::optional(QString::fromLatin1(design->caption)) : std::nullopt;
}

std::optional<QString> targetSpokenNameOf(std::uint8_t target) {
    const ControlDesign* design = targetDesignOf(target);
    if (!design) {
        return std::nullopt;
    }
    return QString::fromLatin1(design->accessibleName ? design->accessibleName : design->caption);
}

Frmmagic::Frmmagic(Program& program)
    : DesignedWindow(QStringLiteral("Frmmagic"), QStringLiteral("Magic"), FrmmagicArea.width,
                     FrmmagicArea.height, designerFont()),
      m_program(program) {
    placeControls();
    describeControls();
    connectControls();
    keepWhomSetWritesOnScreen();
}

void Frmmagic::placeControls() {
    const DesignedControls controls(client(), FrmmagicDesign);
    m_slot = controls.find<QLineEdit>("TxtSlot");
    m_spellId = controls.find<QLineEdit>("txtSpellNum");
    // Exclusive; the load marks the mode in force, "One\All".
    m_targets = new QButtonGroup(this);
    const QList<QRadioButton*> targets = controls.indexed<QRadioButton>("OptTarget");
    for (int i = 0; i < static_cast<int>(m_targetOptions.size()); ++i) {
        m_targets->addButton(targets[i], i);
        m_targetOptions[static_cast<std::size_t>(i)] = targets[i];
    }
    m_set = controls.find<QPushButton>("CmdSet");
    m_find = controls.find<QPushButton>("cmdFind");
    controls.find<QPlainTextEdit>("TxtIDs")->setPlainText(QString::fromLatin1(SpellIdListText));

    m_chooseCharacter = addDesignBarItem(this, "mnuChar", QStringLiteral("&Choose Character"));

    tabToCheckedOption(m_targets);
    // The arrows go round the targets in their order, as in the other windows' groups, not by
    // where the options stand.
    setArrowOrder(QList<QAbstractButton*>(m_targetOptions.begin(), m_targetOptions.end()));

    // The window has no place for the member's name, so it shows below the designed area
    // whom "Set" writes to.
    m_whomSetWrites = new QLabel(this);
    m_whomSetWrites->setObjectName(QStringLiteral("WhomSetWrites"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(m_whomSetWrites, 1);
    m_whomSetWrites->setMinimumHeight(m_whomSetWrites->fontMetrics().height() + 2);
    // A menu item's tip shown in the line in passing must not make the window grow or shrink.
    statusBar()->setFixedHeight(statusBar()->sizeHint().height());

    controls.fitCaptions([this](const QWidget* control) {
        if (control == m_slot) {
            return QStringList{QString::number(SpellSlotCount)};
        }
        return control == m_spellId ? QStringList{QStringLiteral("232")} : QStringList();
    });
}

void Frmmagic::describeControls() {
    // The window names no member on screen; Set tells the user and screen readers whom it
    // writes to.
    describeSet();
}

void Frmmagic::connectControls() {
    pressFocusedButtonOnEnter(this);
    onOptionChosen(m_targets, this, [this](int index) { targetChosen(index); });
    connect(&m_program.selection(), &Selection::changed, this, &Frmmagic::describeSet);
    connect(m_slot, &QLineEdit::textChanged, this, &Frmmagic::slotEdited);
    connect(m_spellId, &QLineEdit::textChanged, this, &Frmmagic::spellIdEdited);
    connect(m_find, &QPushButton::clicked, this, &Frmmagic::findClicked);
    connect(m_set, &QPushButton::clicked, this, &Frmmagic::setClicked);
    connect(m_chooseCharacter, &QAction::triggered, this, &Frmmagic::chooseCharacterClicked);
}

void Frmmagic::load() {
    m_targetChoice = OneOrAll;
    // The mode Set writes is the one shown marked, also before the user picks one: a group
    // with nothing marked tells the user (and a screen reader) nothing of the mode in force.
    showChecked(m_targets, OneOrAll - 1);
}

void Frmmagic::describeSet() {
    describeWhomSetWrites(this, m_set, m_program.selection());
    const QString whom = m_set->accessibleDescription();
    m_whomSetWrites->setToolTip(whom);
    m_whomSetWrites->setAccessibleName(whom);
    m_whomSetWrites->setText(menuBar()->cornerWidget() == m_whomSetWrites
                                 ? m_whomSetWrites->fontMetrics().elidedText(
                                       whom, Qt::ElideRight, m_whomSetWrites->width())
                                 : whom);
}

void Frmmagic::showEvent(QShowEvent* event) {
    if (menuBar()->cornerWidget() == m_whomSetWrites) {
        // The room the menu's items leave is known once the menu bar has laid them out.
        QTimer::singleShot(0, this, &Frmmagic::fitWhomSetWritesBesideMenu);
    }
    DesignedWindow::showEvent(event);
}

// On a screen too short for the window with the line below it (a small screen at a large
// scale), the line goes up beside the menu, so that whom Set writes to stays in sight; its
// whole text stays in its tip and in Set's description. Done before the window is placed, so
// that it is placed at the size it shows.
void Frmmagic::keepWhomSetWritesOnScreen() {
    const QScreen* shown = screen();
    if (!shown || menuBar()->cornerWidget() == m_whomSetWrites) {
        return;
    }
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    if (sizeHint().height() + titleBar <= shown->availableGeometry().height()) {
        return;
    }
    statusBar()->removeWidget(m_whomSetWrites);
    statusBar()->hide();
    // Empty and narrow until the menu's items are laid out, so that none of them is pushed
    // out of the bar.
    m_whomSetWrites->setFixedWidth(0);
    m_whomSetWrites->clear();
    m_whomSetWrites->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    menuBar()->setCornerWidget(m_whomSetWrites, Qt::TopRightCorner);
}

void Frmmagic::fitWhomSetWritesBesideMenu() {
    QMenuBar* bar = menuBar();
    int items = 0;
    for (QAction* item : bar->actions()) {
        items = std::max(items, bar->actionGeometry(item).right() + 1);
    }
    m_whomSetWrites->setFixedWidth(
        std::max(0, bar->width() - items - 2 * bar->fontMetrics().averageCharWidth()));
    describeSet();
    // Set again, so that the menu bar lays out the corner at its new width.
    bar->setCornerWidget(m_whomSetWrites, Qt::TopRightCorner);
    m_whomSetWrites->show();
}

void Frmmagic::targetChosen(int index) {
    m_targetChoice = static_cast<std::int16_t>(index + 1);
}

// Checked on every change, by the number the text begins with. An empty box is let stand so
// that the user can clear it and type anew.
void Frmmagic::slotEdited() {
    const QString text = m_slot->text();
    const double value = leadingNumber(text);
    if (text.isEmpty() || (value >= 1 && value <= SpellSlotCount)) {
        return;
    }
    m_program.dialogs().message(QStringLiteral("Slot values are between 1 and 12"),
                                Dialogs::Icon::Information);
    m_slot->setText(QStringLiteral("1"));
}

void Frmmagic::spellIdEdited() {
    if (isKnownSpellId(leadingNumber(m_spellId->text()))) {
        return;
    }
    m_program.dialogs().message(QStringLiteral("Invalid Spell ID"), Dialogs::Icon::Information);
    m_spellId->setText(QStringLiteral("1"));
}

void Frmmagic::findClicked() {
    Dialogs& dialogs = m_program.dialogs();
    const QString typed =
        dialogs.input(QStringLiteral("Enter spell/tech name"), dialogs.programTitle())
            .value_or(QString());
    const SpellLookup found = lookUpSpell(typed);
    if (found.outcome == SpellLookup::Outcome::NotFound) {
        dialogs.message(QStringLiteral("Not found."));
        return;
    }
    if (found.outcome == SpellLookup::Outcome::SpecialEntry) {
        dialogs.message(QStringLiteral("Shit yourself, idiot"));
    }
    dialogs.message(
        QStringLiteral("Spell/Tech name: %1, ID: %2").arg(typed, QString::number(found.id)));
    m_spellId->setText(QString::number(found.id));
}

void Frmmagic::setClicked() {
    Dialogs& dialogs = m_program.dialogs();
    // Both texts must read as whole numbers: the checks above let "5x" or an empty slot box
    // stand, and nothing may be written for them.
    const std::optional<int> id = spellIdOf(m_spellId->text());
    if (!id) {
        dialogs.message(QStringLiteral("Type a spell or technique ID from the list (1 to 131, "
                                       "142 or 232) before pressing Set."),
                        Dialogs::Icon::Information);
        return;
    }
    const std::optional<double> slotValue = wholeDecimalNumber(m_slot->text());
    const std::optional<int> slot =
        slotValue ? roundedWithin(*slotValue, 1, SpellSlotCount) : std::nullopt;
    if (!slot) {
        dialogs.message(QStringLiteral("Type a slot number from 1 to 12 before pressing Set."),
                        Dialogs::Icon::Information);
        return;
    }

    const std::uint8_t target =
        TargetBytes.at(static_cast<std::size_t>(std::clamp<int>(m_targetChoice, 1, 4) - 1));
    m_program.write(spellSlotChange(*slot, *id, target));
}

void Frmmagic::keyPressEvent(QKeyEvent* event) {
    // Enter in either box or on a target presses "Set", as the other windows take Enter in
    // their boxes; the window has no default button by design. The boxes and options pass
    // Enter on to the window; a focused button takes it itself.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focused = focusWidget();
    const bool inBoxOrTarget =
        focused == m_slot || focused == m_spellId || m_targets->buttons().contains(focused);
    if (enter && inBoxOrTarget) {
        setClicked();
        return;
    }
    DesignedWindow::keyPressEvent(event);
}

void Frmmagic::chooseCharacterClicked() {
    m_program.showChooserBeside(this);
}
