#include "app/start/FrmStart.h"

#include "app/editing/PartyNames.h"
#include "app/editing/Program.h"
#include "app/editing/Selection.h"
#include "app/file/Backups.h"
#include "app/file/SaveChoice.h"
#include "app/file/SaveMessages.h"
#include "app/file/SaveWriter.h"
#include "app/file/SlotNews.h"
#include "app/start/FrmStartDesign.h"
#include "app/start/Money.h"
#include "app/start/SaveFolders.h"
#include "app/start/SavesMenu.h"
#include "save/SaveImage.h"
#include "toolkit/design/CaptionFit.h"
#include "toolkit/design/DesignLayout.h"
#include "toolkit/design/DesignTable.h"
#include "toolkit/design/DesignedWindow.h"
#include "toolkit/design/OptionGroup.h"
#include "toolkit/dialogs/Chosen.h"
#include "toolkit/dialogs/Dialogs.h"
#include "toolkit/dialogs/NativePath.h"
#include "toolkit/numbers/NumberText.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

using namespace SaveLayout;

namespace {

const QString SaveFileFilter = QStringLiteral("SaveRam Files (*.SRM)|*.srm");
// Not the program's title: the box that refuses a file has always been headed with this
// spelling, capital R and all, and players who know the editor know it by that.
const QString StartUpTitle = QStringLiteral("Kelmar SaveRam Editor");

// The money box has no length limit of its own: that would cut a pasted "1000000" to
// "100000", and Set would write a number nobody typed. Set refuses the whole text instead.

} // namespace

FrmStart::FrmStart(Program& program)
    : DesignedWindow(QStringLiteral("FrmStart"), QStringLiteral("Select"), FrmStartArea.width,
                     FrmStartArea.height),
      m_program(program) {
    setWindowIcon(program.icon());
    placeControls();
    describeControls();
    connectControls();
}

void FrmStart::placeControls() {
    const DesignedControls controls(client(), FrmStartDesign);
    m_generalStats = controls.find<QPushButton>("cmdGenStats");
    m_magic = controls.find<QPushButton>("Command1");
    m_class = controls.find<QPushButton>("Command3");
    m_party = new QButtonGroup(this);
    const QList<QRadioButton*> options = controls.indexed<QRadioButton>("Optionchr");
    for (int i = 0; i < MemberCount; ++i) {
        QRadioButton* option = options[i];
        option->setText(PartyDesignCaptions[i]);
        m_party->addButton(option, i);
        m_partyOptions[static_cast<std::size_t>(i)] = option;
    }
    m_partyOptions[0]->setChecked(true);
    m_luc = controls.find<QLineEdit>("TxtLuc");
    m_setLuc = controls.find<QPushButton>("Command4");

    m_quit = addDesignBarItem(this, "mnuQuit", QStringLiteral("&Quit"));
    m_open = addDesignBarItem(this, "mnuOpen", QStringLiteral("&Open…"));
    m_open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_open->setToolTip(QStringLiteral("Opens another save file in place of this one (Ctrl+O)"));
    new SavesMenu(this, m_program);
    tabToCheckedOption(m_party);

    const QStringList partyCaptions = possiblePartyCaptions();
    controls.fitCaptions([&](const QWidget* control) {
        if (control == m_luc) {
            return QStringList{QString(LucBoxLength, QLatin1Char('9'))};
        }
        const bool partyOption = std::find(m_partyOptions.begin(), m_partyOptions.end(), control) !=
                                 m_partyOptions.end();
        return partyOption ? partyCaptions : QStringList();
    });
}

void FrmStart::describeControls() {
    setAccessibleDescription(
        QStringLiteral("Pick the party member to edit, open an editor, or set the party's money"));
}

void FrmStart::connectControls() {
    pressFocusedButtonOnEnter(this);
    onOptionChosen(m_party, this, [this](int index) { memberChosen(index); });
    // The mark is always on the member the editors write to, however it was chosen.
    connect(&m_program.selection(), &Selection::changed, this, &FrmStart::showSelection);
    connect(m_generalStats, &QPushButton::clicked, this, &FrmStart::generalStatsClicked);
    connect(m_magic, &QPushButton::clicked, this, &FrmStart::magicClicked);
    connect(m_class, &QPushButton::clicked, this, &FrmStart::classClicked);
    connect(m_setLuc, &QPushButton::clicked, this, &FrmStart::setLucClicked);
    connect(m_luc, &QLineEdit::returnPressed, this, &FrmStart::setLucClicked);
    connect(m_quit, &QAction::triggered, this, &FrmStart::quitClicked);
    onChosen(m_open, this, &FrmStart::openClicked);
}

void FrmStart::load() {
    const QString named = m_program.takeStartFile();
    if ((named.isEmpty() || !takeSaveFile(named, Picked::Elsewhere)) && !selectSaveFile()) {
        return;
    }
    show();
    labelParty();
}

void FrmStart::openSaveFile(const QString& path) {
    if (takeSaveFile(path, Picked::Elsewhere)) {
        labelParty();
    }
}

void FrmStart::showSelection() {
    const Selection& selection = m_program.selection();
    for (int member = 0; member < MemberCount; ++member) {
        m_partyOptions[static_cast<std::size_t>(member)]->setText(selection.caption(member));
    }
    showChecked(m_party, selection.index());
}

// Asks until the user picks a file with a game in any of its saves, or cancels; the first
// save with a game is the one opened. Returns with
// the save file open, or false once the program has been ended.
bool FrmStart::selectSaveFile() {
    m_program.dialogs().message(
        QStringLiteral("Locate your Saveram File (e.g. Kelmar.srm, Dovrin3.srm)"));
    if (chooseSaveFile()) {
        return true;
    }
    m_program.dialogs().endProgram();
    return false;
}

bool FrmStart::chooseSaveFile() {
    Dialogs& dialogs = m_program.dialogs();
    const SaveFolders folders = saveFoldersHere();
    for (;;) {
        const QString path = dialogs.openFile(SaveFileFilter, folders.start, folders.found);
        dialogs.processEvents();
        if (path.isEmpty()) {
            return false;
        }
        if (takeSaveFile(path, Picked::InDialog)) {
            return true;
        }
    }
}

bool FrmStart::takeSaveFile(const QString& path, Picked picked) {
    Dialogs& dialogs = m_program.dialogs();
    SaveImage candidate = m_program.newImage();
    if (const SaveError error = candidate.Open(toNativePath(path)); error != SaveError::None) {
        dialogs.message(openFailureMessage(error, path), Dialogs::Icon::Warning);
        return false;
    }
    // Reading whole saves also refuses a file too short to hold one: nothing may ever be
    // written to such a file. The first save with a game is the one opened.
    const Expected<SlotBytes> game = SaveChoice::chooseFirstGame(candidate);
    if (game) {
        m_program.image() = std::move(candidate);
        m_program.backups().fileOpened(path);
        m_program.news().opened(path, *game);
        rememberSaveFolder(path);
        return true;
    }
    const SaveError read = game.error();
    // A save cut short still carries its marker: the user chose the right file, and
    // sending them to look for another would mislead them. So would calling a file that
    // could not be read at all no save.
    std::array<std::uint8_t, SlotMarker.width> marker{};
    const bool cutShort = read == SaveError::TooShort &&
                          candidate.ReadBytes(0, marker) == SaveError::None &&
                          hasSlotMarker(marker);
    if (cutShort || read == SaveError::ReadFailed) {
        dialogs.message(openFailureMessage(read, path), Dialogs::Icon::Warning);
    } else if (picked == Picked::InDialog) {
        dialogs.message(QStringLiteral("Locate the right file or make a save in the first slot"),
                        StartUpTitle);
    } else {
        // Nobody chose it in the dialog just now: the message names the file it refuses.
        dialogs.message(openFailureMessage(SaveError::NoSlotMarker, path), Dialogs::Icon::Warning);
    }
    return false;
}

// Names the party from the file just opened and selects its first member: every window,
// editors included, then shows this party and member, and the next Set writes there.
void FrmStart::labelParty() {
    const Expected<Party> read = m_program.image().readParty();
    // Codes no hero has, where it cannot be read: the buttons keep their design captions, and
    // the first Set, finding the real party in the slot, shows it before anything is written.
    const Party party = read ? *read : Party{0xFF, 0xFF, 0xFF};
    m_program.selection().reset(party);
}

void FrmStart::memberChosen(int index) {
    m_program.selectMember(index);
}

void FrmStart::generalStatsClicked() {
    m_program.showStatsInPlaceOf(this);
    hide();
}

void FrmStart::magicClicked() {
    m_program.showMagicBeside(this);
}

void FrmStart::classClicked() {
    m_program.showClassBeside(this);
}

void FrmStart::setLucClicked() {
    const std::optional<std::uint32_t> luc = parseWholeNumber(m_luc->text(), LucMaximum);
    if (!luc) {
        m_program.dialogs().message(
            QStringLiteral("Luc must be a whole number from 0 to 999999, in digits only."));
        return;
    }
    m_program.writer().write(lucChange(*luc));
}

void FrmStart::openClicked() {
    if (chooseSaveFile()) {
        labelParty();
    }
}

void FrmStart::unload() {
    m_program.image().Close();
    m_program.news().closed();
}

void FrmStart::quitClicked() {
    m_program.dialogs().endProgram();
}
