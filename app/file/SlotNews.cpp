#include "app/file/SlotNews.h"

#include "app/file/SaveMessages.h"

#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

SlotNews::SlotNews(SaveImage& image) : m_image(image) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, &SlotNews::settled);
}

SlotNews::~SlotNews() = default;

void SlotNews::opened(const QString& path, const SlotBytes& slot) {
    m_path = path;
    m_slot = slot;
    m_trouble.clear();
    // What was heard of the file open until now is no news of this one.
    m_settle.stop();
    m_folderHeard = false;
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher(this);
        connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &SlotNews::fileHeard);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &SlotNews::folderHeard);
    }
    watch();
    emit fileStarted();
    emit slotKnown(slot);
}

void SlotNews::follow(QObject* context,
                      std::function<void(const std::optional<SlotBytes>&)> shown) {
    shown(m_slot);
    connect(this, &SlotNews::slotKnown, context, [shown](const SlotBytes& slot) { shown(slot); });
    connect(this, &SlotNews::troubled, context, [shown] { shown(std::nullopt); });
}

void SlotNews::closed() {
    m_path.clear();
    m_slot.reset();
    m_settle.stop();
    if (m_watcher) {
        watch();
    }
    emit fileStarted();
    m_trouble = slotNotShownMessage(SaveError::NotOpen);
    emit troubled(m_trouble);
}

void SlotNews::pickedUp() {
    watch();
    if (const std::optional<SlotBytes> slot = readSlot()) {
        tellChange(*slot, QDateTime::currentDateTime(), true);
    } else {
        emit fileStarted();
    }
}

void SlotNews::saveChosen() {
    m_slot.reset();
    (void)readNow();
}

void SlotNews::tellRead(const SlotBytes& slot) {
    if (m_slot == slot) {
        return;
    }
    tellChange(slot, QDateTime::currentDateTime(), false);
}

void SlotNews::tellChange(const SlotBytes& slot, const QDateTime& when, bool anotherFile) {
    m_slot = slot;
    m_trouble.clear();
    // The view shows the bytes before anyone warns of what they replaced.
    emit slotKnown(slot);
    emit changedOnDisk(slot, when, anotherFile);
    if (anotherFile) {
        emit fileStarted();
    }
}

void SlotNews::tellAttempted(const SlotWrite& write) {
    emit attempted(write);
}

void SlotNews::tellWritten(const SlotWrite& write) {
    m_slot = write.after;
    m_trouble.clear();
    emit written(write);
    emit slotKnown(write.after);
}

std::optional<SlotBytes> SlotNews::readNow() {
    const std::optional<SlotBytes> slot = readSlot();
    if (slot) {
        emit slotKnown(*slot);
    }
    return slot;
}

std::optional<SlotBytes> SlotNews::readSlot() {
    const Expected<SlotBytes> slot = m_image.readSlot();
    if (!slot || !hasSlotMarker(*slot)) {
        m_slot.reset();
        m_trouble = slotNotShownMessage(slot ? SaveError::NoSlotMarker : slot.error());
        emit troubled(m_trouble);
        return std::nullopt;
    }
    m_slot = *slot;
    m_trouble.clear();
    return *slot;
}

// Watches the file at the path, and its folder, where the file comes back after it was
// deleted or renamed over; nothing once the file is closed.
void SlotNews::watch() {
    if (const QStringList watched = m_watcher->files() + m_watcher->directories();
        !watched.isEmpty()) {
        m_watcher->removePaths(watched);
    }
    if (m_path.isEmpty()) {
        return;
    }
    QStringList paths{QFileInfo(m_path).absolutePath()};
    if (QFileInfo::exists(m_path)) {
        paths << m_path;
    }
    // Through a link, another program renames its new file over the target, in the target's
    // folder: only a watch there hears it.
    if (const QString target = QFileInfo(m_path).canonicalFilePath(); !target.isEmpty()) {
        paths << target << QFileInfo(target).absolutePath();
    }
    paths.removeDuplicates();
    m_watcher->addPaths(paths);
}

void SlotNews::fileHeard() {
    // The clock is not started again by later events: a file that keeps changing is still
    // read within the bound.
    if (!m_path.isEmpty() && !m_settle.isActive()) {
        m_settle.start();
    }
}

void SlotNews::folderHeard() {
    m_folderHeard = true;
    fileHeard();
}

// Whether the file at the path holds another slot than the file open: then another program
// has put a new file in the save's place, and the open one is no longer the save. A new file
// with the very same slot is not told apart; the next write finds it and picks it up.
bool SlotNews::pathHoldsAnotherSlot() {
    QFile file(m_path);
    SlotBytes atPath{};
    const auto size = static_cast<qint64>(atPath.size());
    if (!file.open(QIODevice::ReadOnly) || !file.seek(SaveLayout::saveStart(m_image.save())) ||
        file.read(reinterpret_cast<char*>(atPath.data()), size) != size) {
        return true;
    }
    const Expected<SlotBytes> open = m_image.readSlot();
    return !open || *open != atPath;
}

void SlotNews::settled() {
    if (m_path.isEmpty()) {
        return;
    }
    if (!QFileInfo::exists(m_path)) {
        m_slot.reset();
        m_trouble = saveGoneMessage();
        emit troubled(m_trouble);
        return;
    }
    // Only a change in the folder can have put another file at the path; a file watched
    // there may then be the one moved away, so the path is watched anew.
    bool anotherFile = false;
    if (std::exchange(m_folderHeard, false)) {
        watch();
        anotherFile = pathHoldsAnotherSlot();
        if (anotherFile) {
            if (const SaveError error = m_image.Reopen(); error != SaveError::None) {
                m_slot.reset();
                m_trouble = slotNotShownMessage(error);
                emit troubled(m_trouble);
                return;
            }
        }
    }
    const std::optional<SlotBytes> known = m_slot;
    const std::optional<SlotBytes> slot = readSlot();
    if (!slot) {
        return;
    }
    if (!anotherFile && known == slot) {
        // Nothing new in the open save: the program's own write, another file of the folder,
        // or a write into another of the file's saves.
        emit otherSavesMayHaveChanged(QDateTime::currentDateTime());
        return;
    }
    tellChange(*slot, QDateTime::currentDateTime(), anotherFile);
}
