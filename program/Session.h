#pragma once

#include "app/editing/Program.h"
#include "app/editing/Selection.h"
#include "app/file/Backups.h"
#include "app/file/SaveChoice.h"
#include "app/file/SaveWriter.h"
#include "app/file/SetHistory.h"
#include "app/file/SlotNews.h"
#include "app/start/SaveDrops.h"
#include "save/SaveImage.h"

#include <QIcon>

#include <memory>
#include <utility>

class Dialogs;
class FrmChar;
class FrmClass;
class FrmGenStat;
class FrmStart;
class Frmmagic;
class InTheFileWindow;
class QMainWindow;

// The program: the state every window shares, and the one place that knows every window.
// Each window exists at most once, is created hidden by its first use and runs its
// load then. Hiding a window keeps it; closing it destroys it, and its next use
// creates it anew.
class Session final : public Program {
public:
    // `backupsFolder` empty: backups go into the user's data folder. `opener` opens every file
    // tried as the save, as it opens `image`'s.
    Session(SaveImage& image, Dialogs& dialogs, const QString& backupsFolder = QString(),
            SaveImage::Opener opener = openPlatformFile);
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Selection& selection() override { return m_selection; }
    SaveImage& image() override { return m_image; }
    SaveImage newImage() override { return SaveImage(m_opener); }
    QString takeStartFile() override { return std::exchange(m_startFile, QString()); }
    // The save named on the command line, for the main window's first load to open.
    void openAtStart(const QString& path) { m_startFile = path; }
    // A save dropped on one of the windows: opened in place of the open one, or, with the
    // main window closed, by a main window loaded anew.
    void openDropped(const QString& path);
    Dialogs& dialogs() override { return m_dialogs; }
    Backups& backups() override { return m_backups; }
    const QIcon& icon() override;

    SaveWriter& writer() override { return m_writer; }
    bool write(const SaveChange& change) override;
    SlotNews& news() override { return m_news; }
    SaveChoice& saves() override { return m_choice; }
    SetHistory& history() { return m_history; }
    // The stats and class windows are created hidden if need be, so that they follow the
    // new member.
    void selectMember(int index) override;

    void loadMain() override;
    void showMain() override;
    void showStatsInPlaceOf(QWidget* window) override;
    void showClassBeside(QWidget* window) override;
    void showMagicBeside(QWidget* window) override;
    void showChooserBeside(QWidget* window) override;
    void endIfNothingShown() override;
    // "In the File", created on first use, beside `window` if it is not on screen yet.
    void showInTheFileBeside(QWidget* window);
    // The one live "In the File" window; nothing until it was first opened.
    InTheFileWindow* inTheFile() const;

    // The one live window of its kind, created hidden (and loaded) if there is none: one of
    // FrmStart, FrmGenStat, FrmClass, Frmmagic and FrmChar. Kept out of this header, so that
    // whoever holds the program does not see every window.
    template <class Window> Window* window();

private:
    // Every window of the program, at most one of each.
    struct Windows;

    // Every window with a menu bar gets an item that opens "In the File".
    void addInTheFileItem(QMainWindow* window);
    // "In the File" names the save it shows.
    void nameInTheFile();

    SaveImage& m_image;
    SaveImage::Opener m_opener;
    QString m_startFile;
    Dialogs& m_dialogs;
    Selection m_selection;
    Backups m_backups;
    SlotNews m_news{m_image};
    SaveWriter m_writer{m_image, m_dialogs, m_selection, m_backups, m_news};
    SaveChoice m_choice{m_image, m_selection, m_news, m_writer, m_dialogs};
    SetHistory m_history;
    SaveDrops m_drops;
    QIcon m_icon;
    std::unique_ptr<Windows> m_windows;
};
