#include "StartedProgram.h"
#include "DataTable.h"
#include "Find.h"

#include "app/file/SaveMessages.h"
#include "app/start/FrmStart.h"
#include "editors/chooser/FrmChar.h"
#include "editors/class/FrmClass.h"
#include "editors/spells/Frmmagic.h"
#include "editors/stats/FrmGenStat.h"
#include "save/SaveLayout.h"
#include "toolkit/accessibility/AccessibilityMends.h"
#include "toolkit/design/DesignStyle.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

const RecordedMessage ValueSet{QStringLiteral("Value Set!"), ExpectedTitle};

StartedProgram::StartedProgram(std::array<std::uint8_t, 3> heroes) {
    // As the program starts: its style, and its text boxes read through the mended interface.
    installAccessibilityMends();
    installDesignStyle();
    fixture.setHeroCodes(heroes[0], heroes[1], heroes[2]);
    dialogs.answerFile(fixture.path());
    window = session.window<FrmStart>();
    dialogs.messages.clear();
}

StartedProgram::StartedProgram(const std::function<void(SaveFixture&)>& prepare) {
    installAccessibilityMends();
    installDesignStyle();
    prepare(fixture);
    dialogs.answerFile(fixture.path());
    dialogs.answerFile(QString());
    window = session.window<FrmStart>();
}

QWidget* StartedProgram::mainWindow() const {
    return window.data();
}

void StartedProgram::selectMember(int index) const {
    clickOption(find<QRadioButton>(QStringLiteral("Optionchr(%1)").arg(index)));
}

namespace {

// How the user reaches each window from the main window: one of its buttons, then perhaps an
// item of the menu of the window that button opened.
struct Way {
    const char* window;
    const char* mainButton;
    const char* menuItem = nullptr;
};

constexpr Way Ways[] = {
    {"FrmGenStat", "cmdGenStats"},
    {"FrmClass", "Command3"},
    {"Frmmagic", "Command1"},
    {"FrmChar", "Command3", "mnuChoose"},
};

// The program's window named `name`, if it is on screen.
QWidget* shownWindow(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace

QWidget* StartedProgram::openEditor(const QString& mainButton) {
    QTest::mouseClick(find<QPushButton>(mainButton), Qt::LeftButton);
    for (const Way& way : Ways) {
        if (mainButton == QLatin1String(way.mainButton) && !way.menuItem) {
            return shownWindow(QLatin1String(way.window));
        }
    }
    return nullptr;
}

QWidget* StartedProgram::openWindow(const QString& name) {
    if (name == QLatin1String("FrmStart")) {
        return window;
    }
    for (const Way& way : Ways) {
        if (name != QLatin1String(way.window)) {
            continue;
        }
        QWidget* opened = openEditor(QLatin1String(way.mainButton));
        if (way.menuItem) {
            child<QAction>(opened, QLatin1String(way.menuItem))->trigger();
            opened = shownWindow(name);
        }
        return opened;
    }
    return nullptr;
}

bool activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void clickOption(QAbstractButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

void checkArrowMovesMark(QAbstractButton* from, Qt::Key key, QAbstractButton* to) {
    QTest::keyClick(from, key);
    QCOMPARE(QApplication::focusWidget(), to);
    QVERIFY(to->isChecked());
    QVERIFY(!from->isChecked());
}

void addWriteFaultRows() {
    const DataTable<FileOp, SaveError, bool> row("op", "error", "partial");
    row("file replaced", FileOp::Check, SaveError::FileReplaced, false);
    row("read fails", FileOp::Read, SaveError::ReadFailed, false);
    row("write fails", FileOp::Write, SaveError::WriteFailed, false);
    row("disk full halfway", FileOp::Write, SaveError::DiskFull, true);
}

QString injectedFailureMessage(SaveError error) {
    return error == SaveError::FileReplaced ? reopenedMessage() : saveFailureMessage(error);
}
