#include "Frmmagic.h"

#include "SpellCatalogue.h"
#include "app/PartyNames.h"
#include "app/Program.h"
#include "app/Selection.h"
#include "save/SaveImage.h"
#include "toolkit/CaptionFit.h"
#include "toolkit/DesignLayout.h"
#include "toolkit/DesignedWindow.h"
#include "toolkit/Dialogs.h"
#include "toolkit/NumberText.h"
#include "toolkit/OptionGroup.h"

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

using namespace SaveLayout;

namespace {

struct TargetDesign {
    const char* caption;
    int left, top;
    std::uint8_t stored;     // the byte the game reads for this mode
    const char* description; // for screen readers
};

constexpr std::array<TargetDesign, 4> TargetDesigns = {{
    {"One", 120, 240, 1, "Aims at one target"},
    {"All", 1080, 240, 2, "Aims at every target"},
    {"One\\All", 1920, 240, 3, "Aims at one target or every target, as the player chooses"},
    {"Caster", 120, 600, 0, "Aims at the caster"},
}};

constexpr std::int16_t OneOrAll = 3;

// The identifier a text stands for as a whole, rounded halves to even, if the slot may hold it.
std::optional<int> spellIdOf(const QString& text) {
    const std::optional<double> value = wholeDecimalNumber(text);
    if (!value || !isKnownSpellId(roundHalfEven(*value))) {
        return std::nullopt;
    }
    return static_cast<int>(roundHalfEven(*value));
}

// A label that names the box beside it, for the user and for screen readers.
void nameBox(QWidget* box, QLabel* label, const QString& accessibleName) {
    label->setBuddy(box);
    box->setAccessibleName(accessibleName);
}

} // namespace

Frmmagic::Frmmagic(Program& program)
    : DesignedWindow(QStringLiteral("Frmmagic"), QStringLiteral("Magic"), 4395, 5745,
                     designerFont()),
      m_program(program) {
    QWidget* client = this->client();

    m_txtSlot = designControl<QLineEdit>(client, "TxtSlot", {960, 360, 855, 375});
    m_label1 =
        designControl<QLabel>(client, "Label1", {120, 360, 615, 255}, QStringLiteral("Slot:"));
    nameBox(m_txtSlot, m_label1, QStringLiteral("Slot"));

    m_txtSpellNum =
        designControl<QLineEdit>(client, "txtSpellNum", {3000, 360, 855, 495}, QStringLiteral("1"));
    m_label2 =
        designControl<QLabel>(client, "Label2", {2160, 480, 735, 255}, QStringLiteral("Spell ID:"));
    nameBox(m_txtSpellNum, m_label2, QStringLiteral("Spell ID"));
    m_txtSlot->setAccessibleDescription(QStringLiteral("The slot to set, 1 to 12"));
    m_txtSpellNum->setAccessibleDescription(
        QStringLiteral("A spell or technique ID from the list: 1 to 131, 142 or 232"));

    m_frame1 = designControl<QGroupBox>(client, "Frame1", {480, 1200, 3495, 1095},
                                        QStringLiteral("Target"));
    // Exclusive; the load marks the mode in force, "One\All".
    m_targets = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(TargetDesigns.size()); ++i) {
        const TargetDesign& design = TargetDesigns[static_cast<std::size_t>(i)];
        auto* option = designControl<QRadioButton>(m_frame1, QStringLiteral("OptTarget(%1)").arg(i),
                                                   {design.left, design.top, 855, 375},
                                                   QLatin1String(design.caption));
        option->setAccessibleDescription(QLatin1String(design.description));
        m_targets->addButton(option, i);
        m_optTarget[static_cast<std::size_t>(i)] = option;
    }

    m_cmdSet =
        designControl<QPushButton>(client, "CmdSet", {720, 2520, 1575, 615}, QStringLiteral("Set"));
    m_cmdFind = designControl<QPushButton>(client, "cmdFind", {2520, 2520, 1455, 615},
                                           QStringLiteral("Find"));
    m_cmdFind->setAccessibleDescription(QStringLiteral("Looks a spell or technique ID up by name"));

    m_txtIDs = designControl<QPlainTextEdit>(client, "TxtIDs", {360, 3720, 3855, 1695});
    m_label3 = designControl<QLabel>(client, "Label3", {1440, 3360, 1215, 255},
                                     QStringLiteral("ID#/Spell Name"));
    nameBox(m_txtIDs, m_label3, QStringLiteral("ID#/Spell Name"));
    m_txtIDs->setReadOnly(true);
    // Read only, yet with a caret that the arrows move line by line, so that a screen reader
    // reads each entry in turn.
    m_txtIDs->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_txtIDs->setAccessibleDescription(
        QStringLiteral("Every spell and technique ID with its name, one a line"));
    m_txtIDs->setTabChangesFocus(true);
    m_txtIDs->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtIDs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtIDs->setPlainText(QString::fromLatin1(SpellIdListText));

    m_mnuChar = addDesignBarItem(this, "mnuChar", QStringLiteral("&Choose Character"));

    setTabChain({m_txtSlot, m_txtSpellNum, m_cmdSet, m_txtIDs, m_cmdFind, m_optTarget[0],
                 m_optTarget[1], m_optTarget[2], m_optTarget[3]});
    pressFocusedButtonOnEnter(this);

    fitCaptions(captioned(m_optTarget));
    fitCaptions({{m_frame1}});
    fitCaptions({{m_label1}, {m_label2}, {m_label3}});
    fitCaptions(
        {{m_txtSlot, {QString::number(SpellSlotCount)}}, {m_txtSpellNum, {QStringLiteral("232")}}});
    fitCaptions({{m_cmdSet}, {m_cmdFind}});
    fitCaptions({{m_txtIDs}});

    onOptionChosen(m_targets, this, [this](int index) { OptTarget_Click(index); });
    // The window names no member on screen; Set tells the user and screen readers whom it
    // writes to.
    connect(&m_program.selection(), &Selection::changed, this, &Frmmagic::describeSet);
    describeSet();
    connect(m_txtSlot, &QLineEdit::textChanged, this, &Frmmagic::TxtSlot_Change);
    connect(m_txtSpellNum, &QLineEdit::textChanged, this, &Frmmagic::txtSpellNum_Change);
    connect(m_cmdFind, &QPushButton::clicked, this, &Frmmagic::cmdFind_Click);
    connect(m_cmdSet, &QPushButton::clicked, this, &Frmmagic::CmdSet_Click);
    connect(m_mnuChar, &QAction::triggered, this, &Frmmagic::mnuChar_Click);
}

void Frmmagic::Form_Load() {
    m_targetChoice = OneOrAll;
    // The mode Set writes is the one shown marked, also before the user picks one: a group
    // with nothing marked tells the user (and a screen reader) nothing of the mode in force.
    showChecked(m_targets, OneOrAll - 1);
}

void Frmmagic::describeSet() {
    const Selection& selection = m_program.selection();
    const QString description = writesToMember(selection.name(), selection.index());
    m_cmdSet->setToolTip(description);
    m_cmdSet->setAccessibleDescription(description);
    // A screen reader says it as the window opens, too.
    setAccessibleDescription(description);
}

void Frmmagic::OptTarget_Click(int index) {
    m_targetChoice = static_cast<std::int16_t>(index + 1);
}

// Checked on every change, by the number the text begins with. An empty box is let stand so
// that the user can clear it and type anew.
void Frmmagic::TxtSlot_Change() {
    const QString text = m_txtSlot->text();
    const double value = leadingNumber(text);
    if (text.isEmpty() || (value >= 1 && value <= SpellSlotCount)) {
        return;
    }
    m_program.dialogs().message(QStringLiteral("Slot values are between 1 and 12"),
                                Dialogs::Icon::Information);
    m_txtSlot->setText(QStringLiteral("1"));
}

void Frmmagic::txtSpellNum_Change() {
    if (isKnownSpellId(leadingNumber(m_txtSpellNum->text()))) {
        return;
    }
    m_program.dialogs().message(QStringLiteral("Invalid Spell ID"), Dialogs::Icon::Information);
    m_txtSpellNum->setText(QStringLiteral("1"));
}

void Frmmagic::cmdFind_Click() {
    Dialogs& dialogs = m_program.dialogs();
    const QString typed =
        dialogs.input(QStringLiteral("Enter spell/tech name"), dialogs.programTitle())
            .value_or(QString());
    const std::int16_t id = LookupSpellId(typed, dialogs);
    if (id == -1) {
        dialogs.message(QStringLiteral("Not found."));
        return;
    }
    dialogs.message(QStringLiteral("Spell/Tech name: %1, ID: %2").arg(typed, QString::number(id)));
    m_txtSpellNum->setText(QString::number(id));
}

void Frmmagic::CmdSet_Click() {
    Dialogs& dialogs = m_program.dialogs();
    // Both texts must read as whole numbers: the checks above let "5x" or an empty slot box
    // stand, and nothing may be written for them.
    const std::optional<int> id = spellIdOf(m_txtSpellNum->text());
    if (!id) {
        dialogs.message(QStringLiteral("Type a spell or technique ID from the list (1 to 131, "
                                       "142 or 232) before pressing Set."),
                        Dialogs::Icon::Information);
        return;
    }
    const std::optional<double> slotValue = wholeDecimalNumber(m_txtSlot->text());
    const std::optional<int> slot =
        slotValue ? roundedWithin(*slotValue, 1, SpellSlotCount) : std::nullopt;
    if (!slot) {
        dialogs.message(QStringLiteral("Type a slot number from 1 to 12 before pressing Set."),
                        Dialogs::Icon::Information);
        return;
    }

    const std::uint8_t target =
        TargetDesigns.at(static_cast<std::size_t>(std::clamp<int>(m_targetChoice, 1, 4) - 1))
            .stored;
    // Identifier and target go in as one change, so a slot never pairs a new identifier with
    // its old target.
    m_program.write([&](SaveImage& image, std::int16_t member) {
        const BytePatch writes[] = {
            {spellSlotId(*slot).at(member).offset, static_cast<std::uint8_t>(*id)},
            {spellSlotTarget(*slot).at(member).offset, target},
        };
        return image.WriteTogether(writes);
    });
}

void Frmmagic::keyPressEvent(QKeyEvent* event) {
    // Enter in either box or on a target presses "Set", as the other windows take Enter in
    // their boxes; the window has no default button by design. The boxes and options pass
    // Enter on to the window; a focused button takes it itself.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focused = focusWidget();
    const bool inBoxOrTarget =
        focused == m_txtSlot || focused == m_txtSpellNum || m_targets->buttons().contains(focused);
    if (enter && inBoxOrTarget) {
        CmdSet_Click();
        return;
    }
    DesignedWindow::keyPressEvent(event);
}

void Frmmagic::mnuChar_Click() {
    m_program.showChooserBeside(this);
}
