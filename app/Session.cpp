#include "Session.h"

#include "FrmStart.h"
#include "SaveMessages.h"
#include "editors/class/FrmClass.h"
#include "editors/spells/Frmmagic.h"
#include "editors/stats/FrmGenStat.h"

Session::Session(SaveImage& image, Dialogs& dialogs) : m_image(image), m_dialogs(dialogs) {}

Session::~Session() {
    // Destroying a window is not closing it: no unload handler runs.
    delete m_magic.data();
    delete m_class.data();
    delete m_genStat.data();
    delete m_start.data();
}

template <class Window> Window* Session::ensure(QPointer<Window>& window) {
    if (!window) {
        window = new Window(*this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->Form_Load();
    }
    return window.data();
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

void Session::selectMember(int index, const QString& heroName) {
    if (index < 0 || index >= SaveLayout::MemberCount) {
        return;
    }
    CurrentOffset = static_cast<std::int16_t>(SaveLayout::memberOffset(index));
    CurrentName = heroName;
    genStat()->CharacterChange();
    classWindow()->CharC(CurrentName);
}

bool Session::reportWrite(SaveError error) {
    if (error != SaveError::None) {
        m_dialogs.message(saveFailureMessage(error), ProgramTitle, Dialogs::Icon::Warning);
        return false;
    }
    m_dialogs.message(QStringLiteral("Value Set!"));
    return true;
}
