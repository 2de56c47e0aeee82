#pragma once

#include "app/file/SlotNews.h"
#include "app/inthefile/SlotRows.h"

#include <QObject>
#include <QUndoStack>

#include <map>
#include <utility>
#include <vector>

class Dialogs;
class SaveChoice;
class SaveWriter;

// The Sets of this run, to be taken back and made again. Each one keeps the bytes it
// replaced; taking it back writes them through the one writer, as one more checksummed
// change, and is refused while the file no longer holds what the Set wrote. Another file, or
// the file picked up again after another program replaced it, starts an empty history. The
// history spans the file's saves: a Set is taken back in the save it went to, which is opened
// for it first, and a copy of one save over another is taken back whole.
//
// It also keeps watch over the Sets' bytes: when another program writes the file and a Set
// is no longer in it (an emulator saving its own copy of the game over the edited one), the
// user is told once. Each byte is judged against the newest write of the run at its place:
// a Set that a later Set (or the taking back of one) replaced is not asked back.
class SetHistory : public QObject {
    Q_OBJECT

public:
    SetHistory(SlotNews& news, SaveWriter& writer, Dialogs& dialogs, SaveChoice& choice,
               SlotNames names);

    // The history as Qt's undo stack: its texts name the change ("Strength of Duran: 20"), and
    // its save when the file holds more than one game ("Save 2: Strength of Duran: 20").
    const QUndoStack& stack() const { return m_stack; }

    // The user's requests: write back the bytes the last Set replaced, or the bytes the last
    // change taken back wrote. True if written; otherwise the user has been told why not.
    bool undo();
    bool redo();

private:
    class Entry;

    void written(const SlotWrite& write);
    // The bytes the program wrote last at their places, whether the write succeeded or not.
    void remember(int save, const std::vector<BytePatch>& bytes);
    void savePut(int save, const SlotBytes& before, const SlotBytes& after);
    void changedOnDisk(const SlotBytes& slot, const QDateTime& when, bool anotherFile);
    // Tells the user of every change of the history no longer in its save, after another
    // program wrote the file at `when`; `open` is the open save as just read, if it was.
    void tellLost(const QDateTime& when, const std::optional<SlotBytes>& open);
    // Writes `entry`'s bytes as the Set left them (`forward`) or as they were before it, if
    // the file still holds the other ones.
    bool rewrite(const Entry& entry, bool forward);
    // What `write` changed, each place with its value in `slot`: "Strength of Duran", "20".
    std::vector<std::pair<QString, QString>> values(const SlotWrite& write,
                                                    const SlotBytes& slot) const;
    QString describe(const SlotWrite& write) const;
    // What the user is told once `write` is taken back (`forward` false) or made again:
    // "Undone: Strength of Duran is 20 again."
    QString told(const SlotWrite& write, bool forward) const;
    // Takes the changes no longer in the file out of the history: they are not offered to be
    // taken back or made again.
    void forgetLost();

    SlotNews& m_news;
    SaveWriter& m_writer;
    Dialogs& m_dialogs;
    SaveChoice& m_choice;
    SlotRows m_rows;
    QUndoStack m_stack;
    bool m_rewriting = false;
    // The entry being taken back or made again: its loss is told by the refusal, if at all.
    const Entry* m_rewritten = nullptr;
    // Per save and slot offset, the byte the program wrote there last in this run.
    std::map<std::pair<int, int>, std::uint8_t> m_newest;
};
