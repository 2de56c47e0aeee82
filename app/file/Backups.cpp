#include "app/file/Backups.h"

#include "toolkit/dialogs/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH-mm-ss");

// Saves are a few kilobytes; a file this large is not one a player needs copied whole into
// memory and into their data folder.
constexpr qint64 LargestCopied = 16 * 1024 * 1024;

// Why no backup could be made, as the question before writing without one says it.
QString readFailure(const QString& error) {
    return QStringLiteral("The save file could not be read (%1).").arg(error);
}

QString tooLarge(qint64 size) {
    return QStringLiteral("The save file is too large to copy (%1 bytes).").arg(size);
}

QString folderFailure(const QString& folder) {
    return QStringLiteral("The backups folder \"%1\" could not be created: the disk may be "
                          "read-only or full, or you may not write there.")
        .arg(QDir::toNativeSeparators(folder));
}

QString writeFailure(const QString& path, const QString& error) {
    return QStringLiteral("The backup \"%1\" could not be written (%2).")
        .arg(QDir::toNativeSeparators(path), error);
}

QString mismatch(const QString& path) {
    return QStringLiteral("The backup \"%1\" did not read back the same as the save file: the "
                          "disk may be failing.")
        .arg(QDir::toNativeSeparators(path));
}

QString noBackupQuestion(const QString& why) {
    return QStringLiteral("No backup of the save file could be made before this change. %1\n\n"
                          "Write the change without a backup? Without one, the save cannot be "
                          "put back as it was.")
        .arg(why);
}

QString extensionOf(const QString& saveName) {
    const QString suffix = QFileInfo(saveName).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

// Matches the backups of `saveName`; captures the time and the copy's number, if any.
QRegularExpression backupPattern(const QString& saveName) {
    return QRegularExpression(
        QStringLiteral("^%1 (\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d)(?: \\((\\d+)\\))?%2$")
            .arg(QRegularExpression::escape(QFileInfo(saveName).completeBaseName()),
                 QRegularExpression::escape(extensionOf(saveName))));
}

QByteArray readWhole(const QString& path, QString& why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = readFailure(file.errorString());
        return {};
    }
    if (file.size() > LargestCopied) {
        why = tooLarge(file.size());
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() != file.size()) {
        why = readFailure(file.errorString());
        return {};
    }
    return bytes;
}

} // namespace

QString backupName(const QString& saveName, const QDateTime& time, int copy) {
    QString name =
        QFileInfo(saveName).completeBaseName() + QLatin1Char(' ') + time.toString(TimeFormat);
    if (copy > 1) {
        name += QStringLiteral(" (%1)").arg(copy);
    }
    return name + extensionOf(saveName);
}

QStringList backupsPastKept(const QStringList& names, const QString& saveName, int kept) {
    const QRegularExpression pattern = backupPattern(saveName);
    struct Backup {
        QString time;
        int copy;
        QString name;
    };
    std::vector<Backup> backups;
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch()) {
            const int copy = match.hasCaptured(2) ? match.captured(2).toInt() : 1;
            backups.push_back({match.captured(1), copy, name});
        }
    }
    std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
        return std::tie(a.time, a.copy) < std::tie(b.time, b.copy);
    });
    QStringList oldest;
    for (std::size_t i = 0; i + static_cast<std::size_t>(std::max(kept, 0)) < backups.size(); ++i) {
        oldest << backups[i].name;
    }
    return oldest;
}

Backups::Backups(QString folder) : m_folder(std::move(folder)) {}

QString Backups::folder() const {
    if (!m_folder.isEmpty()) {
        return m_folder;
    }
    // The local data folder: on Windows a roaming profile would carry every backup from
    // computer to computer; elsewhere it is the same folder as the application data folder.
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/backups");
}

void Backups::fileOpened(const QString& path) {
    m_save = path;
    filePickedUpAgain();
}

void Backups::filePickedUpAgain() {
    m_latest.clear();
    m_stage = Stage::NotYet;
}

bool Backups::beforeWrite(Dialogs& dialogs) {
    // With no file at the save's path there is nothing to keep, and the write, finding its
    // file gone, writes nothing and says why.
    if (m_stage != Stage::NotYet || !QFileInfo::exists(m_save)) {
        return true;
    }
    QString why;
    const QString made = makeBackup(why);
    if (made.isEmpty()) {
        if (!dialogs.question(noBackupQuestion(why), Dialogs::Icon::Warning)) {
            return false;
        }
        m_stage = Stage::WithoutBackup;
        return true;
    }
    m_stage = Stage::Made;
    m_latest = made;
    removeOldest();
    emit this->made(made);
    return true;
}

QString Backups::makeBackup(QString& why) const {
    const QByteArray bytes = readWhole(m_save, why);
    if (!why.isEmpty()) {
        return {};
    }
    const QString folder = this->folder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        why = folderFailure(folder);
        return {};
    }
    const QDir dir(folder);
    const QString saveName = QFileInfo(m_save).fileName();
    const QDateTime now = QDateTime::currentDateTime();
    QString path;
    for (int copy = 1; path.isEmpty() || QFileInfo::exists(path); ++copy) {
        path = dir.filePath(backupName(saveName, now, copy));
    }
    // Written whole to a temporary file and renamed, and on the disk before the save is
    // touched: a backup is either complete or absent.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        why = writeFailure(path, out.errorString());
        return {};
    }
    QString readBackWhy;
    if (readWhole(path, readBackWhy) != bytes || !readBackWhy.isEmpty()) {
        QFile::remove(path);
        why = mismatch(path);
        return {};
    }
    return path;
}

void Backups::removeOldest() const {
    QDir dir(folder());
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : backupsPastKept(names, QFileInfo(m_save).fileName(), Kept)) {
        dir.remove(name);
    }
}
