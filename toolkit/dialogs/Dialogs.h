#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// Everything modal a window may ask of the desktop, and the end of the program. Windows
// never open a QMessageBox themselves: they go through this, so tests can answer for the
// user and see every message.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Critical };

    // `programTitle` heads every box that is given no title of its own.
    explicit Dialogs(QString programTitle) : m_programTitle(std::move(programTitle)) {}
    virtual ~Dialogs() = default;

    const QString& programTitle() const { return m_programTitle; }

    // A modal box with a single OK button, under the program's title; returns once the user
    // has dismissed it.
    void message(const QString& text, Icon icon = Icon::None) {
        message(text, m_programTitle, icon);
    }
    // The same under a title of its own.
    virtual void message(const QString& text, const QString& title, Icon icon = Icon::None) = 0;
    // A modal question with Yes and No buttons, under the program's title. No is the default
    // (Enter and Escape answer No): true only when the user chose Yes.
    bool question(const QString& text, Icon icon = Icon::Warning) {
        return question(text, m_programTitle, icon);
    }
    virtual bool question(const QString& text, const QString& title, Icon icon) = 0;
    // A text input box; nothing when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title) = 0;
    // The open-file dialog, opening in `startFolder` (the home folder if none is given), with
    // `sideBar`'s folders in the side bar of a dialog that has one. `filter` holds
    // "Description|pattern" pairs separated by '|'. Returns the chosen path, or an empty text
    // when the user cancelled.
    virtual QString openFile(const QString& filter, const QString& startFolder,
                             const QStringList& sideBar) = 0;
    // Lets pending window events run once.
    virtual void processEvents() = 0;
    // Ends the program at once, without asking and without any window's unload handler.
    // Every write is already on disk. The caller returns straight after calling it.
    virtual void endProgram() = 0;

private:
    QString m_programTitle;
};
