#pragma once

#include "FaultyFile.h"
#include "Find.h"
#include "SaveFixture.h"
#include "ScriptedDialogs.h"
#include "SyntheticSave.h"
#include "program/Session.h"
#include "save/SaveImage.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <memory>

class FrmStart;

// "Value Set!" as every editor confirms a write.
extern const RecordedMessage ValueSet;

// The program started on a fixture save, past the start-up messages, with the main window
// shown. Heroes are given as codes for members 1 to 3.
struct StartedProgram {
    explicit StartedProgram(std::array<std::uint8_t, 3> heroes = {0, 1, 2});
    // The same, with the file made ready by `prepare` first (games in other saves, a shorter
    // file); the start-up's messages are kept, the prompt first. A start-up that refuses the
    // file is answered with a cancel.
    explicit StartedProgram(const std::function<void(SaveFixture&)>& prepare);

    template <class T> T* find(const QString& name) const { return child<T>(mainWindow(), name); }
    // The main window, as the party buttons' parent.
    QWidget* mainWindow() const;

    // Picks member `index` (0 to 2) with its party button, as the user does.
    void selectMember(int index) const;
    // Presses the main window's button for an editor ("cmdGenStats", "Command1" for the spell
    // window, "Command3" for the class window) and gives that editor if it is now on screen.
    QWidget* openEditor(const QString& mainButton);
    // Opens a window by its name as the user reaches it: the main window is already up, the
    // editors open from its buttons, the choose-character window from the class window's menu.
    QWidget* openWindow(const QString& name);
    // The same, for a window named by its class: open<FrmClass>().
    template <class Window> Window* open() {
        return qobject_cast<Window*>(
            openWindow(QLatin1String(Window::staticMetaObject.className())));
    }

    SaveFixture fixture;
    ScriptedDialogs dialogs;
    std::shared_ptr<FaultPlan> plan = std::make_shared<FaultPlan>();
    SaveImage image{faultyOpener(plan)};
    // Made by the first backup.
    QTemporaryDir dataFolder;
    Session session{image, dialogs, dataFolder.filePath(QStringLiteral("backups")),
                    faultyOpener(plan)};
    QPointer<FrmStart> window;
};

// Makes `window` the active window, as the user's click on it does, so that the keyboard's
// focus and key presses are in it. Gives false if the platform did not activate it.
[[nodiscard]] bool activate(QWidget* window);

// Clicks an option button on its indicator: the right part of a wide option button does
// not take clicks.
void clickOption(QAbstractButton* option);

// Presses `key` on the option `from`, which has the focus: the focus and the mark go together
// to the option `to`, and `from` is marked no more.
void checkArrowMovesMark(QAbstractButton* from, Qt::Key key, QAbstractButton* to);

// Table columns `op`, `error` and `partial`, with a row for each way a write can fail: the
// file replaced behind our back, the read failing, the write failing, the disk filling up
// halfway through the write.
void addWriteFaultRows();
// What the user is told after one of those faults. A replacement that is only injected leaves
// the real save in its place, which the program then picks up anew.
QString injectedFailureMessage(SaveError error);
