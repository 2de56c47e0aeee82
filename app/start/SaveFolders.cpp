#include "app/start/SaveFolders.h"

#include "app/start/StartUp.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

QStringList emulatorSaveFolders(const QString& home, SaveSystem system) {
    switch (system) {
    case SaveSystem::Linux:
        return {
            // RetroArch from the distribution's packages, then from Flathub.
            home + QStringLiteral("/.config/retroarch/saves"),
            home + QStringLiteral("/.var/app/org.libretro.RetroArch/config/retroarch/saves"),
            // EmuDeck (Steam Deck and desktop Linux) gathers the emulators' saves here.
            home + QStringLiteral("/Emulation/saves/retroarch/saves"),
            home + QStringLiteral("/Emulation/saves"),
            // RetroDECK keeps every emulator's saves in its own folder in the home folder.
            home + QStringLiteral("/retrodeck/saves"),
        };
    case SaveSystem::Windows:
        return {
            // RetroArch's installer, its folder under the user's roaming data, and Steam's.
            QStringLiteral("C:/RetroArch-Win64/saves"),
            home + QStringLiteral("/AppData/Roaming/RetroArch/saves"),
            QStringLiteral("C:/Program Files (x86)/Steam/steamapps/common/RetroArch/saves"),
            // Snes9x keeps saves beside itself; Scoop keeps them across its updates.
            home + QStringLiteral("/scoop/persist/snes9x/Saves"),
            QStringLiteral("C:/Snes9x/Saves"),
        };
    case SaveSystem::Mac:
        return {
            home + QStringLiteral("/Library/Application Support/RetroArch/saves"),
        };
    }
    return {};
}

SaveFolders chooseSaveFolders(const QString& home, const QString& documents,
                              const QSet<QString>& existing, SaveSystem system,
                              const QString& remembered) {
    SaveFolders folders;
    if (!remembered.isEmpty() && existing.contains(remembered)) {
        folders.found << remembered;
    }
    for (const QString& folder : emulatorSaveFolders(home, system)) {
        if (existing.contains(folder) && !folders.found.contains(folder)) {
            folders.found << folder;
        }
    }
    if (!folders.found.isEmpty()) {
        folders.start = folders.found.constFirst();
    } else if (!documents.isEmpty() && existing.contains(documents)) {
        folders.start = documents;
    } else {
        folders.start = home;
    }
    return folders;
}

SaveSystem saveSystemHere() {
#if defined(Q_OS_WIN)
    return SaveSystem::Windows;
#elif defined(Q_OS_MACOS)
    return SaveSystem::Mac;
#else
    return SaveSystem::Linux;
#endif
}

SaveFolders saveFoldersHere() {
    const SaveSystem system = saveSystemHere();
    const QString home = QDir::homePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString remembered = rememberedSaveFolder();
    QSet<QString> existing;
    for (const QString& folder :
         emulatorSaveFolders(home, system) + QStringList{documents, remembered}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            existing.insert(folder);
        }
    }
    return chooseSaveFolders(home, documents, existing, system, remembered);
}

namespace {

const QString LastSaveFolderKey = QStringLiteral("LastSaveFolder");

// The program's settings where the system keeps a user's settings: a file in the user's
// configuration folder (~/.config, or the sandbox's), the user's part of the registry on
// Windows. In the default format, which tests point at a folder of their own.
std::unique_ptr<QSettings> programSettings() {
    return std::make_unique<QSettings>(QSettings::defaultFormat(), QSettings::UserScope,
                                       ProgramTitle);
}

} // namespace

QString rememberedSaveFolder() {
    return programSettings()->value(LastSaveFolderKey).toString();
}

void rememberSaveFolder(const QString& savePath) {
    // The dialog would open in a folder with that one save in it, not where the saves are.
    if (inDocumentPortal(savePath)) {
        return;
    }
    programSettings()->setValue(LastSaveFolderKey, QFileInfo(savePath).absolutePath());
}

bool inDocumentPortal(const QString& path) {
    static const QRegularExpression Portal(QStringLiteral("^(/run/user/[0-9]+|/run/flatpak)/doc/"));
    return Portal.match(path).hasMatch();
}
