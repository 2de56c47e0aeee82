#pragma once

#include "save/SaveImage.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class Dialogs;
class SaveWriter;
class Selection;
class SlotNews;

// What one of the file's saves holds, as read a moment ago.
struct SaveSummary {
    int save = 0;      // 0 to 2
    bool game = false; // carries the game's marker
    bool readable = true;
    Party party{};
};

// Which of the file's saves the program edits, and the way to another one. The file holds up
// to three; a choice makes every window show the chosen save's party, with member 1 selected,
// and every later Set, undo and view goes to it.
class SaveChoice : public QObject {
    Q_OBJECT

public:
    SaveChoice(SaveImage& image, Selection& selection, SlotNews& news, SaveWriter& writer,
               Dialogs& dialogs);

    // The save open now: 0 to 2.
    int chosen() const { return m_image.save(); }
    // "Save 2".
    static QString nameOf(int save);
    // "Save 1: Angela, Duran, Lise", or "Save 2: no game".
    static QString describe(const SaveSummary& summary);
    // The party's names as a list: "Angela, Duran, Lise".
    static QString partyNames(const Party& party);

    // The bytes of the first save of the open file with a game in it, which is then the chosen
    // one; save 1 whenever it has one. Otherwise why none: NoSlotMarker when no save the file
    // holds has a game, TooShort when it does not hold save 1 whole, or the failed read's error.
    static Expected<SlotBytes> chooseFirstGame(SaveImage& image);

    // Save `save`'s bytes as the file holds them now, whichever save is open.
    Expected<SlotBytes> read(int save) { return m_image.readSaveAt(save); }
    // Each save the file holds whole, read now.
    const std::vector<SaveSummary>& survey();
    // As last surveyed, without reading the file.
    const std::vector<SaveSummary>& saves() const { return m_saves; }
    // Whether more than one save held a game when last surveyed: then changes name their save.
    bool severalGames() const;

    // Makes `save` the one edited, if it holds a game; otherwise the user is told and nothing
    // changes. True when it is the chosen one now.
    bool choose(int save);
    // Copies the chosen save's 2048 bytes over save `target`, asking first if that holds a game.
    // True when the copy is in the file.
    bool copyTo(int target);

signals:
    // Another save is the one edited.
    void chosenChanged(int save);
    // A whole save was put in the file: `before` is what it held, `after` what it holds now.
    void savePut(int save, const SlotBytes& before, const SlotBytes& after);

private:
    SaveImage& m_image;
    Selection& m_selection;
    SlotNews& m_news;
    SaveWriter& m_writer;
    Dialogs& m_dialogs;
    std::vector<SaveSummary> m_saves;
};
