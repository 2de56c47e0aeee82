#include "FrmClass.h"

#include "app/PartyNames.h"
#include "app/Program.h"
#include "app/Selection.h"
#include "toolkit/CaptionFit.h"
#include "toolkit/DesignLayout.h"
#include "toolkit/DesignLine.h"
#include "toolkit/DesignedWindow.h"
#include "toolkit/Dialogs.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

struct OptionDesign {
    const char* name;
    Twips place;
    const char* placeInTree; // what the lines between the options show, in words
};

// In class-slot order, which is also the tab order.
constexpr std::array<OptionDesign, ClassSlotCount> OptionDesigns = {{
    {"OptBase", {2040, 360, 1215, 255}, "Base class"},
    {"OptLight", {720, 1560, 1215, 255}, "First promotion, light branch"},
    {"OptDark", {3600, 1560, 1215, 255}, "First promotion, dark branch"},
    {"OptLightLight", {0, 2880, 1455, 255}, "Second promotion, light branch of the light class"},
    {"OptLightDark", {1560, 2880, 1455, 255}, "Second promotion, dark branch of the light class"},
    {"OptDarkLight", {3000, 2880, 1455, 255}, "Second promotion, light branch of the dark class"},
    {"OptDarkDark", {4560, 2880, 1455, 255}, "Second promotion, dark branch of the dark class"},
}};

const QString MemberLabel = QStringLiteral("Current Character: ");

// Every name `slot` may show: its design caption, or any hero's class there.
QStringList possibleClassNames(int slot) {
    QStringList names{designCaptionOf(static_cast<ClassSlot>(slot))};
    for (const QString& hero : possiblePartyCaptions()) {
        if (const std::optional<QStringList> classes = classNamesOf(hero)) {
            names << classes->at(slot);
        }
    }
    return names;
}

struct LineDesign {
    int x1, y1, x2, y2;
};

// The edges of the tree, Line1 to Line6.
constexpr LineDesign LineDesigns[] = {
    {3000, 600, 3960, 1560}, {1320, 1560, 2280, 600},  {1080, 1800, 2040, 2760},
    {120, 2760, 1080, 1800}, {4320, 1800, 5280, 2760}, {3240, 2760, 4200, 1800},
};

} // namespace

FrmClass::FrmClass(Program& program)
    : DesignedWindow(QStringLiteral("FrmClass"), QStringLiteral("Class Select"), 6105, 3870,
                     designerFont()),
      m_program(program) {
    QWidget* client = this->client();

    m_label1 = designControl<QLabel>(client, "Label1", {120, 3360, 2415, 255},
                                     QStringLiteral("Current Player:"));

    int lineNumber = 1;
    for (const LineDesign& design : LineDesigns) {
        auto* line = new DesignLine(client, design.x1, design.y1, design.x2, design.y2);
        line->setObjectName(QStringLiteral("Line%1").arg(lineNumber++));
    }

    // The options lie directly on the window and form one group; none is marked at first.
    m_classes = new QButtonGroup(this);
    for (int i = 0; i < ClassSlotCount; ++i) {
        const OptionDesign& design = OptionDesigns[static_cast<std::size_t>(i)];
        auto* option = designControl<QRadioButton>(client, design.name, design.place,
                                                   designCaptionOf(static_cast<ClassSlot>(i)));
        option->setAccessibleDescription(QLatin1String(design.placeInTree));
        m_classes->addButton(option, i);
        m_options[static_cast<std::size_t>(i)] = option;
    }

    m_cmdSet = designControl<QPushButton>(client, "CmdSet", {3000, 3360, 1935, 375},
                                          QStringLiteral("Set"));
    // The label names the member "Set" writes to; assistive technology reads the two as one.
    m_cmdSet->setAccessibleName(QStringLiteral("Set"));
    m_label1->setBuddy(m_cmdSet);

    QMenu* menu = addDesignMenu(this, "mnumnu", QStringLiteral("&Menu"));
    m_mnuChoose = addDesignItem(menu, "mnuChoose", QStringLiteral("&Choose Character..."));
    addDesignItem(menu, "mnuNothing", QString(23, QLatin1Char('-')));
    m_mnuQuit = addDesignItem(menu, "mnuQuit", QStringLiteral("&Quit"));

    // The arrows go through the tree in its order, as Tab does, not by where the options
    // happen to stand on the screen.
    setArrowOrder(QList<QAbstractButton*>(m_options.begin(), m_options.end()));
    QList<QWidget*> tabChain(m_options.begin(), m_options.end());
    tabChain << m_cmdSet;
    setTabChain(tabChain);
    pressFocusedButtonOnEnter(this);

    QList<Captioned> options;
    for (int i = 0; i < ClassSlotCount; ++i) {
        options << Captioned{m_options[static_cast<std::size_t>(i)], possibleClassNames(i)};
    }
    fitCaptions(options);
    fitCaptions({{m_label1, possiblePartyCaptions(MemberLabel)}});
    fitCaptions({{m_cmdSet}});

    connect(m_cmdSet, &QPushButton::clicked, this, &FrmClass::CmdSet_Click);
    connect(m_mnuChoose, &QAction::triggered, this, &FrmClass::mnuChoose_Click);
    connect(m_mnuQuit, &QAction::triggered, this, &FrmClass::mnuQuit_Click);
    connect(&m_program.selection(), &Selection::changed, this,
            [this] { CharC(m_program.selection().name()); });
}

void FrmClass::Form_Load() {
    // The label always names the member that Set writes to, a member of no known hero too.
    CharC(m_program.selection().name());
}

void FrmClass::CharC(const QString& heroName) {
    // The label names the selected member; at every call site that is `heroName` too. "Set"
    // says whom it writes to, for screen readers and in its tip.
    const Selection& selection = m_program.selection();
    m_label1->setText(MemberLabel + selection.name());
    const QString description = writesToMember(selection.name(), selection.index());
    m_cmdSet->setToolTip(description);
    m_cmdSet->setAccessibleDescription(description);
    // A screen reader says it as the window opens, too.
    setAccessibleDescription(description);
    const std::optional<QStringList> names = classNamesOf(heroName);
    if (!names) {
        return;
    }
    for (int i = 0; i < ClassSlotCount; ++i) {
        m_options[static_cast<std::size_t>(i)]->setText(names->at(i));
    }
}

void FrmClass::CmdSet_Click() {
    const int checked = m_classes->checkedId();
    if (checked < 0) {
        m_program.dialogs().message(QStringLiteral("Choose a class first, then press Set."));
        return;
    }
    // Stage, path and tag go in as one change: a member never holds half of a class.
    m_program.write([&](SaveImage& image, std::int16_t member) {
        return image.WriteTogether(classWrites(static_cast<ClassSlot>(checked), member));
    });
}

void FrmClass::Form_Unload() {
    m_program.showMain();
}

void FrmClass::mnuChoose_Click() {
    m_program.showChooserBeside(this);
    Form_Load();
}

void FrmClass::mnuQuit_Click() {
    m_program.dialogs().endProgram();
}
