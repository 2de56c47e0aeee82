#include "app/file/Backups.h"

#include "toolkit/dialogs/Dialogs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUuid>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <unistd.h>
#endif

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH-mm-ss");

// Saves are a few kilobytes; a file this large is not one a player needs copied whole into
// memory and into their data folder.
constexpr qint64 LargestCopied = 16 * 1024 * 1024;

// A backup being written has a hidden name of its own until it is complete and read back.
const QString TemporaryPrefix = QStringLiteral(".backup-");
const QString TemporarySuffix = QStringLiteral(".tmp");
// One left by an editor stopped while writing it; younger ones may still be being written.
constexpr qint64 AbandonedAfterSeconds = 60 * 60;
// Below this much room, a failed write is put down to a full disk.
constexpr qint64 RoomToSpare = 64 * 1024;
// Copies numbered in one second before giving up: only a runaway could take them all.
constexpr int MostCopies = 1000;

// Why no backup could be made, as the question before writing without one says it.
QString readFailure(const QString& error) {
    return QStringLiteral("The save file could not be read (%1).").arg(error);
}

QString tooLarge(qint64 size) {
    return QStringLiteral("The save file is too large to copy (%1 bytes).").arg(size);
}

// What the disk says of itself that stops a write of `size` bytes: empty if nothing.
QString diskTrouble(const DiskRoom& room, qint64 size) {
    if (room.known && room.readOnly) {
        return QStringLiteral("the disk is read-only.");
    }
    if (room.known && room.available < size + RoomToSpare) {
        return QStringLiteral("the disk is full.");
    }
    return {};
}

// The nearest folder at or above `path` that exists, to ask its disk.
QString existingFolderAt(QString path) {
    while (!path.isEmpty() && !QFileInfo(path).isDir()) {
        const QString up = QFileInfo(path).absolutePath();
        if (up == path) {
            break;
        }
        path = up;
    }
    return path;
}

QString folderFailure(const QString& folder, qint64 size) {
    const QString trouble = diskTrouble(diskRoomAt(existingFolderAt(folder)), size);
    if (!trouble.isEmpty()) {
        return QStringLiteral("The backups folder \"%1\" could not be created: %2")
            .arg(QDir::toNativeSeparators(folder), trouble);
    }
    return QStringLiteral("The backups folder \"%1\" could not be created: the disk may be "
                          "read-only or full, or you may not write there.")
        .arg(QDir::toNativeSeparators(folder));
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

enum class Taking { Taken, NameInUse, Failed };

// Gives the file at `from` the name `to` only if no file has it, in one step of the file
// system's, so that a backup another editor made under that name a moment before is never
// replaced. `error` says why not, when it failed.
Taking takeName(const QString& from, const QString& to, QString& error) {
#ifdef Q_OS_WIN
    const QString nativeFrom = QDir::toNativeSeparators(from);
    const QString nativeTo = QDir::toNativeSeparators(to);
    // Without MOVEFILE_REPLACE_EXISTING the move fails if the name is taken.
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(nativeFrom.utf16()),
                    reinterpret_cast<const wchar_t*>(nativeTo.utf16()), MOVEFILE_WRITE_THROUGH)) {
        return Taking::Taken;
    }
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) {
        return Taking::NameInUse;
    }
    error = QStringLiteral("error %1").arg(code);
    return Taking::Failed;
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // A hard link fails if the name is taken; the hidden name is then let go.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return Taking::Taken;
    }
    if (errno == EEXIST) {
        return Taking::NameInUse;
    }
    // Disks without hard links (FAT, exFAT, some network shares): the copy is written under
    // the name itself, opened only if new.
    QFile in(from);
    QFile out(to);
    if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QByteArray bytes = in.readAll();
        if (out.write(bytes) == bytes.size() && out.flush()) {
            out.close();
            in.remove();
            return Taking::Taken;
        }
        error = out.errorString();
        out.remove();
        return Taking::Failed;
    }
    if (QFileInfo::exists(to)) {
        return Taking::NameInUse;
    }
    error = out.errorString();
    return Taking::Failed;
#endif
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

QStringList backupsPastKept(const QList<BackupFile>& files, const QString& saveName, int kept,
                            const QSet<QString>& spared) {
    const QRegularExpression pattern = backupPattern(saveName);
    struct Backup {
        QDateTime modified;
        QString time;
        int copy;
        QString name;
    };
    std::vector<Backup> backups;
    int sparedCount = 0;
    for (const BackupFile& file : files) {
        const QRegularExpressionMatch match = pattern.match(file.name);
        if (!match.hasMatch()) {
            continue;
        }
        if (spared.contains(file.name)) {
            ++sparedCount;
            continue;
        }
        const int copy = match.hasCaptured(2) ? match.captured(2).toInt() : 1;
        backups.push_back({file.modified, match.captured(1), copy, file.name});
    }
    // The time on disk, not the one in the name: a name keeps the local time of its making,
    // which a time zone, a fall-back hour or a clock set right can put after a newer one's.
    std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
        return std::tie(a.modified, a.time, a.copy) < std::tie(b.modified, b.time, b.copy);
    });
    const auto others = static_cast<std::size_t>(std::max(kept - sparedCount, 0));
    QStringList oldest;
    for (std::size_t i = 0; i + others < backups.size(); ++i) {
        oldest << backups[i].name;
    }
    return oldest;
}

DiskRoom diskRoomAt(const QString& folder) {
    const QStorageInfo disk(folder);
    DiskRoom room;
    room.known = disk.isValid() && disk.isReady();
    if (room.known) {
        room.readOnly = disk.isReadOnly();
        room.available = disk.bytesAvailable();
    }
    room.writable = QFileInfo(folder).isWritable();
    return room;
}

QString backupWriteFailure(const QString& path, qint64 size, const QString& error,
                           const DiskRoom& room) {
    const QString backup = QDir::toNativeSeparators(path);
    if (const QString trouble = diskTrouble(room, size); !trouble.isEmpty()) {
        return QStringLiteral("The backup \"%1\" could not be written: %2").arg(backup, trouble);
    }
    if (!room.writable) {
        return QStringLiteral("The backup \"%1\" could not be written: you may not write in "
                              "the folder \"%2\".")
            .arg(backup, QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    }
    return QStringLiteral("The backup \"%1\" could not be written (%2).").arg(backup, error);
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

QString Backups::folderOf(const QString& save) const {
    // The name for the user to find it by; the mark of the whole path to keep saves of that
    // name in other folders apart.
    const QFileInfo file(save);
    const QByteArray mark =
        QCryptographicHash::hash(file.absoluteFilePath().toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(12);
    return QDir(folder()).filePath(file.fileName() + QLatin1Char(' ') + QString::fromLatin1(mark));
}

QString Backups::folderToShow() const {
    if (!m_save.isEmpty()) {
        if (const QString own = folderOf(m_save); QFileInfo(own).isDir()) {
            return own;
        }
    }
    return folder();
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
        emit writingWithout();
        return true;
    }
    m_stage = Stage::Made;
    m_latest = made;
    m_madeThisRun.insert(made);
    removeOldest();
    emit this->made(made);
    return true;
}

QString Backups::makeBackup(QString& why) const {
    const QByteArray bytes = readWhole(m_save, why);
    if (!why.isEmpty()) {
        return {};
    }
    const QString folder = folderOf(m_save);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        why = folderFailure(folder, bytes.size());
        return {};
    }
    const QDir dir(folder);
    const QString saveName = QFileInfo(m_save).fileName();
    const QDateTime now = QDateTime::currentDateTime();
    // Written whole under a hidden name no one else uses, on the disk and read back before it
    // takes a backup's name: a backup is either complete or absent.
    const QString temporary = dir.filePath(
        TemporaryPrefix + QUuid::createUuid().toString(QUuid::Id128) + TemporarySuffix);
    QSaveFile out(temporary);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        why = backupWriteFailure(dir.filePath(backupName(saveName, now)), bytes.size(),
                                 out.errorString(), diskRoomAt(folder));
        return {};
    }
    QString readBackWhy;
    if (readWhole(temporary, readBackWhy) != bytes || !readBackWhy.isEmpty()) {
        QFile::remove(temporary);
        // A disk that filled up may cut a copy short: that is what to say, not a failing disk.
        const QString path = dir.filePath(backupName(saveName, now));
        const DiskRoom room = diskRoomAt(folder);
        why = diskTrouble(room, bytes.size()).isEmpty()
                  ? mismatch(path)
                  : backupWriteFailure(path, bytes.size(), readBackWhy, room);
        return {};
    }
    for (int copy = 1; copy <= MostCopies; ++copy) {
        const QString path = dir.filePath(backupName(saveName, now, copy));
        if (QFileInfo::exists(path)) {
            continue;
        }
        if (m_beforeTaking) {
            m_beforeTaking(path);
        }
        QString error;
        switch (takeName(temporary, path, error)) {
        case Taking::Taken:
            return path;
        case Taking::NameInUse:
            continue;
        case Taking::Failed:
            QFile::remove(temporary);
            why = backupWriteFailure(path, bytes.size(), error, diskRoomAt(folder));
            return {};
        }
    }
    QFile::remove(temporary);
    why = backupWriteFailure(dir.filePath(backupName(saveName, now)), bytes.size(),
                             QStringLiteral("every name is taken"), diskRoomAt(folder));
    return {};
}

void Backups::removeOldest() const {
    QDir dir(folderOf(m_save));
    QList<BackupFile> files;
    const QDateTime abandoned = QDateTime::currentDateTime().addSecs(-AbandonedAfterSeconds);
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (file.fileName().startsWith(TemporaryPrefix) &&
            file.fileName().endsWith(TemporarySuffix) && file.lastModified() < abandoned) {
            dir.remove(file.fileName());
            continue;
        }
        files.push_back({file.fileName(), file.lastModified()});
    }
    QSet<QString> spared;
    for (const QString& made : m_madeThisRun) {
        if (QFileInfo(made).absolutePath() == dir.absolutePath()) {
            spared.insert(QFileInfo(made).fileName());
        }
    }
    for (const QString& name : backupsPastKept(files, QFileInfo(m_save).fileName(), Kept, spared)) {
        dir.remove(name);
    }
}
