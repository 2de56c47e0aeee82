#pragma once

#include "save/SaveChange.h"
#include "save/SaveImage.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class QFileSystemWatcher;

// One of the program's own writes into the slot, as it reached the disk.
struct SlotWrite {
    std::vector<BytePatch> patches; // the bytes written, at slot offsets
    SlotBytes before;               // the slot just before the write
    SlotBytes after;                // the slot as read back after it
    int member = 0;                 // the member selected as it was written (0 to 2)
    int save = 0;                   // the save written (0 to 2)
};

// Everything that happens to the save's slot, told as it happens: the file opened, each of
// the program's writes, and each change another program makes on disk. Whatever shows the
// slot or keeps its history follows this instead of reading the file itself, as the windows
// follow the selection.
//
// Every read of the slot is news, in order, whoever made it: the start, the watcher's read,
// and a write's own read before it writes and after. A write that finds the file changed
// since the last news tells that change first, as the watcher would have, and only then its
// own bytes; so no change on disk is hidden behind the program's write.
//
// Changes on disk are heard through a file system watcher: the first event starts the clock
// and the file is read a short while after it, however often it keeps changing (an emulator
// writes a save in several steps, and an autosave loop never stops). A watcher loses a file
// that is renamed over or deleted; then the file now at the path is picked up and watched,
// or, while there is none, its folder is watched for it to come back. A save opened through a
// symbolic link is watched at its target and the target's folder as well.
class SlotNews : public QObject {
    Q_OBJECT

public:
    // How long after the first sign of a change on disk the file is read, at most.
    static constexpr int SettleMilliseconds = 150;

    explicit SlotNews(SaveImage& image);
    ~SlotNews() override;

    // The save at `path` has just been opened (at start-up, or another file) and `slot` read
    // from it: that read is the first news of the file.
    void opened(const QString& path, const SlotBytes& slot);
    // The save file has been closed.
    void closed();
    // The file now at the path was opened in the old one's place (by the writer).
    void pickedUp();
    // Another of the file's saves is the one edited now: it is read and told.
    void saveChosen();
    // A write's own read of the slot, before or after it wrote: told as a change on disk
    // when another program changed the slot since the last news, otherwise nothing.
    void tellRead(const SlotBytes& slot);
    // One of the program's writes reached the disk.
    void tellWritten(const SlotWrite& write);
    // One of the program's writes failed once it may have reached the file (part of it, or
    // all of it overwritten): its bytes are the program's own, whatever the file holds.
    void tellAttempted(const SlotWrite& write);

    // The path of the save file open; empty while none is.
    const QString& path() const { return m_path; }
    // The slot as last read or written; nothing before the first read, or while the file
    // is gone or cannot be read.
    const std::optional<SlotBytes>& slot() const { return m_slot; }
    // Why the slot cannot be shown now; empty while it can.
    const QString& trouble() const { return m_trouble; }
    // Reads the slot from the file now and tells what it holds (slotKnown or troubled).
    std::optional<SlotBytes> readNow();

    // Calls `shown` at once with the slot as last known (nothing while it cannot be shown,
    // trouble() says why), and again every time that changes, for as long as `context`
    // lives. A listener that joins late thus starts from the present, like one that was
    // there from the start.
    void follow(QObject* context, std::function<void(const std::optional<SlotBytes>&)> shown);

signals:
    // The slot as the file holds it now: after a read, a write or a change on disk.
    void slotKnown(const SlotBytes& slot);
    // The slot cannot be read now; `why` says so in the user's words.
    void troubled(const QString& why);
    void written(const SlotWrite& write);
    void attempted(const SlotWrite& write);
    // Another program changed the file; `slot` is what it holds now, read at `when`.
    // `anotherFile`: a new file was put in the save's place and is the one open now.
    void changedOnDisk(const SlotBytes& slot, const QDateTime& when, bool anotherFile);
    // Another program wrote the file, and the open save is as it was: another of the file's
    // saves may have changed. Heard at `when`.
    void otherSavesMayHaveChanged(const QDateTime& when);
    // Another file is open, or none: what was said of the last one no longer holds.
    void fileStarted();

private:
    void fileHeard();
    void folderHeard();
    void settled();
    bool pathHoldsAnotherSlot();
    // Tells what the slot holds now, as another program left it, read at `when`: first to
    // whatever shows it, then to whatever judges it (which may ask the user).
    void tellChange(const SlotBytes& slot, const QDateTime& when, bool anotherFile);
    void watch();
    // Reads the slot; gives it, or nothing and tells why.
    std::optional<SlotBytes> readSlot();

    SaveImage& m_image;
    QString m_path;
    QFileSystemWatcher* m_watcher = nullptr; // made with the first file
    QTimer m_settle;
    bool m_folderHeard = false;
    std::optional<SlotBytes> m_slot;
    QString m_trouble;
};
