#pragma once

#include "save/SaveError.h"
#include "save/SaveImage.h"

#include <QString>

#include <optional>

class Backups;
class Dialogs;
class SaveChange;
class Selection;
class SlotNews;

// Every change the windows make to the save goes through here: the member is read at the
// moment of writing, the save is backed up before its first change, the write is refused if the
// file no longer holds the party the windows show, and the user is told the outcome once. Each
// write that reaches the file is told to the news of the slot, with the slot before and after
// it, for whatever follows the Sets. Whenever the file turns out to hold another party, every
// window is made to show it before the user is told.
class SaveWriter {
public:
    SaveWriter(SaveImage& image, Dialogs& dialogs, Selection& selection, Backups& backups,
               SlotNews& news);

    // The user has been told how it went, once: "Value Set!" only when the change was read
    // back from the file at the save's name. True if it was. When the file no longer holds
    // what `change` expects to replace, nothing is written and the user is told `refusal`.
    // `takingBack`: the change takes a Set back, and a failure says to try that again.
    // `done`, if given, is said in place of "Value Set!" (what an undo wrote, say).
    bool write(const SaveChange& change, const QString& refusal = QString(),
               bool takingBack = false, const QString& done = QString());
    // The chosen save's 2048 bytes as they are, if it still holds the party the windows show;
    // otherwise the user has been told why not.
    std::optional<SlotBytes> copyOfChosenSave();
    // Puts `bytes` in place of save `save`'s as they are (a copy of a save, or what a copy
    // replaced), backed up and told as a Set is. When `check` refuses what the save holds now,
    // nothing is written and the user is told `refusal`.
    WriteOutcome putSave(int save, const SlotBytes& bytes, const SaveImage::SaveCheck& check,
                         const QString& refusal, const QString& done = QString());

private:
    void report(SaveError error, bool takingBack = false, const QString& done = QString());
    // The party in the file, shown in every window in place of the one they showed.
    void showPartyInFile();
    // After another program replaced the save (`error` says when): opens the file now in its
    // place and says so, or says why it cannot be used.
    void pickUpReplacement(SaveError error);

    SaveImage& m_image;
    Dialogs& m_dialogs;
    Selection& m_selection;
    Backups& m_backups;
    SlotNews& m_news;
};
