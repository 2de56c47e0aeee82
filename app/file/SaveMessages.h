#pragma once

#include "save/SaveError.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// What the user is told when the save file cannot be opened; names the file.
QString openFailureMessage(SaveError error, const QString& path);
// What the user is told when a read or write of the open save file fails; `reason` is the
// system's own words, where it gave any. `takingBack`: the write was the taking back of a
// change, which is what the user is to try again.
QString saveFailureMessage(SaveError error, const QString& reason = QString(),
                           bool takingBack = false);

// After a write found the save replaced or deleted by another program (`error`: before
// writing, or while the change was being written) and the file now at its name was opened
// and its party shown.
QString reopenedMessage(SaveError error = SaveError::FileReplaced);
// The same, when the file now in the save's place could not be opened (`reopenError` says
// why): the editor keeps the file it had.
QString reopenRefusedMessage(SaveError error, SaveError reopenError);
// After a write found another party in the slot than the windows showed, which now show it.
QString partyChangedMessage();

// Why the "In the File" window shows no values: the save is gone from its place, or the file
// there (or the open one) cannot be read, `error` says why.
QString saveGoneMessage();
// The save is readable again after it was gone or could not be read.
QString slotBackMessage();
// Another file is open in the save's place, at `path`, and shown.
QString anotherFileShownMessage(const QString& path);
// When no file manager could be opened on the backups folder: where it is, to go there by hand.
QString backupsFolderNotShownMessage(const QString& folder);
QString slotNotShownMessage(SaveError error);

// Why taking a change back (or making it again, `redo`) was refused: the file no longer holds
// what the change (or its taking back) wrote. `change` names it.
QString rewriteRefusedMessage(bool redo, const QString& change);
// After another program wrote the save over the program's `changes` (the first made at
// `firstSet`) at `overwritten`: what was lost, when, and what to do.
QString lostChangesMessage(const QStringList& changes, const QDateTime& firstSet,
                           const QDateTime& overwritten);

// A save was chosen that holds no game (any more): `save` names it ("Save 2").
QString noGameInSaveMessage(const QString& save);
// Another program wrote into `save` while the user was asked whether to copy over it: nothing
// was copied.
QString saveChangedBeforeCopyMessage(const QString& save);
