#include "Session.h"

#include "app/FrmStart.h"
#include "app/ProgramIcon.h"
#include "editors/chooser/FrmChar.h"
#include "editors/class/FrmClass.h"
#include "editors/spells/Frmmagic.h"
#include "editors/stats/FrmGenStat.h"
#include "toolkit/Dialogs.h"
#include "toolkit/WindowPlacement.h"

#include <algorithm>

Session::Session(SaveImage& image, Dialogs& dialogs) : m_image(image), m_dialogs(dialogs) {}

Session::~Session() {
    // Destroying a window is not closing it: no unload handler runs.
    delete m_chooser.data();
    delete m_magic.data();
    delete m_class.data();
    delete m_genStat.data();
    delete m_start.data();
}

template <class Window> Window* Session::ensure(QPointer<Window>& window) {
    // A closed window lingers until the event loop deletes it; Qt clears its delete-on-close
    // mark as it closes. It must not be handed out again: it has unloaded (the main window
    // has closed the save file), and its next use is meant to create it afresh.
    if (window && !window->testAttribute(Qt::WA_DeleteOnClose)) {
        window.clear();
    }
    if (!window) {
        window = new Window(*this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->Form_Load();
    }
    return window.data();
}

const QIcon& Session::icon() {
    if (m_icon.isNull()) {
        m_icon = programIcon();
    }
    return m_icon;
}

FrmStart* Session::start() {
    return ensure(m_start);
}

FrmGenStat* Session::genStat() {
    return ensure(m_genStat);
}

FrmClass* Session::classWindow() {
    return ensure(m_class);
}

Frmmagic* Session::magic() {
    return ensure(m_magic);
}

FrmChar* Session::chooser() {
    return ensure(m_chooser);
}

bool Session::write(const Change& change) {
    return m_writer.write(change);
}

void Session::selectMember(int index) {
    if (index < 0 || index >= Selection::MemberCount) {
        return;
    }
    // The windows that show the member exist before it changes, so that they follow it.
    genStat();
    classWindow();
    m_selection.select(index);
}

void Session::loadMain() {
    start();
}

void Session::showMain() {
    start()->show();
}

void Session::showStatsInPlaceOf(QWidget* window) {
    showInPlaceOf(genStat(), window);
}

void Session::showClassBeside(QWidget* window) {
    showBeside(classWindow(), window);
}

void Session::showMagicBeside(QWidget* window) {
    showBeside(magic(), window);
}

void Session::showChooserBeside(QWidget* window) {
    showBeside(chooser(), window);
}

void Session::endIfNothingShown() {
    const QWidget* windows[] = {m_start, m_genStat, m_class, m_magic, m_chooser};
    if (std::ranges::none_of(windows, [](const QWidget* w) { return w && w->isVisible(); })) {
        m_dialogs.endProgram();
    }
}
