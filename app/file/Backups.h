#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class Dialogs;

// A copy of the whole save in the user's data folder before the first write into it in each
// run, so that a player can put the save back as it was. A file picked up again after another
// program replaced it counts as a new file, and so does another file opened.
//
// Each save file has a folder of its own (its name and a mark of its full path), so that two
// saves of the same name never prune each other's backups. A backup takes its name only if no
// other file has it (another editor may back up a save of that name in the same second), and
// the oldest are pruned by their time on disk, never one made or named in this run.
class Backups : public QObject {
    Q_OBJECT

public:
    // How many backups of one save file are kept; the oldest go first.
    static constexpr int Kept = 20;

    // `folder` empty: the "backups" folder in the user's data folder, looked up when first
    // needed, once the program has its name.
    explicit Backups(QString folder = QString());

    // Where backups are kept, each save file's in a folder of its own.
    QString folder() const;
    // The folder of the backups of the save file at `save`.
    QString folderOf(const QString& save) const;
    // The folder to show the user: the open save's, once it has one; otherwise folder().
    QString folderToShow() const;
    // The backup made in this run of the file open now; empty if none yet.
    QString latest() const { return m_latest; }
    // The user chose to write the file open now without a backup.
    bool writingWithoutBackup() const { return m_stage == Stage::WithoutBackup; }

    // The save now open is the file at `path`: nothing of it is backed up yet.
    void fileOpened(const QString& path);
    // The save's path names another file now (picked up after a replacement): a new file.
    void filePickedUpAgain();

    // Before every write: makes the backup before the first write into the file open now. If
    // none can be made, asks the user whether to write without one, saying why (No unless
    // they choose Yes) and asks no more for this file once they have. True if the write may
    // go ahead.
    bool beforeWrite(Dialogs& dialogs);

    // For tests: called with the name a backup is about to take, after it was found free and
    // before it is taken, where another editor's backup may take it first.
    void setBeforeTaking(std::function<void(const QString&)> hook) {
        m_beforeTaking = std::move(hook);
    }

signals:
    // A backup was just made.
    void made(const QString& path);
    // The user chose to write without a backup.
    void writingWithout();

private:
    enum class Stage { NotYet, Made, WithoutBackup };

    // Copies the save into its folder, reads the copy back and compares it; gives the
    // backup's path, or the reason none was made in `why`.
    QString makeBackup(QString& why) const;
    // Removes the oldest backups of the save past the number kept, and copies an editor left
    // half made when it was stopped.
    void removeOldest() const;

    QString m_folder;
    QString m_save;
    QString m_latest;
    Stage m_stage = Stage::NotYet;
    // Every backup made in this run, of any file: none of them is pruned by this run.
    QSet<QString> m_madeThisRun;
    std::function<void(const QString&)> m_beforeTaking;
};

// The name of a backup of the save named `saveName` made at `time`: the save's name with the
// time before its extension, so that it reads as when it was made and opens as a save,
// "Kelmar 2026-12-12 23-14-05.srm". `copy` above 1 numbers another backup in the same second.
QString backupName(const QString& saveName, const QDateTime& time, int copy = 1);

// A file in a save's backups folder, with the time it was last written on disk.
struct BackupFile {
    QString name;
    QDateTime modified;
};
// Of `files`, the backups of `saveName` (as backupName names them) to remove so that the
// newest `kept` remain, oldest first: by their time on disk, then their names. The names in
// `spared` are never removed and count among those kept. Other names are never in it.
QStringList backupsPastKept(const QList<BackupFile>& files, const QString& saveName, int kept,
                            const QSet<QString>& spared = {});

// What the disk holding a folder says of itself, when asked after a write failed there.
struct DiskRoom {
    bool known = false; // the disk answered
    bool readOnly = false;
    qint64 available = 0; // bytes the user may still write
    bool writable = true; // the user may write in the folder
};
// What the disk holding `folder` says now.
DiskRoom diskRoomAt(const QString& folder);
// Why a backup of `size` bytes could not be written at `path`, in the disk's terms where
// `room` tells them (full, read-only, not the user's to write), else in the system's words
// `error`.
QString backupWriteFailure(const QString& path, qint64 size, const QString& error,
                           const DiskRoom& room);
