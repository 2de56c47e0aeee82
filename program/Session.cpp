#include "Session.h"

#include "app/inthefile/InTheFileWindow.h"
#include "app/inthefile/SlotTableModel.h"
#include "app/start/FrmStart.h"
#include "app/start/ProgramIcon.h"
#include "editors/chooser/FrmChar.h"
#include "editors/class/ClassTable.h"
#include "editors/class/FrmClass.h"
#include "editors/spells/Frmmagic.h"
#include "editors/spells/SpellCatalogue.h"
#include "editors/stats/FrmGenStat.h"
#include "toolkit/design/DesignLayout.h"
#include "toolkit/design/WindowPlacement.h"
#include "toolkit/dialogs/Dialogs.h"

#include <QAction>
#include <QPointer>

#include <tuple>
#include <type_traits>

namespace {

// The names the editors' tables give the slot's codes.
SlotNames editorsNames() {
    return {
        [](const QString& hero, std::uint8_t stage, std::uint8_t path, std::uint8_t stageTag) {
            return classNameOf(hero, {stage, path, stageTag});
        },
        [](int id) { return spellListNameOf(id); },
        [](std::uint8_t target) { return targetCaptionOf(target); },
        [](std::uint8_t target) { return targetSpokenNameOf(target); },
    };
}

} // namespace

struct Session::Windows {
    // In the order they are destroyed.
    std::tuple<QPointer<FrmChar>, QPointer<Frmmagic>, QPointer<FrmClass>, QPointer<FrmGenStat>,
               QPointer<FrmStart>>
        designed;
    QPointer<InTheFileWindow> inTheFile;
};

template <class Window> Window* Session::window() {
    QPointer<Window>& window = std::get<QPointer<Window>>(m_windows->designed);
    // A closed window lingers until the event loop deletes it; Qt clears its delete-on-close
    // mark as it closes. It must not be handed out again: it has unloaded (the main window
    // has closed the save file), and its next use is meant to create it afresh.
    if (window && !window->testAttribute(Qt::WA_DeleteOnClose)) {
        window.clear();
    }
    if (!window) {
        window = new Window(*this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        m_drops.takeDropsOn(window);
        if constexpr (std::is_base_of_v<QMainWindow, Window>) {
            addInTheFileItem(window);
        }
        window->load();
    }
    return window.data();
}

template FrmStart* Session::window<FrmStart>();
template FrmGenStat* Session::window<FrmGenStat>();
template FrmClass* Session::window<FrmClass>();
template Frmmagic* Session::window<Frmmagic>();
template FrmChar* Session::window<FrmChar>();

Session::Session(SaveImage& image, Dialogs& dialogs, const QString& backupsFolder,
                 SaveImage::Opener opener)
    : m_image(image), m_opener(std::move(opener)), m_dialogs(dialogs), m_backups(backupsFolder),
      m_history(m_news, m_writer, m_dialogs, m_choice, editorsNames()),
      m_drops([this](const QString& path) { openDropped(path); }),
      m_windows(std::make_unique<Windows>()) {
    // A file picked up in the save's place, whoever noticed it, is a new file to back up.
    QObject::connect(&m_news, &SlotNews::fileStarted, &m_backups, &Backups::filePickedUpAgain);
    QObject::connect(&m_choice, &SaveChoice::chosenChanged, &m_choice, [this] { nameInTheFile(); });
    // Another file opens at its own first game: "In the File" names that save.
    QObject::connect(&m_news, &SlotNews::fileStarted, &m_choice, [this] { nameInTheFile(); });
}

void Session::nameInTheFile() {
    if (InTheFileWindow* view = m_windows->inTheFile.data()) {
        view->setWindowTitle(
            QStringLiteral("In the File: %1").arg(SaveChoice::nameOf(m_choice.chosen())));
    }
}

Session::~Session() {
    // Destroying a window is not closing it: no unload handler runs.
    delete m_windows->inTheFile.data();
    std::apply([](auto&... windows) { (delete windows.data(), ...); }, m_windows->designed);
}

bool Session::write(const SaveChange& change) {
    return m_writer.write(change);
}

InTheFileWindow* Session::inTheFile() const {
    return m_windows->inTheFile.data();
}

const QIcon& Session::icon() {
    if (m_icon.isNull()) {
        m_icon = programIcon();
    }
    return m_icon;
}

void Session::selectMember(int index) {
    if (index < 0 || index >= Selection::MemberCount) {
        return;
    }
    // The windows that show the member exist before it changes, so that they follow it.
    window<FrmGenStat>();
    window<FrmClass>();
    m_selection.select(index);
}

void Session::openDropped(const QString& path) {
    QPointer<FrmStart>& main = std::get<QPointer<FrmStart>>(m_windows->designed);
    if (main && main->testAttribute(Qt::WA_DeleteOnClose)) {
        main->openSaveFile(path);
        return;
    }
    openAtStart(path);
    showMain();
}

void Session::loadMain() {
    window<FrmStart>();
}

void Session::showMain() {
    QWidget* main = window<FrmStart>();
    if (main->isVisible()) {
        return;
    }
    // A main window hidden for the stats window comes back where the user last saw it; a new
    // one is placed by the window manager.
    if (main->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        showAgainAt(main, main->pos());
    } else {
        main->show();
    }
}

void Session::showStatsInPlaceOf(QWidget* window) {
    showInPlaceOf(this->window<FrmGenStat>(), window);
}

void Session::showClassBeside(QWidget* window) {
    showBeside(this->window<FrmClass>(), window);
}

void Session::showMagicBeside(QWidget* window) {
    showBeside(this->window<Frmmagic>(), window);
}

void Session::showChooserBeside(QWidget* window) {
    showBeside(this->window<FrmChar>(), window);
}

void Session::addInTheFileItem(QMainWindow* window) {
    if (!window->menuWidget()) {
        return;
    }
    QAction* item = addDesignBarItem(window, "mnuInTheFile", QStringLiteral("&In the File"));
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    item->setToolTip(QStringLiteral("Shows what the save file holds now (Ctrl+I)"));
    QObject::connect(item, &QAction::triggered, window,
                     [this, window] { showInTheFileBeside(window); });
}

void Session::showInTheFileBeside(QWidget* window) {
    QPointer<InTheFileWindow>& inTheFile = m_windows->inTheFile;
    if (!inTheFile) {
        auto* model = new SlotTableModel(m_news, m_selection, editorsNames());
        inTheFile = new InTheFileWindow(model, m_news, m_history, m_backups, m_dialogs);
        inTheFile->setAttribute(Qt::WA_DeleteOnClose);
        inTheFile->setWindowIcon(icon());
        nameInTheFile();
        m_drops.takeDropsOn(inTheFile);
    }
    showBesideShrinking(inTheFile, window, inTheFile->smallestUseful());
}

void Session::endIfNothingShown() {
    const bool anyShown =
        (m_windows->inTheFile && m_windows->inTheFile->isVisible()) ||
        std::apply(
            [](const auto&... windows) { return ((windows && windows->isVisible()) || ...); },
            m_windows->designed);
    if (!anyShown) {
        m_dialogs.endProgram();
    }
}
