#include "app/file/SetHistory.h"

#include "app/file/SaveChoice.h"
#include "app/file/SaveMessages.h"
#include "app/file/SaveWriter.h"
#include "toolkit/dialogs/Dialogs.h"

#include <QLocale>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <map>

// One Set: the bytes it wrote and the ones they replaced, at slot offsets. Qt's stack keeps
// its place and its name; the writing is done before the stack is moved, since a write may be
// refused.
class SetHistory::Entry : public QUndoCommand {
public:
    Entry(const SlotWrite& write, const QString& text, QString undone, QString redone)
        : m_save(write.save), m_written(QDateTime::currentDateTime()), m_undone(std::move(undone)),
          m_redone(std::move(redone)) {
        setText(text);
        for (const BytePatch& patch : write.patches) {
            const auto at = static_cast<std::size_t>(patch.offset);
            m_before.push_back({patch.offset, write.before[at]});
            m_after.push_back({patch.offset, write.after[at]});
        }
        // The hero the Set was made on: taking it back writes to that hero or to none.
        const int hero = SaveLayout::HeroCode.at(SaveLayout::memberOffset(write.member)).offset;
        m_hero = {hero, write.before[static_cast<std::size_t>(hero)]};
    }

    // A whole save replaced, as by a copy of another.
    Entry(int save, const SlotBytes& before, const SlotBytes& after, const QString& text)
        : m_save(save), m_whole(true), m_written(QDateTime::currentDateTime()),
          m_undone(QStringLiteral("Undone: %1.").arg(text)),
          m_redone(QStringLiteral("Redone: %1.").arg(text)) {
        setText(text);
        for (std::size_t at = 0; at < before.size(); ++at) {
            m_before.push_back({static_cast<int>(at), before[at]});
            m_after.push_back({static_cast<int>(at), after[at]});
        }
    }

    // The same change, for a history rebuilt without the ones no longer in the file.
    Entry(const Entry& other)
        : QUndoCommand(), lostTold(other.lostTold), m_save(other.m_save), m_whole(other.m_whole),
          m_hero(other.m_hero), m_before(other.m_before), m_after(other.m_after),
          m_written(other.m_written), m_undone(other.m_undone), m_redone(other.m_redone) {
        setText(other.text());
    }

    void undo() override {}
    void redo() override {}

    // What the user is told once the change is taken back (`forward` false) or made again.
    const QString& told(bool forward) const { return forward ? m_redone : m_undone; }

    const std::vector<BytePatch>& bytes(bool forward) const { return forward ? m_after : m_before; }
    static bool holds(const SlotBytes& slot, const std::vector<BytePatch>& bytes) {
        return std::ranges::all_of(bytes, [&](const BytePatch& byte) {
            return slot[static_cast<std::size_t>(byte.offset)] == byte.value;
        });
    }

    // All 2048 bytes of the save, when it was replaced whole.
    static SlotBytes wholeSave(const std::vector<BytePatch>& bytes) {
        SlotBytes slot{};
        for (const BytePatch& byte : bytes) {
            slot[static_cast<std::size_t>(byte.offset)] = byte.value;
        }
        return slot;
    }

    int save() const { return m_save; }
    bool whole() const { return m_whole; }
    const BytePatch& hero() const { return m_hero; }
    const QDateTime& writtenAt() const { return m_written; }
    bool lostTold = false;

private:
    int m_save = 0;
    bool m_whole = false;
    BytePatch m_hero{};
    std::vector<BytePatch> m_before;
    std::vector<BytePatch> m_after;
    QDateTime m_written;
    QString m_undone;
    QString m_redone;
};

SetHistory::SetHistory(SlotNews& news, SaveWriter& writer, Dialogs& dialogs, SaveChoice& choice,
                       SlotNames names)
    : m_news(news), m_writer(writer), m_dialogs(dialogs), m_choice(choice),
      m_rows(std::move(names)) {
    connect(&news, &SlotNews::written, this, &SetHistory::written);
    connect(&news, &SlotNews::attempted, this,
            [this](const SlotWrite& write) { remember(write.save, write.patches); });
    connect(&choice, &SaveChoice::savePut, this, &SetHistory::savePut);
    connect(&news, &SlotNews::changedOnDisk, this, &SetHistory::changedOnDisk);
    connect(&news, &SlotNews::otherSavesMayHaveChanged, this,
            [this](const QDateTime& when) { tellLost(when, std::nullopt); });
    connect(&news, &SlotNews::fileStarted, this, [this] {
        m_stack.clear();
        m_newest.clear();
    });
}

void SetHistory::remember(int save, const std::vector<BytePatch>& bytes) {
    for (const BytePatch& byte : bytes) {
        m_newest[{save, byte.offset}] = byte.value;
    }
}

void SetHistory::written(const SlotWrite& write) {
    remember(write.save, write.patches);
    if (m_rewriting || write.patches.empty()) {
        return;
    }
    m_stack.push(new Entry(write, describe(write), told(write, false), told(write, true)));
}

void SetHistory::savePut(int save, const SlotBytes& before, const SlotBytes& after) {
    std::vector<BytePatch> whole;
    for (std::size_t at = 0; at < after.size(); ++at) {
        whole.push_back({static_cast<int>(at), after[at]});
    }
    remember(save, whole);
    if (m_rewriting) {
        return;
    }
    m_stack.push(
        new Entry(save, before, after,
                  QStringLiteral("Copy of %1 to %2")
                      .arg(SaveChoice::nameOf(m_choice.chosen()), SaveChoice::nameOf(save))));
}

std::vector<std::pair<QString, QString>> SetHistory::values(const SlotWrite& write,
                                                            const SlotBytes& slot) const {
    std::vector<int> offsets;
    for (const BytePatch& patch : write.patches) {
        offsets.push_back(patch.offset);
    }
    std::vector<std::pair<QString, QString>> values;
    for (const int row : m_rows.rowsAt(offsets, write.member)) {
        // The hero the Set was made on, whose place the taking back is checked against.
        const QString what =
            m_rows.ofWholeSlot(row)
                ? m_rows.heading(row)
                : QStringLiteral("%1 of %2")
                      .arg(m_rows.heading(row), m_rows.heroName(write.after, write.member));
        values.emplace_back(what, m_rows.text(slot, row, write.member));
    }
    return values;
}

QString SetHistory::describe(const SlotWrite& write) const {
    QStringList parts;
    for (const auto& [what, value] : values(write, write.after)) {
        parts << QStringLiteral("%1: %2").arg(what, value);
    }
    const QString change = parts.join(QStringLiteral("; "));
    return m_choice.severalGames()
               ? QStringLiteral("%1: %2").arg(SaveChoice::nameOf(write.save), change)
               : change;
}

QString SetHistory::told(const SlotWrite& write, bool forward) const {
    QStringList parts;
    for (const auto& [what, value] : values(write, forward ? write.after : write.before)) {
        parts << QStringLiteral("%1 is %2 again").arg(what, value);
    }
    const QString done = forward ? QStringLiteral("Redone") : QStringLiteral("Undone");
    const QString where = m_choice.severalGames()
                              ? QStringLiteral(" in %1").arg(SaveChoice::nameOf(write.save))
                              : QString();
    return QStringLiteral("%1%2: %3.").arg(done, where, parts.join(QStringLiteral("; ")));
}

bool SetHistory::undo() {
    if (!m_stack.canUndo()) {
        return false;
    }
    const auto* entry = static_cast<const Entry*>(m_stack.command(m_stack.index() - 1));
    const bool written = rewrite(*entry, false);
    if (written) {
        m_stack.undo();
    }
    forgetLost();
    return written;
}

bool SetHistory::redo() {
    if (!m_stack.canRedo()) {
        return false;
    }
    const auto* entry = static_cast<const Entry*>(m_stack.command(m_stack.index()));
    const bool written = rewrite(*entry, true);
    if (written) {
        m_stack.redo();
    }
    forgetLost();
    return written;
}

bool SetHistory::rewrite(const Entry& entry, bool forward) {
    // Nothing this does (opening the entry's save, the write, the survey after a copy) may
    // rebuild the history under the entry: the changes found lost meanwhile are forgotten once
    // it is done.
    m_rewriting = true;
    m_rewritten = &entry;
    const auto done = qScopeGuard([this] {
        m_rewritten = nullptr;
        m_rewriting = false;
    });
    if (entry.whole()) {
        const std::vector<BytePatch>& expected = entry.bytes(!forward);
        const WriteOutcome outcome = m_writer.putSave(
            entry.save(), Entry::wholeSave(entry.bytes(forward)),
            [&expected](const SlotBytes& now) {
                return Entry::holds(now, expected) ? SaveError::None : SaveError::PartyChanged;
            },
            rewriteRefusedMessage(forward, entry.text()), entry.told(forward));
        m_choice.survey();
        if (outcome.error == SaveError::None) {
            remember(entry.save(), entry.bytes(forward));
        }
        return outcome.error == SaveError::None;
    }
    // A Set is taken back where it was made: its save is opened first, so that the windows
    // show what is written.
    if (entry.save() != m_choice.chosen() && !m_choice.choose(entry.save())) {
        return false;
    }
    // What the file must hold for the change to be taken back (or made again): what the Set
    // (or the taking back) left there, on the hero it was made on. Anything else is another
    // program's, and is kept. The write checks it in the read it patches.
    SaveChange change;
    for (const BytePatch& byte : entry.bytes(forward)) {
        change.slot({byte.offset, 1}, {byte.value});
    }
    for (const BytePatch& byte : entry.bytes(!forward)) {
        change.expect(byte.offset, byte.value);
    }
    change.expect(entry.hero().offset, entry.hero().value);
    return m_writer.write(change, rewriteRefusedMessage(forward, entry.text()), !forward,
                          entry.told(forward));
}

void SetHistory::changedOnDisk(const SlotBytes& slot, const QDateTime& when, bool) {
    tellLost(when, slot);
}

void SetHistory::tellLost(const QDateTime& when, const std::optional<SlotBytes>& open) {
    // Each save the history changed, read once; the open one is known already, if it changed.
    std::map<int, std::optional<SlotBytes>> saves;
    if (open) {
        saves[m_choice.chosen()] = open;
    }
    const auto saveNow = [&](int save) -> const std::optional<SlotBytes>& {
        if (const auto known = saves.find(save); known != saves.end()) {
            return known->second;
        }
        const Expected<SlotBytes> read = m_choice.read(save);
        return saves[save] = read ? std::optional<SlotBytes>(*read) : std::nullopt;
    };
    // Which Set wrote each place last, newest first: only that one is judged there, and only
    // while no taking back or failed write has put other bytes there since.
    std::map<std::pair<int, int>, int> newestSet;
    for (int i = m_stack.index() - 1; i >= 0; --i) {
        const auto* entry = static_cast<const Entry*>(m_stack.command(i));
        for (const BytePatch& byte : entry->bytes(true)) {
            newestSet.emplace(std::pair(entry->save(), byte.offset), i);
        }
    }
    const auto judged = [&](int i, int save, const BytePatch& byte) {
        const auto newest = m_newest.find({save, byte.offset});
        return newestSet[{save, byte.offset}] == i && newest != m_newest.end() &&
               newest->second == byte.value;
    };
    QStringList lost;
    QDateTime firstSet;
    for (int i = 0; i < m_stack.index(); ++i) {
        auto* entry = const_cast<Entry*>(static_cast<const Entry*>(m_stack.command(i)));
        if (entry->lostTold || (!open && entry->save() == m_choice.chosen())) {
            continue;
        }
        const std::optional<SlotBytes>& now = saveNow(entry->save());
        if (!now || std::ranges::none_of(entry->bytes(true), [&](const BytePatch& byte) {
                return judged(i, entry->save(), byte) &&
                       (*now)[static_cast<std::size_t>(byte.offset)] != byte.value;
            })) {
            continue;
        }
        entry->lostTold = true;
        if (entry == m_rewritten) {
            // The player is taking this very change back: the refusal says what happened,
            // and asking for it to be made again would be wrong.
            continue;
        }
        lost << entry->text();
        if (!firstSet.isValid()) {
            firstSet = entry->writtenAt();
        }
    }
    if (!lost.isEmpty()) {
        m_dialogs.message(lostChangesMessage(lost, firstSet, when), Dialogs::Icon::Warning);
    }
    if (!m_rewriting) {
        forgetLost();
    }
}

void SetHistory::forgetLost() {
    // Qt's stack removes no command from its middle: it is built again, in order, without the
    // changes no longer in the file. Taking a change back or making it again moves the stack
    // only after the write, so no command does anything on being pushed or moved over.
    std::vector<Entry*> kept;
    int index = 0;
    for (int i = 0; i < m_stack.count(); ++i) {
        const auto* entry = static_cast<const Entry*>(m_stack.command(i));
        if (entry->lostTold) {
            continue;
        }
        kept.push_back(new Entry(*entry));
        if (i < m_stack.index()) {
            ++index;
        }
    }
    if (kept.size() == static_cast<std::size_t>(m_stack.count())) {
        for (Entry* entry : kept) {
            delete entry;
        }
        return;
    }
    m_stack.clear();
    for (Entry* entry : kept) {
        m_stack.push(entry);
    }
    m_stack.setIndex(index);
}
