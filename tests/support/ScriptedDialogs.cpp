#include "ScriptedDialogs.h"

#include "app/start/StartUp.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

QStringList ScriptedDialogs::messageTexts() const {
    QStringList texts;
    for (const RecordedMessage& recorded : messages) {
        texts << recorded.text;
    }
    return texts;
}

ScriptedDialogs::ScriptedDialogs() : Dialogs(ProgramTitle) {
    // A program a test drives is not the user's: whatever it keeps in the user's data folder
    // (backups of saves) goes into a folder of Qt's test mode unless the test gives one.
    QStandardPaths::setTestModeEnabled(true);
    // Nor are its settings (the folder of the last save opened): they go into a folder of the
    // test run's own, in a file on every system, never the user's file or registry.
    static const QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
}

void ScriptedDialogs::message(const QString& text, const QString& title, Icon icon) {
    messages << RecordedMessage{text, title, icon};
    if (onMessage) {
        onMessage(messages.constLast());
    }
}

bool ScriptedDialogs::question(const QString& text, const QString& title, Icon icon) {
    questions << RecordedMessage{text, title, icon};
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected question \"%1\"").arg(text)), __FILE__,
                     __LINE__);
        return false;
    }
    return m_answers.takeFirst();
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title) {
    inputBoxes << RecordedMessage{prompt, title};
    if (m_inputs.isEmpty()) {
        QTest::qFail(
            qPrintable(QStringLiteral("unexpected input box \"%1\" (%2)").arg(prompt, title)),
            __FILE__, __LINE__);
        return std::nullopt;
    }
    return m_inputs.takeFirst();
}

QString ScriptedDialogs::openFile(const QString& filter, const QString& startFolder,
                                  const QStringList& sideBar) {
    fileFilters << filter;
    fileStartFolders << startFolder;
    fileSideBars << sideBar;
    if (m_files.isEmpty()) {
        QTest::qFail("unexpected open-file dialog", __FILE__, __LINE__);
        return QString();
    }
    return m_files.takeFirst();
}

char* toString(const RecordedMessage& message) {
    return QTest::toString(QStringLiteral("{\"%1\", \"%2\", icon %3}")
                               .arg(message.text, message.title)
                               .arg(static_cast<int>(message.icon)));
}
