#pragma once

#include "toolkit/dialogs/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The program's title, as every message box that is given no title of its own shows it.
inline const QString ExpectedTitle = QStringLiteral("Kelmar Saveram Editor");

struct RecordedMessage {
    QString text;
    QString title;
    Dialogs::Icon icon = Dialogs::Icon::None;

    bool operator==(const RecordedMessage&) const = default;
};

// Stands in for the user at every modal dialog: records each message box, answers file
// dialogs, input boxes and questions from queues, and fails the running test when a dialog appears
// that the test did not queue an answer for (answering it with a cancel).
class ScriptedDialogs final : public Dialogs {
public:
    ScriptedDialogs();
    using Dialogs::message;
    using Dialogs::question;
    void answerFile(const QString& path) { m_files << path; }
    void answerInput(const std::optional<QString>& text) { m_inputs << text; }
    void answerQuestion(bool yes) { m_answers << yes; }

    QList<RecordedMessage> messages;
    QList<RecordedMessage> inputBoxes; // the prompt and title of each input box shown
    QList<RecordedMessage> questions;  // each yes/no question asked
    QStringList fileFilters;           // the filter of each open-file dialog shown, in order
    QStringList fileStartFolders;      // and the folder it opened in
    QList<QStringList> fileSideBars;   // and the folders it put in its side bar
    int eventRuns = 0;
    bool programEnded = false;
    // Runs when a message box is shown, as if the user did something while it is up.
    std::function<void(const RecordedMessage&)> onMessage;

    QStringList messageTexts() const;
    bool answersLeft() const {
        return !m_files.isEmpty() || !m_inputs.isEmpty() || !m_answers.isEmpty();
    }

    void message(const QString& text, const QString& title, Icon icon) override;
    bool question(const QString& text, const QString& title, Icon icon) override;
    std::optional<QString> input(const QString& prompt, const QString& title) override;
    QString openFile(const QString& filter, const QString& startFolder,
                     const QStringList& sideBar) override;
    void processEvents() override { ++eventRuns; }
    void endProgram() override { programEnded = true; }

private:
    QStringList m_files;
    QList<std::optional<QString>> m_inputs;
    QList<bool> m_answers;
};

char* toString(const RecordedMessage& message);
