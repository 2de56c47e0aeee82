#pragma once

#include "toolkit/dialogs/Dialogs.h"

class QtDialogs final : public Dialogs {
public:
    using Dialogs::Dialogs;
    using Dialogs::message;
    using Dialogs::question;
    void message(const QString& text, const QString& title, Icon icon) override;
    bool question(const QString& text, const QString& title, Icon icon) override;
    std::optional<QString> input(const QString& prompt, const QString& title) override;
    QString openFile(const QString& filter, const QString& startFolder,
                     const QStringList& sideBar) override;
    void processEvents() override;
    void endProgram() override;

    // Whether endProgram() was called; main() asks before it enters the event loop, since
    // quitting an event loop that has not started yet does nothing.
    bool ended() const { return m_ended; }

private:
    bool m_ended = false;
};
