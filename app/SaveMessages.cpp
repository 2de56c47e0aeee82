#include "SaveMessages.h"

#include <QDir>

QString openFailureMessage(SaveError error, const QString& path) {
    const QString name = QDir::toNativeSeparators(path);
    switch (error) {
    case SaveError::NotFound:
        return QStringLiteral("The file \"%1\" does not exist. Choose an existing save file.")
            .arg(name);
    case SaveError::NotAFile:
        return QStringLiteral("\"%1\" is a folder or a device, not a save file. Choose a save "
                              "file.")
            .arg(name);
    case SaveError::AccessDenied:
        return QStringLiteral("The file \"%1\" cannot be opened for reading and writing: it is "
                              "read-only, locked by another program, or you may not change it.")
            .arg(name);
    case SaveError::TooShort:
        return QStringLiteral("The file \"%1\" begins like a save but is too short to hold a "
                              "save slot; it may have been cut short while it was copied. "
                              "Choose a complete save file.")
            .arg(name);
    default:
        return QStringLiteral("The file \"%1\" cannot be opened for reading and writing.")
            .arg(name);
    }
}

QString saveFailureMessage(SaveError error) {
    switch (error) {
    case SaveError::None:
        break;
    case SaveError::NotOpen:
        return QStringLiteral(
            "The save file was closed with the main window, so nothing was written.");
    case SaveError::TooShort:
        return QStringLiteral("The save file is shorter than a save slot; another program may "
                              "have changed it. Nothing was written.");
    case SaveError::FileReplaced:
        return QStringLiteral("The save file was moved, deleted or replaced since it was opened, "
                              "and no save with a first slot is in its place. Nothing was "
                              "written; put the file back, then try the change again.");
    case SaveError::AccessDenied:
        return QStringLiteral("The save file cannot be written any more: it, or the disk it is "
                              "on, has been made read-only. Nothing was written.");
    case SaveError::ReadFailed:
        return QStringLiteral("The save file could not be read. Nothing was written.");
    case SaveError::DiskFull:
        return QStringLiteral("The disk is full. The save file could not be written and was "
                              "left as it was.");
    case SaveError::FlushFailed:
        return QStringLiteral("The change could not be confirmed on the disk. Check the disk "
                              "before you rely on the save file.");
    case SaveError::OutsideSlot:
        return QStringLiteral("That change lies outside the first save slot and was refused. "
                              "Nothing was written.");
    case SaveError::NoSlotMarker:
        return QStringLiteral("The save file no longer holds a save in its first slot: another "
                              "program has written something else into it. Nothing was "
                              "written; put the save back, then try the change again.");
    case SaveError::NotUndone:
        return QStringLiteral("The save file could not be written, and what had already reached "
                              "it could not be taken back: the file may be damaged, and the game "
                              "may refuse the save. The next Set that succeeds on it rewrites "
                              "the checksum.");
    case SaveError::NotFound:
    case SaveError::NotAFile:
    case SaveError::OpenFailed:
    case SaveError::WriteFailed:
        break;
    }
    return QStringLiteral("The save file could not be written. It was left as it was.");
}

QString reopenedMessage() {
    return QStringLiteral("Another program replaced the save file since it was opened (an "
                          "emulator saving, perhaps). Nothing was written. The editor now works "
                          "on the file in its place: try the change again to write it there.");
}
