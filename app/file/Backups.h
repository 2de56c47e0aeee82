#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

class Dialogs;

// A copy of the whole save in the user's data folder before the first write into it in each
// run, so that a player can put the save back as it was. A file picked up again after another
// program replaced it counts as a new file, and so does another file opened.
class Backups : public QObject {
    Q_OBJECT

public:
    // How many backups of one save name are kept; the oldest go first.
    static constexpr int Kept = 20;

    // `folder` empty: the "backups" folder in the user's data folder, looked up when first
    // needed, once the program has its name.
    explicit Backups(QString folder = QString());

    // Where backups are kept.
    QString folder() const;
    // The backup made in this run of the file open now; empty if none yet.
    QString latest() const { return m_latest; }

    // The save now open is the file at `path`: nothing of it is backed up yet.
    void fileOpened(const QString& path);
    // The save's path names another file now (picked up after a replacement): a new file.
    void filePickedUpAgain();

    // Before every write: makes the backup before the first write into the file open now. If
    // none can be made, asks the user whether to write without one, saying why (No unless
    // they choose Yes) and asks no more for this file once they have. True if the write may
    // go ahead.
    bool beforeWrite(Dialogs& dialogs);

signals:
    // A backup was just made.
    void made(const QString& path);

private:
    enum class Stage { NotYet, Made, WithoutBackup };

    // Copies the save into the folder, reads the copy back and compares it; gives the
    // backup's path, or the reason none was made in `why`.
    QString makeBackup(QString& why) const;
    // Removes the oldest backups of the save's name past the number kept.
    void removeOldest() const;

    QString m_folder;
    QString m_save;
    QString m_latest;
    Stage m_stage = Stage::NotYet;
};

// The name of a backup of the save named `saveName` made at `time`: the save's name with the
// time before its extension, so that it sorts by time and opens as a save,
// "Kelmar 2026-12-12 23-14-05.srm". `copy` above 1 numbers another backup in the same second.
QString backupName(const QString& saveName, const QDateTime& time, int copy = 1);
// Of the file names in `names`, the backups of `saveName` (as backupName names them) to remove
// so that the newest `kept` remain, oldest first. Other names are never in it.
QStringList backupsPastKept(const QStringList& names, const QString& saveName, int kept);
