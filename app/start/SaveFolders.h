#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// Where the open-file dialog starts: the folders the emulators players use keep their saves
// in, so that a player finds their save without a search.
struct SaveFolders {
    // The folder the dialog opens in: never the program's own folder.
    QString start;
    // Every emulator's saves folder that exists, in order of preference, for the dialog's
    // side bar.
    QStringList found;
};

enum class SaveSystem { Linux, Windows, Mac };

// The emulators' saves folders on `system` for the user whose home folder is `home`, most
// likely first. Folders use '/' on every system.
QStringList emulatorSaveFolders(const QString& home, SaveSystem system);

// `remembered` if it is in `existing`, else the first of the emulators' saves folders in
// `existing`, else `documents` if it exists, else `home`; and the remembered folder, then
// all of those saves folders, that exist.
SaveFolders chooseSaveFolders(const QString& home, const QString& documents,
                              const QSet<QString>& existing, SaveSystem system,
                              const QString& remembered = QString());

// The system the program runs on.
SaveSystem saveSystemHere();

// The same for the user running the program, on this system, with the folders on disk now
// and the folder of the last save opened.
SaveFolders saveFoldersHere();

// The folder of the last save opened, kept in the program's settings (its only one); empty
// before the first. Whether it still exists is for the caller to see.
QString rememberedSaveFolder();
// Keeps the folder of the save at `savePath` for the next open-file dialog, in this run and
// the next ones; a folder of the sandbox's document portal is not kept.
void rememberSaveFolder(const QString& savePath);

// Whether `path` lies in the folder through which a sandbox (Flatpak) is handed the files the
// user chose: there each chosen file has a folder of its own, which holds nothing else.
bool inDocumentPortal(const QString& path);
