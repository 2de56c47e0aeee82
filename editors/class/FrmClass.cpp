#include "FrmClass.h"

#include "FrmClassDesign.h"
#include "app/editing/PartyNames.h"
#include "app/editing/Program.h"
#include "app/editing/Selection.h"
#include "toolkit/design/CaptionFit.h"
#include "toolkit/design/DesignLayout.h"
#include "toolkit/design/DesignLine.h"
#include "toolkit/design/DesignTable.h"
#include "toolkit/design/DesignedWindow.h"
#include "toolkit/design/OptionGroup.h"
#include "toolkit/dialogs/Dialogs.h"

#include <algorithm>

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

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

} // namespace

FrmClass::FrmClass(Program& program)
    : DesignedWindow(QStringLiteral("FrmClass"), QStringLiteral("Class Select"), FrmClassArea.width,
                     FrmClassArea.height, designerFont()),
      m_program(program) {
    placeControls();
    connectControls();
}

void FrmClass::placeControls() {
    QWidget* client = this->client();
    // Drawn under the options they join.
    int lineNumber = 1;
    for (const LineDesign& design : FrmClassLines) {
        auto* line = new DesignLine(client, design.x1, design.y1, design.x2, design.y2);
        line->setObjectName(QStringLiteral("Line%1").arg(lineNumber++));
    }
    const DesignedControls controls(client, FrmClassDesign);
    m_memberLabel = controls.find<QLabel>("Label1");
    m_set = controls.find<QPushButton>("CmdSet");

    // The options lie directly on the window and form one group; none is marked at first.
    m_classes = new QButtonGroup(this);
    const QList<QRadioButton*> options = controls.every<QRadioButton>();
    for (int i = 0; i < ClassSlotCount; ++i) {
        QRadioButton* option = options[i];
        option->setText(designCaptionOf(static_cast<ClassSlot>(i)));
        m_classes->addButton(option, i);
        m_options[static_cast<std::size_t>(i)] = option;
    }

    QMenu* menu = addDesignMenu(this, "mnumnu", QStringLiteral("&Menu"));
    m_chooseCharacter = addDesignItem(menu, "mnuChoose", QStringLiteral("&Choose Character..."));
    addDesignItem(menu, "mnuNothing", QString(23, QLatin1Char('-')));
    m_quit = addDesignItem(menu, "mnuQuit", QStringLiteral("&Quit"));

    // The arrows go through the tree in its order, as Tab does, not by where the options
    // happen to stand on the screen.
    setArrowOrder(QList<QAbstractButton*>(m_options.begin(), m_options.end()));
    tabToCheckedOption(m_classes);

    controls.fitCaptions([this](const QWidget* control) {
        if (control == m_memberLabel) {
            return possiblePartyCaptions(MemberLabel);
        }
        const auto option = std::find(m_options.begin(), m_options.end(), control);
        return option == m_options.end()
                   ? QStringList()
                   : possibleClassNames(static_cast<int>(option - m_options.begin()));
    });
}

void FrmClass::connectControls() {
    pressFocusedButtonOnEnter(this);
    connect(m_set, &QPushButton::clicked, this, &FrmClass::setClicked);
    connect(m_chooseCharacter, &QAction::triggered, this, &FrmClass::chooseCharacterClicked);
    connect(m_quit, &QAction::triggered, this, &FrmClass::quitClicked);
    connect(&m_program.selection(), &Selection::changed, this,
            [this] { showMember(m_program.selection().name()); });
}

void FrmClass::load() {
    // The label always names the member that Set writes to, a member of no known hero too.
    showMember(m_program.selection().name());
}

void FrmClass::showMember(const QString& heroName) {
    // The label names the selected member; at every call site that is `heroName` too. "Set"
    // says whom it writes to, for screen readers and in its tip.
    const Selection& selection = m_program.selection();
    m_memberLabel->setText(MemberLabel + selection.name());
    describeWhomSetWrites(this, m_set, selection);
    const std::optional<QStringList> names = classNamesOf(heroName);
    if (!names) {
        return;
    }
    for (int i = 0; i < ClassSlotCount; ++i) {
        m_options[static_cast<std::size_t>(i)]->setText(names->at(i));
    }
}

void FrmClass::setClicked() {
    const int checked = m_classes->checkedId();
    if (checked < 0) {
        m_program.dialogs().message(QStringLiteral("Choose a class first, then press Set."));
        return;
    }
    m_program.write(classChange(static_cast<ClassSlot>(checked)));
}

void FrmClass::keyPressEvent(QKeyEvent* event) {
    // Enter on a class presses "Set", as Enter on an option does in the other editors; a
    // focused button takes Enter itself.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_classes->buttons().contains(focusWidget())) {
        setClicked();
        return;
    }
    DesignedWindow::keyPressEvent(event);
}

void FrmClass::unload() {
    m_program.showMain();
}

void FrmClass::chooseCharacterClicked() {
    m_program.showChooserBeside(this);
    load();
}

void FrmClass::quitClicked() {
    m_program.dialogs().endProgram();
}
