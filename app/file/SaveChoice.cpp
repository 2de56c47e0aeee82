/*
 * Tracks which of the open file's saves is edited and moves the program to another one. survey
 * reads each save the file holds whole into m_saves, and saves() and severalGames answer from that
 * list without reading again. The constructor redoes the survey whenever SlotNews reports a file
 * started, or empties the list when no file is open. choose and copyTo read the save from the file
 * at the moment of the call, tell the user through Dialogs when it holds no game or cannot be
 * read, and leave the writing itself to SaveWriter.
 */
#include "app/file/SaveChoice.h"

#include "app/editing/PartyNames.h"
#include "app/editing/Selection.h"
#include "app/file/SaveMessages.h"
#include "app/file/SaveWriter.h"
#include "app/file/SlotNews.h"
#include "toolkit/dialogs/Dialogs.h"

#include <QStringList>

#include <algorithm>

using namespace SaveLayout;

SaveChoice::SaveChoice(SaveImage& image, Selection& selection, SlotNews& news, SaveWriter& writer,
                       Dialogs& dialogs)
    : m_image(image), m_selection(selection), m_news(news), m_writer(writer), m_dialogs(dialogs) {
    // Another file, or another in the save's place: what its saves hold is read anew.
    connect(&news, &SlotNews::fileStarted, this, [this] {
        // Only an open image can be surveyed; clearing otherwise keeps saves() from still
        // describing the file that was open before.
        if (m_image.IsOpen()) {
            survey();
        } else {
            m_saves.clear();
        }
    });
}

QString SaveChoice::nameOf(int save) {
    return QStringLiteral("Save %1").arg(save + 1);
}

QString SaveChoice::partyNames(const Party& party) {
    QStringList names;
    // A code below HeroCount names that hero; a code of HeroCount or above falls back to the
    // caption for the member's position, so each member always contributes a name.
    for (std::size_t member = 0; member < party.size(); ++member) {
        const std::uint8_t code = party[member];
        names << (code < HeroCount ? QString::fromLatin1(HeroNames[code])
                                   : PartyDesignCaptions[member]);
    }
    return names.join(QStringLiteral(", "));
}

QString SaveChoice::describe(const SaveSummary& summary) {
    // Readability is tested first, so an unreadable save reads "cannot be read"; survey never
    // marks such a save as holding a game in any case.
    const QString holds = !summary.readable ? QStringLiteral("cannot be read")
                          : summary.game    ? partyNames(summary.party)
                                            : QStringLiteral("no game");
    return QStringLiteral("%1: %2").arg(nameOf(summary.save), holds);
}

Expected<SlotBytes> SaveChoice::chooseFirstGame(SaveImage& image) {
    // Saves are tried in order, so the lowest one with a marker wins. A failed read ends the
    // search at once with that error, except TooShort past save 1: the earlier saves were read and
    // held no game, so that becomes NoSlotMarker. For example, save 1 whole without a marker and
    // save 2 cut short gives NoSlotMarker, while save 1 itself cut short gives TooShort.
    for (int save = 0; save < SaveCount; ++save) {
        const Expected<SlotBytes> bytes = image.readSaveAt(save);
        if (!bytes) {
            // A file too short for this save holds none after it either.
            return save > 0 && bytes.error() == SaveError::TooShort ? SaveError::NoSlotMarker
                                                                    : bytes.error();
        }
        if (hasSlotMarker(*bytes)) {
            // The image's chosen save changes only when a game is found; on any failure it is left
            // as it was.
            image.chooseSave(save);
            return *bytes;
        }
    }
    return SaveError::NoSlotMarker;
}

const std::vector<SaveSummary>& SaveChoice::survey() {
    m_saves.clear();
    for (int save = 0; save < SaveCount; ++save) {
        const Expected<SlotBytes> bytes = m_image.readSaveAt(save);
        // A save the file is too short for ends the survey, so a file holding two saves whole
        // gives two summaries. Any other failed read is kept as an entry with readable false, so
        // it can still be named.
        if (!bytes && bytes.error() == SaveError::TooShort) {
            break;
        }
        // game stays false and party empty unless the read succeeded and the bytes carry the
        // marker.
        SaveSummary summary{save, false, bool(bytes), Party{}};
        if (bytes && hasSlotMarker(*bytes)) {
            summary.game = true;
            summary.party = partyIn(*bytes);
        }
        m_saves.push_back(summary);
    }
    return m_saves;
}

bool SaveChoice::severalGames() const {
    // Counts from the last survey only; before any survey the list is empty and this is false.
    return std::ranges::count_if(m_saves, [](const SaveSummary& s) { return s.game; }) > 1;
}

bool SaveChoice::choose(int save) {
    if (save < 0 || save >= SaveCount || !m_image.IsOpen()) {
        return false;
    }
    // Read again from the file rather than from m_saves, since another program may have written
    // the save since the last survey.
    const Expected<SlotBytes> bytes = m_image.readSaveAt(save);
    if (!bytes || !hasSlotMarker(*bytes)) {
        m_dialogs.message(noGameInSaveMessage(nameOf(save)), Dialogs::Icon::Warning);
        // The refreshed list lets menus built from saves() show what the file holds now.
        survey();
        return false;
    }
    // Taken before chooseSave, after which m_image.save() already returns `save`. Choosing the
    // save already open still resets the selection, but emits no chosenChanged.
    const bool other = save != m_image.save();
    m_image.chooseSave(save);
    // The view and the history learn of the save before the windows name its party, so that
    // whatever follows the selection finds the save's bytes already there.
    m_news.saveChosen();
    m_selection.reset(partyIn(*bytes));
    if (other) {
        emit chosenChanged(save);
    }
    return true;
}

bool SaveChoice::copyTo(int target) {
    const int source = m_image.save();
    // The chosen save is the source, so copying it onto itself is refused, as is any target
    // outside 0 to SaveCount - 1.
    if (target < 0 || target >= SaveCount || target == source || !m_image.IsOpen()) {
        return false;
    }
    const Expected<SlotBytes> there = m_image.readSaveAt(target);
    // A target that cannot be read is reported, and nothing is written.
    if (!there) {
        m_dialogs.message(saveFailureMessage(there.error()), Dialogs::Icon::Warning);
        return false;
    }
    const bool game = hasSlotMarker(*there);
    if (game && !m_dialogs.question(
                    QStringLiteral("%1 holds a game (%2). Replace it with a copy "
                                   "of %3?")
                        .arg(nameOf(target), partyNames(partyIn(*there)), nameOf(source)))) {
        return false;
    }
    const std::optional<SlotBytes> copy = m_writer.copyOfChosenSave();
    // Without a copy of the chosen save nothing is written and false is returned.
    if (!copy) {
        return false;
    }
    // What the user agreed to replace must still be there: an emulator may have saved into it
    // while the question was up.
    const SlotBytes asked = *there;
    const WriteOutcome outcome = m_writer.putSave(
        target, *copy,
        [&asked](const SlotBytes& now) {
            return now == asked ? SaveError::None : SaveError::PartyChanged;
        },
        saveChangedBeforeCopyMessage(nameOf(target)));
    // The list is refreshed whether or not the write succeeded, so it matches the file either way.
    survey();
    // savePut carries both the old and the new bytes, so a result missing either counts as a
    // failure even with no error.
    if (outcome.error != SaveError::None || !outcome.before || !outcome.after) {
        return false;
    }
    emit savePut(target, *outcome.before, *outcome.after);
    return true;
}
