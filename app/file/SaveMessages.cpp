/*
 * Builds the texts the user reads when a save file cannot be opened, written, reopened, shown or
 * copied. Each function turns a SaveError, or a few plain values, into whole sentences. Write
 * failures go through failureWords, and saveFailureMessage can reword them for an undo. The
 * messages about a replaced file join replacedWhen's opening sentences with whyNotUsable's reason.
 * Paths are shown with the platform's separators.
 */
#include "app/file/SaveMessages.h"

#include <QDir>

QString openFailureMessage(SaveError error, const QString& path) {
    // QDir::toNativeSeparators turns "/" into "\" on Windows, so "C:/saves/a.srm" is shown as
    // "C:\saves\a.srm"; elsewhere the path is unchanged.
    const QString name = QDir::toNativeSeparators(path);
    switch (error) {
    case SaveError::NotFound:
        return QStringLiteral("The file \"%1\" does not exist. Choose an existing save file.")
            .arg(name);
    case SaveError::NotAFile:
        return QStringLiteral("\"%1\" is not a regular file (it is a folder, a pipe or a "
                              "device), so it cannot be a save file. Choose a save file.")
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
    case SaveError::ReadFailed:
        return QStringLiteral("The file \"%1\" could not be read: the system reported an error "
                              "while reading it (a failing disk, a memory card taken out or a "
                              "network drive gone away can do this). Check the file, then choose "
                              "it again.")
            .arg(name);
    case SaveError::NoSlotMarker:
        return QStringLiteral("The file \"%1\" holds no game in any of its saves: it is another "
                              "kind of file, or the game has not saved into it yet. Choose a "
                              "save file.")
            .arg(name);
    // Any error without its own text here, such as DiskFull or OpenFailed, gets this general
    // wording.
    default:
        return QStringLiteral("The file \"%1\" cannot be opened for reading and writing.")
            .arg(name);
    }
}

namespace {
// Declared ahead so that saveFailureMessage, defined before it, can call it; the unnamed namespace
// keeps it to this file.
QString failureWords(SaveError error, const QString& reason);
} // namespace

QString saveFailureMessage(SaveError error, const QString& reason, bool takingBack) {
    QString words = failureWords(error, reason);
    // Making the change again would put back what the user was taking away.
    return takingBack ? words.replace(QStringLiteral("make the change again"),
                                      QStringLiteral("take the change back again"))
                      : words;
}

namespace {

QString failureWords(SaveError error, const QString& reason) {
    // The system's own words, where it gave any, after what they explain.
    const QString because = reason.isEmpty() ? QString() : QStringLiteral(": ") + reason;
    switch (error) {
    // None breaks out of the switch to the general text at the end, as do the four errors listed
    // last.
    case SaveError::None:
        break;
    case SaveError::NotOpen:
        return QStringLiteral(
            "The save file was closed with the main window, so nothing was written.");
    case SaveError::TooShort:
        return QStringLiteral("The save file no longer holds the open save whole: another "
                              "program has cut it short. Nothing was written; put the save back, "
                              "then try the change again.");
    case SaveError::FileReplaced:
        return QStringLiteral("The save file was moved, deleted or replaced since it was opened, "
                              "and no save is in its place. Nothing was "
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
        return QStringLiteral("That change lies outside the open save and was refused. "
                              "Nothing was written.");
    case SaveError::NoSlotMarker:
        return QStringLiteral("The open save no longer holds a game: another "
                              "program has written something else into it. Nothing was "
                              "written; put the save back, then try the change again.");
    case SaveError::NotUndone:
        return QStringLiteral("The save file could not be written, and what had already reached "
                              "it could not be taken back: the file may be damaged, and the game "
                              "may refuse the save. The next Set that succeeds on it rewrites "
                              "the checksum.");
    case SaveError::PartyChanged:
        // Shares its text with partyChangedMessage, so the same words appear wherever a party
        // change is reported.
        return partyChangedMessage();
    case SaveError::NotAsExpected:
        return QStringLiteral("Another program has written the save since, and it no longer "
                              "holds what the change was to replace. Nothing was written; "
                              "\"In the File\" shows what the save holds now.");
    case SaveError::ReplacedWhileWriting:
        return QStringLiteral("Another program replaced the save file while the change was being "
                              "written: the change is not in the file now in its place.");
    case SaveError::ResizedWhileWriting:
        return QStringLiteral("Another program cut the save file short or made it longer while "
                              "the change was being written: the file may no longer hold a save, "
                              "and the change cannot be relied on. Check the file before you "
                              "rely on it.");
    case SaveError::CheckFailed:
        return QStringLiteral("The save file could not be checked%1. Nothing was written; try the "
                              "change again.")
            .arg(because);
    case SaveError::UncheckedAfterWriting:
        return QStringLiteral("The change was written and read back from the save file, but the "
                              "file could not be checked afterwards%1. Another program may have "
                              "put another file in its place meanwhile: check the file before "
                              "you rely on the change.")
            .arg(because);
    case SaveError::Declined:
        return QStringLiteral("Nothing was written.");
    case SaveError::ReadBackFailed:
        return QStringLiteral("The change was written, but the save file could not be read back "
                              "to confirm it. Check the file before you rely on the change.");
    case SaveError::EmptiedWhileWriting:
        return QStringLiteral("Another program emptied the save file while the change was being "
                              "written (an emulator saving, perhaps): the open save holds no "
                              "game now. Close the game, put the save back, then make "
                              "the change again.");
    case SaveError::OverwrittenWhileWriting:
        return QStringLiteral("Another program wrote something else into the save file while the "
                              "change was being written: the open save no longer holds a game. "
                              "Close the game, put the save back, then make the change again.");
    case SaveError::PartyChangedWhileWriting:
        return QStringLiteral("Another program saved a game with another party into the file "
                              "while the change was being written (an emulator saving, perhaps): "
                              "the change is not in the file. The windows now show the party in "
                              "the file: close the game, check the hero, then make the change "
                              "again.");
    case SaveError::SavedOverWhileWriting:
        return QStringLiteral("Another program saved into the file while the change was being "
                              "written (an emulator saving, perhaps): its save is in the file now, "
                              "without this change. Close the game, then make the change again.");
    case SaveError::MixedWhileWriting:
        return QStringLiteral("Another program wrote the save file at the same moment as this "
                              "change (an emulator saving, perhaps): the open save now holds "
                              "bytes of both and no longer adds up, so the game may refuse it. "
                              "The editor has not repaired it, since it cannot tell whose bytes "
                              "are right. Close the game and let it save again, or put a good "
                              "save back, then make the change again.");
    // Both deletions read alike here; replacedWhen is where the two are told apart.
    case SaveError::FileDeleted:
    case SaveError::DeletedWhileWriting:
        return QStringLiteral("Another program deleted the save file. Put the save back, then "
                              "make the change again.");
    case SaveError::NotFound:
    case SaveError::NotAFile:
    case SaveError::OpenFailed:
    case SaveError::WriteFailed:
        break;
    }
    // Reached by None, NotFound, NotAFile, OpenFailed and WriteFailed, and by any value no case
    // returns for.
    return QStringLiteral("The save file could not be written. It was left as it was.");
}

// What happened, as the first words of a message about the file now at the save's name.
QString replacedWhen(SaveError error) {
    // Its text ends with a full stop, so reopenedMessage and reopenRefusedMessage add their own
    // sentences after a space. FileReplaced and every other error take the default wording.
    switch (error) {
    case SaveError::FileDeleted:
        return QStringLiteral("Another program deleted the save file since it was opened (an "
                              "emulator saving, perhaps). Nothing was written.");
    case SaveError::DeletedWhileWriting:
        return QStringLiteral("Another program deleted the save file while the change was being "
                              "written (an emulator saving, perhaps): the change went into the "
                              "deleted file and is in no save now.");
    case SaveError::ReplacedWhileWriting:
        return QStringLiteral("Another program replaced the save file while the change was "
                              "being written (an emulator saving, perhaps): the change is not in "
                              "the file now in its place.");
    default:
        return QStringLiteral("Another program replaced the save file since it was opened (an "
                              "emulator saving, perhaps). Nothing was written.");
    }
}

// Why the file now in the save's place cannot be worked on.
QString whyNotUsable(SaveError reopenError) {
    // Gives a lowercase clause that fits after "cannot be used: " or "cannot be shown: "; errors
    // not listed get the general clause.
    switch (reopenError) {
    case SaveError::NotFound:
        return QStringLiteral("no file is there now");
    case SaveError::AccessDenied:
        return QStringLiteral("it is read-only, locked by another program, or you may not change "
                              "it");
    case SaveError::NotAFile:
        return QStringLiteral("it is not a regular file (it is a folder, a pipe or a device)");
    case SaveError::TooShort:
        return QStringLiteral("it is too short to hold a save slot");
    case SaveError::NoSlotMarker:
        return QStringLiteral("it holds no game in any of its saves");
    case SaveError::ReadFailed:
        return QStringLiteral("it could not be read");
    default:
        return QStringLiteral("it could not be opened for reading and writing");
    }
}

} // namespace

QString reopenedMessage(SaveError error) {
    // The leading space separates the added sentence from replacedWhen's closing full stop.
    return replacedWhen(error) +
           QStringLiteral(" The editor now works on the file in its place, and its windows show "
                          "that file's party: try the change again to write it there.");
}

QString reopenRefusedMessage(SaveError error, SaveError reopenError) {
    // A deleted file with still nothing at its path asks for the save back rather than saying "the
    // file in its place cannot be used: no file is there now". A replaced file now missing,
    // ReplacedWhileWriting with NotFound, still takes the second branch with that clause.
    if (reopenError == SaveError::NotFound &&
        (error == SaveError::FileDeleted || error == SaveError::DeletedWhileWriting)) {
        return replacedWhen(error) +
               QStringLiteral(" Put the save back, or let the game save again, then make the "
                              "change again.");
    }
    return replacedWhen(error) +
           QStringLiteral(" The file in its place cannot be used: %1. Put the save back, or "
                          "make it writable, then try the change again.")
               .arg(whyNotUsable(reopenError));
}

QString partyChangedMessage() {
    return QStringLiteral("Another program has changed the save's party since the editor showed "
                          "it. Nothing was written. The windows now show the party in the file: "
                          "check the hero, then try the change again.");
}

QString saveGoneMessage() {
    return QStringLiteral("The save file is no longer there: another program moved or deleted "
                          "it. What it held is shown again as soon as a save is back in its "
                          "place.");
}

QString slotBackMessage() {
    return QStringLiteral("The save file is back.");
}

QString anotherFileShownMessage(const QString& path) {
    return QStringLiteral("Another file is in the save's place now: %1.")
        .arg(QDir::toNativeSeparators(path));
}

QString slotNotShownMessage(SaveError error) {
    // NotOpen means the main window closed the file, not that the file in its place is unusable,
    // so it gets its own text rather than whyNotUsable's general clause.
    if (error == SaveError::NotOpen) {
        return QStringLiteral("The save file was closed with the main window.");
    }
    return QStringLiteral("The file in the save's place cannot be shown: %1.")
        .arg(whyNotUsable(error));
}

QString rewriteRefusedMessage(bool redo, const QString& change) {
    // With redo true and change "Set hero": "\"Set hero\" cannot be made again: ... no longer
    // holds what taking it back left there". With redo false it reads "cannot be taken back" and
    // "what the change left there".
    return QStringLiteral("\"%1\" cannot be %2: another program has written the save since, and "
                          "the file no longer holds what %3 left there. Nothing was written; "
                          "\"In the File\" shows what the save holds now.")
        .arg(change, redo ? QStringLiteral("made again") : QStringLiteral("taken back"),
             redo ? QStringLiteral("taking it back") : QStringLiteral("the change"));
}

QString lostChangesMessage(const QStringList& changes, const QDateTime& firstSet,
                           const QDateTime& overwritten) {
    // Times are shown as hours, minutes and seconds only, with no date.
    const QString time = QStringLiteral("HH:mm:ss");
    // One change is named alone in the singular. Several are joined by "\", \"" inside the outer
    // quotes, so {"A", "B"} reads: Your changes "A", "B" are.
    const QString which =
        changes.size() == 1
            ? QStringLiteral("Your change \"%1\" is").arg(changes.first())
            : QStringLiteral("Your changes \"%1\" are").arg(changes.join(QStringLiteral("\", \"")));
    return QStringLiteral("%1 no longer in the save. You made it at %2; at %3 another program "
                          "wrote the save file over it, most likely the emulator saving its own "
                          "copy of the game. To keep it, close the game: the emulator writes its "
                          "own copy of the save when it saves or closes; then make the change "
                          "again. \"In the File\" shows what the save holds now.")
        .arg(which, firstSet.toString(time), overwritten.toString(time));
}

QString backupsFolderNotShownMessage(const QString& folder) {
    // The folder is written out so the user can still find the backups by hand.
    return QStringLiteral("No file manager could be opened to show the backups folder. The "
                          "backups are in:\n%1")
        .arg(QDir::toNativeSeparators(folder));
}

QString noGameInSaveMessage(const QString& save) {
    // `save` is a name already formed, such as nameOf gives: "Save 2".
    return QStringLiteral("%1 holds no game now, so it cannot be opened. The file's other saves "
                          "are in the Saves menu.")
        .arg(save);
}

QString saveChangedBeforeCopyMessage(const QString& save) {
    // Used by copyTo when the target's bytes changed while the user was answering the question;
    // nothing was copied.
    return QStringLiteral("Another program wrote into %1 while you were deciding, most likely the "
                          "emulator saving: nothing was copied. Look at the Saves menu, then copy "
                          "again if you still want to.")
        .arg(save);
}
