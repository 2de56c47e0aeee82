#pragma once

#include <QString>

class Backups;
class Dialogs;
class SaveChoice;
class QIcon;
class QWidget;
class SaveChange;
class SaveImage;
class SaveWriter;
class Selection;
class SlotNews;

// What a window asks of the program it is part of, in intents. The windows know only this;
// the program behind it knows every window and keeps each one at most once.
class Program {
public:
    virtual ~Program() = default;

    // The party's names and the member the editors work on.
    virtual Selection& selection() = 0;
    virtual SaveImage& image() = 0;
    // A save image with nothing open yet, that opens files as the program's own does: a file
    // is tried in it, and takes the open save's place only once it has passed.
    virtual SaveImage newImage() = 0;
    // The save named when the program was started, handed out once: the first start-up
    // selection opens it in place of asking. Empty when none was named, or once handed out.
    virtual QString takeStartFile() = 0;
    virtual Dialogs& dialogs() = 0;
    // The copies of the save made before its first change in this run.
    virtual Backups& backups() = 0;
    // The program's icon, decoded once for every window that shows it.
    virtual const QIcon& icon() = 0;

    // The one way into the file: writes a change into the member selected at that moment,
    // and tells the user how it went, once.
    virtual SaveWriter& writer() = 0;
    // What an editor's Set does: writes `change` through the writer; true once it is in the file.
    virtual bool write(const SaveChange& change) = 0;
    // Everything that happens to the save's slot: the file opened or closed, each write, each
    // change another program makes.
    virtual SlotNews& news() = 0;
    // Which of the file's saves is edited, and the way to another.
    virtual SaveChoice& saves() = 0;

    // A user's pick of party member `index` (0 to 2), from the party buttons or the
    // choose-character dialog.
    virtual void selectMember(int index) = 0;

    // The main window, loaded again first if it was closed: that asks for a save file anew.
    virtual void loadMain() = 0;
    virtual void showMain() = 0;
    // The general stats window takes `window`'s place on the screen.
    virtual void showStatsInPlaceOf(QWidget* window) = 0;
    virtual void showClassBeside(QWidget* window) = 0;
    virtual void showMagicBeside(QWidget* window) = 0;
    virtual void showChooserBeside(QWidget* window) = 0;

    // Ends the program when none of its windows is left on screen: a program nobody can see
    // could never be ended by the user.
    virtual void endIfNothingShown() = 0;
};
