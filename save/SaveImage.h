#pragma once

#include "Expected.h"
#include "SaveChange.h"
#include "SaveError.h"
#include "SaveFile.h"
#include "SaveLayout.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

using SlotBytes = std::array<std::uint8_t, SaveLayout::SlotSize>;

using SaveLayout::Party;

// The party a slot holds.
Party partyIn(std::span<const std::uint8_t, SaveLayout::SlotSize> slot);

// Whether the first bytes of a slot read "exist", in any letter case: the game's mark of a
// save in that slot.
bool hasSlotMarker(std::span<const std::uint8_t> slotStart);

// The 16-bit sum of the checksum region, as the game checks it.
std::uint16_t slotChecksum(std::span<const std::uint8_t, SaveLayout::SlotSize> slot);

// What a checksummed write saw of the slot, besides how it went: the slot as it read it just
// before writing (what the change replaced) and as it read it back once the change had
// reached the disk. Each is there once it was read.
struct [[nodiscard]] WriteOutcome {
    WriteOutcome(SaveError error = SaveError::None, std::optional<SlotBytes> before = {},
                 std::optional<SlotBytes> after = {})
        : error(error), before(before), after(after) {}

    SaveError error;
    std::optional<SlotBytes> before;
    std::optional<SlotBytes> after;
};

// The one open save file, and which of its saves the program edits (save 1 until told
// otherwise). Nothing is cached: every read goes to the file, and every write
// goes straight to the file and to disk before it returns, so the file is always the truth
// (an emulator may change it between two edits, or while one is being written).
//
// A checksummed write checks that the path still names the file, reads the slot once, refuses
// a file that no longer carries the slot marker or holds another party than the one expected,
// patches the field in that copy, recomputes the checksum, writes field and checksum back in
// a single write call, flushes, reads the slot back and judges it (everything it wrote there,
// the marker, the party), and checks once more that the path names the file written, at the
// length it had: six calls on the file. Only then is the write a success. Offsets are relative
// to the chosen save's start, and reads, writes and the checksum keep to its 2048 bytes;
// offsets outside it are refused before the file is touched. A save the file is too short to
// hold whole is never written, so a file is never grown. A write that fails is undone where it
// landed part-way; what the file holds afterwards is told by the error (see SaveError).
class SaveImage {
public:
    using Opener = std::function<OpenedFile(const std::filesystem::path&)>;
    // Whether a save may be replaced with what it holds now (`now`): None, or why not.
    using SaveCheck = std::function<SaveError(const SlotBytes& now)>;

    explicit SaveImage(Opener opener = openPlatformFile);

    SaveError Open(const std::filesystem::path& path);
    void Close();
    // Opens the file now at the path given to Open, in place of the one open, if it carries
    // the slot marker; as when another program has saved by putting a new file in the old
    // one's place. Otherwise the open file stays as it was. NotOpen once closed.
    SaveError Reopen();
    bool IsOpen() const { return m_file != nullptr; }

    // The save every read and write goes to from now on: 0 to 2 (saves 1 to 3). Opening a file
    // keeps the choice; an index outside 0 to 2 changes nothing.
    void chooseSave(int save);
    int save() const { return m_save; }
    // Save `save`'s 2048 bytes, whichever save is chosen; TooShort when the file does not
    // hold it whole, OutsideSlot for an index outside 0 to 2.
    Expected<SlotBytes> readSaveAt(int save);

    // The party whose members the windows show: a checksummed write into a slot that holds
    // another party (another program saved a game with other heroes) is refused with
    // PartyChanged, since it would change a hero the user has not seen. Checked against the
    // slot each write reads anyway. Without an expected party, any party is written to.
    void expectParty(std::optional<Party> party) { m_expectedParty = party; }
    Expected<Party> readParty();
    // The chosen save's 2048 bytes; TooShort for a file that ends before it does.
    Expected<SlotBytes> readSlot();

    // One Set: `change` for the member whose record lies `memberOffset` bytes after member
    // 1's, in one checksummed write. Refused with NotAsExpected, writing nothing, when the slot
    // read for it does not hold the bytes the change expects. A refusal after that read
    // (PartyChanged, NotAsExpected) gives what was read as the outcome's before.
    WriteOutcome write(const SaveChange& change, int memberOffset);
    // Puts `bytes` in place of save `save`'s 2048 bytes as they are, marker and checksum
    // included (a copy of another save, or what such a copy replaced), in one write: the
    // save's present bytes are read first and `check` may refuse them. The same round trip as
    // a Set's: six calls on the file. The outcome's before and after are that save's; a
    // refusal by `check` gives what it was shown as before.
    WriteOutcome putSave(int save, const SlotBytes& bytes, const SaveCheck& check);
    // Fills all of `destination` from `offset`; on failure it is left as it was.
    SaveError ReadBytes(int offset, std::span<std::uint8_t> destination);

    // Byte-level writes by offset. The program writes only through `write`; these serve the
    // tests, the crash test's writer and the write benchmark, which address single fields.
    // Each is one checksummed round trip, as `write` is.
    SaveError WriteByte(int offset, std::uint8_t value);
    SaveError WriteWord(int offset, std::int16_t value); // two's complement, little-endian
    SaveError WriteBytes(int offset, std::span<const std::uint8_t> bytes);
    // Fields that only make sense together (a class's three codes, a spell slot's id and
    // target) go into the file as one change: all of them with their checksum, or none.
    // Patches are applied in the order given.
    SaveError WriteTogether(std::span<const BytePatch> patches);
    // Recomputes the checksum over what the slot holds now.
    SaveError UpdateChecksum();

    // The system's own words for the last check of the file's name that it could not answer
    // (CheckFailed, UncheckedAfterWriting); empty when it gave none.
    const std::string& failureReason() const { return m_failureReason; }

private:
    // The opener's result, with a missing file counted as a failure.
    OpenedFile openWithOpener(const std::filesystem::path& path) const;
    static bool insideSlot(int offset, std::size_t count);
    // The patches, applied in the order given, in one checksummed write.
    WriteOutcome writePatches(std::span<const BytePatch> patches,
                              std::span<const BytePatch> expected = {});
    // Whether the path still names the file held; its length if so.
    FileStatus checkName();
    // After a write has reached the disk and was read back as written: whether the path still
    // names the file written, at the length it had before.
    SaveError confirmInPlace(std::int64_t lengthBefore);
    // Reads the slot, lets `patch` change it, recomputes the checksum, writes everything from
    // `lowest` (the first byte patched) through the checksum, and reads it back.
    template <class Patch>
    WriteOutcome writePatched(int lowest, Patch patch, std::span<const BytePatch> expected = {});
    // Reads the chosen save back after `written` went into it from `first` on and the file
    // was `lengthBefore` bytes long, and judges it: the outcome's error and after.
    WriteOutcome readBack(WriteOutcome outcome, const SlotBytes& written, std::size_t first,
                          std::int64_t lengthBefore);
    // The slot read back after a write of `written` from `first` on: None if it holds what was
    // written, otherwise what another program did to it meanwhile.
    static SaveError judgeReadBack(const SlotBytes& back, const SlotBytes& written,
                                   std::size_t first);
    // Reads save `save` whole; NoSlotMarker if it is not a save (any more).
    static SaveError readSave(SaveFile& file, int save, SlotBytes& slot);
    std::int64_t start() const { return SaveLayout::saveStart(m_save); }
    // readSave, and PartyChanged if the slot holds another party than the one expected.
    SaveError readSlotToWrite(SlotBytes& slot);
    // Writes and flushes; on a failed write puts `before` back (see undoFailedWrite).
    // `at` is a position in the file.
    SaveError writeOrRestore(std::int64_t at, std::span<const std::uint8_t> bytes,
                             std::span<const std::uint8_t> before);
    // After a write at `offset` failed with `failure`: `failure` if the file holds `before`
    // there again (as it was, or put back and flushed), otherwise NotUndone.
    SaveError undoFailedWrite(std::int64_t at, std::span<const std::uint8_t> before,
                              SaveError failure);

    Opener m_opener;
    std::filesystem::path m_path;
    std::unique_ptr<SaveFile> m_file;
    std::optional<Party> m_expectedParty;
    int m_save = 0;
    std::string m_failureReason;
};
