#include "FrmGenStat.h"

#include "app/PartyNames.h"
#include "app/Program.h"
#include "app/Selection.h"
#include "save/SaveImage.h"
#include "toolkit/CaptionFit.h"
#include "toolkit/DesignLayout.h"
#include "toolkit/DesignedWindow.h"
#include "toolkit/Dialogs.h"
#include "toolkit/NumberText.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace SaveLayout;

namespace {

const QString StatsTitle = QStringLiteral("General Stats");
const QString MemberLabel = QStringLiteral("Current Character: \n");

// The options' ids in their one group: OptHPMP(i) is i, OptAtt(i) is FirstAttribute + i.
constexpr int FirstAttribute = 4;
constexpr int LevelOption = FirstAttribute + 6;

// The field each option writes, by id.
constexpr std::array<Field, 11> StatFields = {CurrentHP, MaxHP,   CurrentMP, MaxMP,
                                              Strength,  Agility, Vitality,  Intelligence,
                                              Spirit,    Luck,    Level};

constexpr std::uint64_t AttributeLimit = 255;
constexpr std::uint64_t AttributeWarningAbove = 32; // higher values are the player's own risk
constexpr int HitOrMagicPointsLength = 3;           // up to 999
constexpr std::uint64_t LowestLevel = 1;
constexpr std::uint64_t HighestLevel = 99;

struct OptionDesign {
    const char* caption;
    int index;
    Twips place;
    const char* limits; // what Set takes for it, for screen readers
};

constexpr const char* HitOrMagicPointLimits = "0 to 999";
constexpr const char* AttributeLimits = "0 to 255; above 32 at your own risk";
constexpr const char* LevelLimits = "1 to 99";

// Rows in screen order; the index order differs.
constexpr OptionDesign HitAndMagicPointDesigns[] = {
    {"Current HP", 0, {360, 600, 2415, 375}, HitOrMagicPointLimits},
    {"Current MP", 2, {360, 1080, 2415, 375}, HitOrMagicPointLimits},
    {"Max HP", 1, {360, 1560, 2415, 375}, HitOrMagicPointLimits},
    {"Max MP", 3, {360, 2040, 2415, 375}, HitOrMagicPointLimits},
};
constexpr OptionDesign AttributeDesigns[] = {
    {"Strength", 0, {3360, 600, 975, 195}, AttributeLimits},
    {"Agility", 1, {3360, 840, 855, 195}, AttributeLimits},
    {"Vitality", 2, {3360, 1080, 855, 195}, AttributeLimits},
    {"Level", 6, {3360, 1320, 1215, 255}, LevelLimits},
    {"Intelligence", 3, {3360, 1680, 2535, 195}, AttributeLimits},
    {"Spirit", 4, {3360, 1920, 2535, 195}, AttributeLimits},
    {"Luck", 5, {3360, 2160, 2535, 195}, AttributeLimits},
};

} // namespace

FrmGenStat::FrmGenStat(Program& program)
    : DesignedWindow(QStringLiteral("FrmGenStat"), StatsTitle, 6435, 4410, designerFont()),
      m_program(program) {
    QWidget* client = this->client();

    // Each option lies in its frame, so that assistive technology names its group; all eleven
    // still form one group, so choosing any of them clears every other one, in both frames.
    const Twips hpmpPlace{240, 240, 2895, 2535};
    const Twips attPlace{3240, 240, 2895, 2535};
    m_frmHPMP = designControl<QGroupBox>(client, "FrmHPMP", hpmpPlace, QStringLiteral("HP/MP"));
    m_frmAtt = designControl<QGroupBox>(client, "FrmAtt", attPlace, QStringLiteral("Attributes"));

    m_stats = new QButtonGroup(this);
    QList<QAbstractButton*> screenOrder;
    const auto addOptions = [&](const auto& designs, const char* array, int firstId,
                                QGroupBox* frame, Twips frameAt, auto& options) {
        for (const OptionDesign& design : designs) {
            const Twips place{design.place.left - frameAt.left, design.place.top - frameAt.top,
                              design.place.width, design.place.height};
            auto* option = designControl<QRadioButton>(
                frame, QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(design.index), place,
                QLatin1String(design.caption));
            option->setAccessibleDescription(QLatin1String(design.limits));
            m_stats->addButton(option, firstId + design.index);
            options[static_cast<std::size_t>(design.index)] = option;
            screenOrder << option;
        }
    };
    addOptions(HitAndMagicPointDesigns, "OptHPMP", 0, m_frmHPMP, hpmpPlace, m_optHPMP);
    addOptions(AttributeDesigns, "OptAtt", FirstAttribute, m_frmAtt, attPlace, m_optAtt);
    // The arrows keep to the screen's order rather than wander between the frames.
    setArrowOrder(screenOrder);
    QList<QWidget*> tabChain(screenOrder.begin(), screenOrder.end());

    m_txtValue = designControl<QLineEdit>(client, "TxtValue", {1320, 3000, 3975, 495});
    m_txtValue->setAccessibleName(QStringLiteral("Value"));
    m_txtValue->setAccessibleDescription(
        QStringLiteral("The value to write for the chosen statistic"));
    m_txtValue->installEventFilter(this);
    m_label1 = designControl<QLabel>(client, "Label1", {240, 3720, 2175, 495});
    m_command3 = designControl<QPushButton>(client, "Command3", {2640, 3720, 1335, 495},
                                            QStringLiteral("Set"));
    m_command3->setDefault(true);
    // The label names the member "Set" writes to; assistive technology reads the two as one.
    m_command3->setAccessibleName(QStringLiteral("Set"));
    m_label1->setBuddy(m_command3);
    m_command1 = designControl<QPushButton>(client, "Command1", {4200, 3720, 1455, 495},
                                            QStringLiteral("Return to Selection"));

    m_command1->setAccessibleDescription(
        QStringLiteral("Hides this window and shows the main window"));
    // Enter on a focused button presses that button; anywhere else it presses "Set".
    pressFocusedButtonOnEnter(this);
    tabChain << m_txtValue << m_command3 << m_command1;
    setTabChain(tabChain);

    fitCaptions(captioned(screenOrder));
    fitCaptions({{m_frmHPMP}, {m_frmAtt}});
    fitCaptions({{m_label1, possiblePartyCaptions(MemberLabel)}});
    fitCaptions({{m_txtValue, {QString(HitOrMagicPointsLength, QLatin1Char('9'))}}});
    fitCaptions({{m_command3}, {m_command1}});

    QMenu* menu = addDesignMenu(this, "mnuMenu", QStringLiteral("&Menu"));
    m_mnuChoose = addDesignItem(menu, "mnuChoose", QStringLiteral("&Choose Character..."));
    addDesignItem(menu, "mnuNothing", QString(24, QLatin1Char('-')));
    m_mnuQuit = addDesignItem(menu, "MnuQuit", QStringLiteral("&Quit"));

    connect(m_command3, &QPushButton::clicked, this, &FrmGenStat::Command3_Click);
    connect(m_command1, &QPushButton::clicked, this, &FrmGenStat::Command1_Click);
    connect(m_mnuChoose, &QAction::triggered, this, &FrmGenStat::mnuChoose_Click);
    connect(m_mnuQuit, &QAction::triggered, this, &FrmGenStat::mnuQuit_Click);
    connect(&m_program.selection(), &Selection::changed, this, &FrmGenStat::CharacterChange);
}

void FrmGenStat::Form_Load() {
    CharacterChange();
}

void FrmGenStat::CharacterChange() {
    const Selection& selection = m_program.selection();
    m_label1->setText(MemberLabel + selection.name());
    // "Set" says whom it writes to, for screen readers and in its tip.
    const QString description = writesToMember(selection.name(), selection.index());
    m_command3->setToolTip(description);
    m_command3->setAccessibleDescription(description);
    // A screen reader says it as the window opens, too.
    setAccessibleDescription(description);
}

void FrmGenStat::Command3_Click() {
    const int chosen = m_stats->checkedId();
    const QString text = m_txtValue->text();
    if (chosen < 0) {
        m_program.dialogs().message(QStringLiteral("Choose a statistic first, then press Set."));
    } else if (chosen < FirstAttribute) {
        writeHitOrMagicPoints(chosen, text);
    } else if (chosen < LevelOption) {
        writeAttribute(chosen, text);
    } else {
        writeLevel(text);
    }
}

void FrmGenStat::writeHitOrMagicPoints(int field, const QString& text) {
    if (text.size() > HitOrMagicPointsLength) {
        m_program.dialogs().message(QStringLiteral("Hp/Mp Values are limited to 999"), StatsTitle);
        return;
    }
    if (text.isEmpty()) {
        return;
    }
    // Three characters hold at most 999, which a signed 16-bit field takes.
    const std::optional<std::uint64_t> value = readWholeNumber(text);
    if (!value) {
        refuseNonDigits();
        return;
    }
    const Field written = StatFields[static_cast<std::size_t>(field)];
    m_program.write([&](SaveImage& image, std::int16_t member) {
        return image.WriteWord(written.at(member).offset, static_cast<std::int16_t>(*value));
    });
}

void FrmGenStat::writeAttribute(int field, const QString& text) {
    Dialogs& dialogs = m_program.dialogs();
    const std::optional<std::uint64_t> value = readWholeNumber(text);
    if (text.isEmpty() || (value && *value > AttributeLimit)) {
        dialogs.message(QStringLiteral("Attribute Values are limited to 255"));
        return;
    }
    if (!value) {
        refuseNonDigits();
        return;
    }
    if (*value > AttributeWarningAbove) {
        dialogs.message(QStringLiteral("Stat higher than 32; Use at your own risk"));
    }
    // The member is the one selected when the byte is written, after the warning.
    const Field written = StatFields[static_cast<std::size_t>(field)];
    m_program.write([&](SaveImage& image, std::int16_t member) {
        return image.WriteByte(written.at(member).offset, static_cast<std::uint8_t>(*value));
    });
}

void FrmGenStat::writeLevel(const QString& text) {
    const std::optional<std::uint64_t> value = readWholeNumber(text);
    if (text.isEmpty() || (value && (*value < LowestLevel || *value > HighestLevel))) {
        m_program.dialogs().message(QStringLiteral("Level values are 1-99"));
        return;
    }
    if (!value) {
        refuseNonDigits();
        return;
    }
    // The game counts levels from 0. Written before it is confirmed, so that "Value Set!"
    // only ever follows a write that reached the file.
    m_program.write([&](SaveImage& image, std::int16_t member) {
        return image.WriteByte(Level.at(member).offset, static_cast<std::uint8_t>(*value - 1));
    });
}

void FrmGenStat::refuseNonDigits() {
    m_program.dialogs().message(QStringLiteral(
        "Type the value in digits only (0 to 9), without signs, points or letters."));
}

void FrmGenStat::Command1_Click() {
    hide();
    m_program.showMain();
}

void FrmGenStat::Form_Unload() {
    m_program.showMain();
}

void FrmGenStat::mnuChoose_Click() {
    m_program.showChooserBeside(this);
}

void FrmGenStat::mnuQuit_Click() {
    m_program.dialogs().endProgram();
}

bool FrmGenStat::TxtValue_KeyPress(QChar typed) {
    // Digits and Backspace; control characters (Enter, Ctrl+V, ...) are keys, not text.
    return (typed >= QLatin1Char('0') && typed <= QLatin1Char('9')) || !typed.isPrint();
}

bool FrmGenStat::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtValue && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A shortcut such as Ctrl+V types nothing, yet some systems (macOS) send its letter as
        // text; AltGr, which does type characters, comes with Alt.
        const Qt::KeyboardModifiers held = key->modifiers();
        if ((held & (Qt::ControlModifier | Qt::MetaModifier)) && !(held & Qt::AltModifier)) {
            return DesignedWindow::eventFilter(watched, event);
        }
        const QString typed = key->text();
        for (const QChar c : typed) {
            if (!TxtValue_KeyPress(c)) {
                return true; // discarded
            }
        }
    }
    return DesignedWindow::eventFilter(watched, event);
}

void FrmGenStat::keyPressEvent(QKeyEvent* event) {
    // "Set" is the window's default button: Enter in the value box or on an option presses it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Command3_Click();
        return;
    }
    DesignedWindow::keyPressEvent(event);
}
