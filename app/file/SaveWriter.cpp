#include "app/file/SaveWriter.h"

#include "app/editing/Selection.h"
#include "app/file/Backups.h"
#include "app/file/SaveMessages.h"
#include "app/file/SlotNews.h"
#include "save/SaveImage.h"
#include "toolkit/dialogs/Dialogs.h"

SaveWriter::SaveWriter(SaveImage& image, Dialogs& dialogs, Selection& selection, Backups& backups,
                       SlotNews& news)
    : m_image(image), m_dialogs(dialogs), m_selection(selection), m_backups(backups), m_news(news) {
    // Another program's save may hold another party: the windows name it at once, so that
    // they always name the heroes the next Set writes to.
    QObject::connect(&news, &SlotNews::changedOnDisk, &selection,
                     [&selection](const SlotBytes& slot) {
                         if (const Party party = partyIn(slot); party != selection.party()) {
                             selection.showParty(party);
                         }
                     });
}

namespace {

// Whether a write that failed with `error` may have left its bytes in the file, or had them
// there before another program's took their place.
bool mayHaveLanded(SaveError error) {
    switch (error) {
    case SaveError::FlushFailed:
    case SaveError::NotUndone:
    case SaveError::ResizedWhileWriting:
    case SaveError::EmptiedWhileWriting:
    case SaveError::OverwrittenWhileWriting:
    case SaveError::PartyChangedWhileWriting:
    case SaveError::SavedOverWhileWriting:
    case SaveError::MixedWhileWriting:
    case SaveError::ReadBackFailed:
    case SaveError::UncheckedAfterWriting:
        return true;
    default:
        return false;
    }
}

// Whether the slot read back after a write that failed with `error` is still the save's, as
// another program left it: then it is news like any other read.
bool readBackIsTheSave(SaveError error) {
    return error == SaveError::PartyChangedWhileWriting ||
           error == SaveError::SavedOverWhileWriting || error == SaveError::MixedWhileWriting;
}

} // namespace

bool SaveWriter::write(const SaveChange& change, const QString& refusal, bool takingBack,
                       const QString& done) {
    if (m_image.IsOpen() && !m_backups.beforeWrite(m_dialogs)) {
        return false;
    }
    m_image.expectParty(m_selection.party());
    const int memberOffset = m_selection.offset();
    const WriteOutcome outcome = m_image.write(change, memberOffset);
    // What follows the Sets learns of this one from the write's own reads, in order and
    // before the user is told: first what the write found (another program's change, if it
    // made one since the last news), then what it left. Nothing reads the file again for it.
    if (outcome.before) {
        m_news.tellRead(*outcome.before);
    }
    const SlotWrite write{change.patchesFor(memberOffset), outcome.before.value_or(SlotBytes{}),
                          outcome.after.value_or(outcome.before.value_or(SlotBytes{})),
                          m_selection.index(), m_image.save()};
    if (outcome.error == SaveError::None && outcome.before && outcome.after) {
        m_news.tellWritten(write);
    } else if (mayHaveLanded(outcome.error) && outcome.before) {
        m_news.tellAttempted(write);
        if (outcome.after && readBackIsTheSave(outcome.error)) {
            m_news.tellRead(*outcome.after);
        }
    }
    if (outcome.error == SaveError::NotAsExpected && !refusal.isEmpty()) {
        m_dialogs.message(refusal, Dialogs::Icon::Warning);
        return false;
    }
    report(outcome.error, takingBack, done);
    return outcome.error == SaveError::None;
}

std::optional<SlotBytes> SaveWriter::copyOfChosenSave() {
    const Expected<SlotBytes> slot = m_image.readSlot();
    SaveError error = slot ? SaveError::None : slot.error();
    if (slot && !hasSlotMarker(*slot)) {
        error = SaveError::NoSlotMarker;
    } else if (slot && partyIn(*slot) != m_selection.party()) {
        error = SaveError::PartyChanged;
    }
    if (slot && hasSlotMarker(*slot)) {
        m_news.tellRead(*slot);
    }
    if (error != SaveError::None) {
        report(error);
        return std::nullopt;
    }
    return *slot;
}

WriteOutcome SaveWriter::putSave(int save, const SlotBytes& bytes,
                                 const SaveImage::SaveCheck& check, const QString& refusal,
                                 const QString& done) {
    if (m_image.IsOpen() && !m_backups.beforeWrite(m_dialogs)) {
        return {SaveError::Declined};
    }
    bool refused = false;
    WriteOutcome outcome = m_image.putSave(save, bytes, [&](const SlotBytes& now) {
        const SaveError error = check ? check(now) : SaveError::None;
        refused = error != SaveError::None;
        return error;
    });
    if (outcome.before && save == m_image.save() && hasSlotMarker(*outcome.before)) {
        m_news.tellRead(*outcome.before);
    }
    if (refused) {
        m_dialogs.message(refusal, Dialogs::Icon::Warning);
        return outcome;
    }
    if (outcome.error == SaveError::None && save == m_image.save() && outcome.before &&
        outcome.after) {
        // The save open now was replaced whole: the windows name the party it holds now.
        m_news.tellWritten({{}, *outcome.before, *outcome.after, m_selection.index(), save});
        if (const Party party = partyIn(*outcome.after); party != m_selection.party()) {
            m_selection.showParty(party);
        }
    }
    report(outcome.error, false, done);
    return outcome;
}

void SaveWriter::report(SaveError error, bool takingBack, const QString& done) {
    switch (error) {
    case SaveError::None:
        m_dialogs.message(done.isEmpty() ? QStringLiteral("Value Set!") : done);
        return;
    case SaveError::PartyChanged:
    case SaveError::PartyChangedWhileWriting:
    case SaveError::SavedOverWhileWriting:
    case SaveError::MixedWhileWriting:
        // Whatever another program left in the slot, the windows name the heroes it holds
        // before the user reads what happened.
        showPartyInFile();
        m_dialogs.message(saveFailureMessage(error, QString(), takingBack), Dialogs::Icon::Warning);
        return;
    case SaveError::FileReplaced:
    case SaveError::FileDeleted:
    case SaveError::ReplacedWhileWriting:
    case SaveError::DeletedWhileWriting:
        pickUpReplacement(error);
        return;
    default:
        m_dialogs.message(
            saveFailureMessage(error, QString::fromStdString(m_image.failureReason()), takingBack),
            Dialogs::Icon::Warning);
        return;
    }
}

void SaveWriter::pickUpReplacement(SaveError error) {
    // Picking up the file now in the save's place keeps the program usable; the change is
    // not written there unasked, since the user has not seen that file yet.
    if (const SaveError reopened = m_image.Reopen(); reopened != SaveError::None) {
        m_dialogs.message(reopenRefusedMessage(error, reopened), Dialogs::Icon::Warning);
        return;
    }
    m_news.pickedUp();
    showPartyInFile();
    m_dialogs.message(reopenedMessage(error), Dialogs::Icon::Warning);
}

void SaveWriter::showPartyInFile() {
    if (const Expected<Party> party = m_image.readParty()) {
        m_selection.showParty(*party);
    }
}
