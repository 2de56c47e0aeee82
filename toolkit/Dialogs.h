#pragma once

#include <QString>

#include <optional>

inline const QString ProgramTitle = QStringLiteral("Kelmar Saveram Editor");

// Everything modal a window may ask of the desktop, and the end of the program. Windows
// never open a QMessageBox themselves: they go through this, so tests can answer for the
// user and see every message.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Critical };

    virtual ~Dialogs() = default;

    // A modal box with a single OK button; returns once the user has dismissed it.
    virtual void message(const QString& text, const QString& title = ProgramTitle,
                         Icon icon = Icon::None) = 0;
    // A text input box; nothing when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title) = 0;
    // The open-file dialog. `filter` holds "Description|pattern" pairs separated by '|'.
    // Returns the chosen path, or an empty text when the user cancelled.
    virtual QString openFile(const QString& filter) = 0;
    // Lets pending window events run once.
    virtual void processEvents() = 0;
    // Ends the program at once, without asking and without any window's unload handler.
    // Every write is already on disk. The caller returns straight after calling it.
    virtual void endProgram() = 0;
};
