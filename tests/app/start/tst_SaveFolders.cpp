/*
 * Tests two functions. chooseSaveFolders picks the start folder of the save dialog and the list of
 * emulators' saves folders for its side bar. inDocumentPortal tells whether a path lies inside the
 * Flatpak document portal. Existence is passed in as a set of paths, so no real folder is checked
 * and every case is fixed by its row.
 */
#include "DataTable.h"
#include "app/start/SaveFolders.h"

#include <QTest>

// Declaring SaveSystem as a metatype lets it be a data-table column and be read with QFETCH.
Q_DECLARE_METATYPE(SaveSystem)

namespace {

// The homes are fixed paths; whether any folder exists depends only on the row's existing list.
const QString LinuxHome = QStringLiteral("/home/deck");
const QString WindowsHome = QStringLiteral("C:/Users/Ann");
const QString MacHome = QStringLiteral("/Users/ann");

const QString NativeRetroArch = LinuxHome + "/.config/retroarch/saves";
const QString FlatpakRetroArch =
    LinuxHome + "/.var/app/org.libretro.RetroArch/config/retroarch/saves";
const QString EmuDeck = LinuxHome + "/Emulation/saves/retroarch/saves";
const QString EmuDeckSaves = LinuxHome + "/Emulation/saves";
const QString RetroDeck = LinuxHome + "/retrodeck/saves";
const QString LinuxDocuments = LinuxHome + "/Documents";

const QString RetroArchInstalled = QStringLiteral("C:/RetroArch-Win64/saves");
const QString RetroArchRoaming = WindowsHome + "/AppData/Roaming/RetroArch/saves";
const QString RetroArchSteam =
    QStringLiteral("C:/Program Files (x86)/Steam/steamapps/common/RetroArch/saves");
const QString Snes9xScoop = WindowsHome + "/scoop/persist/snes9x/Saves";
const QString Snes9x = QStringLiteral("C:/Snes9x/Saves");
const QString WindowsDocuments = WindowsHome + "/Documents";

const QString MacRetroArch = MacHome + "/Library/Application Support/RetroArch/saves";

} // namespace

class TestSaveFolders : public QObject {
    Q_OBJECT

private slots:
    void startsInFirstExistingSavesFolder_data();
    void startsInFirstExistingSavesFolder();
    void rememberedFolderComesFirst_data();
    void rememberedFolderComesFirst();
    void documentPortalIsNoSavesFolder_data();
    void documentPortalIsNoSavesFolder();
};

// The found list comes in a fixed order, whatever order existing lists the folders in: native
// RetroArch before Flatpak, then EmuDeck, then EmuDeck's saves folder. Start is the first found
// folder, else Documents if it exists, else home. The macOS row shows that home is used even when
// it is not in the set.
void TestSaveFolders::startsInFirstExistingSavesFolder_data() {
    const DataTable<SaveSystem, QString, QStringList, QString, QStringList> row(
        "system", "home", "existing", "start",
        "found" // the side bar's saves folders
    );
    const auto onLinux = SaveSystem::Linux;
    const auto onWindows = SaveSystem::Windows;
    row("Linux: nothing but home", onLinux, LinuxHome, {LinuxHome}, LinuxHome, {});
    row("Linux: documents", onLinux, LinuxHome, {LinuxHome, LinuxDocuments}, LinuxDocuments, {});
    row("Linux: RetroArch native", onLinux, LinuxHome, {LinuxDocuments, NativeRetroArch},
        NativeRetroArch, {NativeRetroArch});
    row("Linux: RetroArch Flatpak", onLinux, LinuxHome, {LinuxDocuments, FlatpakRetroArch},
        FlatpakRetroArch, {FlatpakRetroArch});
    row("Linux: both RetroArchs, native first", onLinux, LinuxHome,
        {FlatpakRetroArch, NativeRetroArch}, NativeRetroArch, {NativeRetroArch, FlatpakRetroArch});
    // With EmuDeck's folders and Flatpak RetroArch all present, Flatpak RetroArch still comes
    // first and becomes the start.
    row("Steam Deck: EmuDeck", onLinux, LinuxHome, {EmuDeckSaves, EmuDeck, FlatpakRetroArch},
        FlatpakRetroArch, {FlatpakRetroArch, EmuDeck, EmuDeckSaves});
    row("Steam Deck: EmuDeck's folder alone", onLinux, LinuxHome, {EmuDeckSaves}, EmuDeckSaves,
        {EmuDeckSaves});
    row("Steam Deck: RetroDECK", onLinux, LinuxHome, {LinuxDocuments, RetroDeck}, RetroDeck,
        {RetroDeck});
    // Existing is not enough: a folder counts only at the path built from the given home, so
    // another user's RetroArch folder is ignored.
    row("Linux: another user's folders count for nothing", onLinux, LinuxHome,
        {"/home/other/.config/retroarch/saves", LinuxDocuments}, LinuxDocuments, {});
    row("Windows: nothing but home", onWindows, WindowsHome, {WindowsHome}, WindowsHome, {});
    row("Windows: documents", onWindows, WindowsHome, {WindowsDocuments}, WindowsDocuments, {});
    row("Windows: RetroArch installed", onWindows, WindowsHome,
        {WindowsDocuments, RetroArchInstalled, Snes9x}, RetroArchInstalled,
        {RetroArchInstalled, Snes9x});
    row("Windows: RetroArch in roaming data", onWindows, WindowsHome, {RetroArchRoaming},
        RetroArchRoaming, {RetroArchRoaming});
    row("Windows: RetroArch from Steam", onWindows, WindowsHome, {RetroArchSteam}, RetroArchSteam,
        {RetroArchSteam});
    row("Windows: Snes9x from Scoop", onWindows, WindowsHome, {WindowsDocuments, Snes9xScoop},
        Snes9xScoop, {Snes9xScoop});
    // On Windows the Linux-style RetroArch path under home is not looked for, so the start falls
    // back to home.
    row("Windows: Linux folders count for nothing", onWindows, WindowsHome,
        {WindowsHome + "/.config/retroarch/saves"}, WindowsHome, {});
    row("macOS: RetroArch", SaveSystem::Mac, MacHome, {MacRetroArch}, MacRetroArch, {MacRetroArch});
    row("macOS: nothing but home", SaveSystem::Mac, MacHome, {}, MacHome, {});
}

void TestSaveFolders::startsInFirstExistingSavesFolder() {
    QFETCH(SaveSystem, system);
    QFETCH(QString, home);
    QFETCH(QStringList, existing);
    QFETCH(QString, start);
    QFETCH(QStringList, found);
    const QSet<QString> exist(existing.begin(), existing.end());
    // Documents is always home plus "/Documents" in these rows.
    const SaveFolders folders = chooseSaveFolders(home, home + "/Documents", exist, system);
    QCOMPARE(folders.start, start);
    QCOMPARE(folders.found, found);
}

// A remembered folder that exists goes to the front of found, appears there only once, and becomes
// the start. One that no longer exists is dropped, and the choice is made as if nothing were
// remembered. An empty string means nothing is remembered.
void TestSaveFolders::rememberedFolderComesFirst_data() {
    const DataTable<QString, QStringList, QString, QStringList> row("remembered", "existing",
                                                                    "start", "found");
    const QString games = LinuxHome + "/games/saves";
    row("nothing remembered", QString(), {NativeRetroArch}, NativeRetroArch, {NativeRetroArch});
    row("remembered, no emulator's folder", games, {games, LinuxDocuments}, games, {games});
    row("remembered before the emulators' folders", games, {FlatpakRetroArch, games, RetroDeck},
        games, {games, FlatpakRetroArch, RetroDeck});
    row("remembered is an emulator's folder, listed once", FlatpakRetroArch,
        {NativeRetroArch, FlatpakRetroArch}, FlatpakRetroArch, {FlatpakRetroArch, NativeRetroArch});
    row("remembered no longer exists", games, {LinuxDocuments, RetroDeck}, RetroDeck, {RetroDeck});
    row("remembered no longer exists, nor any emulator's", games, {LinuxDocuments}, LinuxDocuments,
        {});
}

void TestSaveFolders::rememberedFolderComesFirst() {
    QFETCH(QString, remembered);
    QFETCH(QStringList, existing);
    QFETCH(QString, start);
    QFETCH(QStringList, found);
    const QSet<QString> exist(existing.begin(), existing.end());
    const SaveFolders folders =
        chooseSaveFolders(LinuxHome, LinuxDocuments, exist, SaveSystem::Linux, remembered);
    QCOMPARE(folders.start, start);
    QCOMPARE(folders.found, found);
}

void TestSaveFolders::documentPortalIsNoSavesFolder_data() {
    // Only the portal roots /run/flatpak/doc and /run/user/<uid>/doc count. The same tail under a
    // home folder does not, and neither does the runtime folder without doc.
    const DataTable<QString, bool> row("path", "portal");
    row("the portal as the Flatpak sees it", "/run/flatpak/doc/1a2b3c4d/Kelmar.srm", true);
    row("the portal in the user's runtime folder", "/run/user/1000/doc/1a2b3c4d/Kelmar.srm", true);
    row("a saves folder", NativeRetroArch + "/Kelmar.srm", false);
    row("a folder named doc elsewhere", "/home/deck/run/user/1000/doc/Kelmar.srm", false);
    row("the runtime folder itself", "/run/user/1000/Kelmar.srm", false);
}

// A save handed over by the document portal lies in a folder of its own: the dialog would
// open there next time, with nothing but that save in it.
void TestSaveFolders::documentPortalIsNoSavesFolder() {
    QFETCH(QString, path);
    QFETCH(bool, portal);
    QCOMPARE(inDocumentPortal(path), portal);
}

QTEST_MAIN(TestSaveFolders)
#include "tst_SaveFolders.moc"
