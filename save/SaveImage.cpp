#include "SaveImage.h"

#include <algorithm>
#include <utility>

using namespace SaveLayout;

bool hasSlotMarker(std::span<const std::uint8_t> slotStart) {
    static constexpr char Expected[] = "exist";
    if (slotStart.size() < static_cast<std::size_t>(SlotMarker.width)) {
        return false;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(SlotMarker.width); ++i) {
        std::uint8_t c = slotStart[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<std::uint8_t>(c - 'A' + 'a');
        }
        if (c != static_cast<std::uint8_t>(Expected[i])) {
            return false;
        }
    }
    return true;
}

std::uint16_t slotChecksum(std::span<const std::uint8_t, SlotSize> slot) {
    unsigned sum = 0;
    for (int i = ChecksumRegion.offset; i < ChecksumRegion.end(); ++i) {
        sum += slot[static_cast<std::size_t>(i)];
    }
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

Party partyIn(std::span<const std::uint8_t, SlotSize> slot) {
    Party party{};
    for (int member = 0; member < MemberCount; ++member) {
        party[static_cast<std::size_t>(member)] =
            slot[static_cast<std::size_t>(HeroCode.at(memberOffset(member)).offset)];
    }
    return party;
}

SaveImage::SaveImage(Opener opener) : m_opener(std::move(opener)) {}

OpenedFile SaveImage::openWithOpener(const std::filesystem::path& path) const {
    OpenedFile opened = m_opener(path);
    if (opened.error == SaveError::None && !opened.file) {
        opened.error = SaveError::OpenFailed;
    }
    return opened;
}

SaveError SaveImage::Open(const std::filesystem::path& path) {
    Close();
    OpenedFile opened = openWithOpener(path);
    if (opened.error != SaveError::None) {
        return opened.error;
    }
    m_file = std::move(opened.file);
    m_path = path;
    return SaveError::None;
}

void SaveImage::Close() {
    m_file.reset();
    m_path.clear();
}

void SaveImage::chooseSave(int save) {
    if (save >= 0 && save < SaveCount) {
        m_save = save;
    }
}

Expected<SlotBytes> SaveImage::readSaveAt(int save) {
    if (!m_file) {
        return SaveError::NotOpen;
    }
    if (save < 0 || save >= SaveCount) {
        return SaveError::OutsideSlot;
    }
    SlotBytes slot{};
    if (const SaveError error = m_file->readAt(saveStart(save), slot); error != SaveError::None) {
        return error;
    }
    return slot;
}

SaveError SaveImage::Reopen() {
    if (!m_file) {
        return SaveError::NotOpen;
    }
    OpenedFile opened = openWithOpener(m_path);
    if (opened.error != SaveError::None) {
        return opened.error;
    }
    SlotBytes slot{};
    if (const SaveError error = readSave(*opened.file, m_save, slot); error != SaveError::None) {
        return error;
    }
    m_file = std::move(opened.file);
    return SaveError::None;
}

bool SaveImage::insideSlot(int offset, std::size_t count) {
    return offset >= 0 && offset <= SlotSize &&
           count <= static_cast<std::size_t>(SlotSize - offset);
}

SaveError SaveImage::ReadBytes(int offset, std::span<std::uint8_t> destination) {
    if (!m_file) {
        return SaveError::NotOpen;
    }
    if (!insideSlot(offset, destination.size())) {
        return SaveError::OutsideSlot;
    }
    if (destination.empty()) {
        return SaveError::None;
    }
    SlotBytes buffer{};
    const auto part = std::span(buffer).first(destination.size());
    if (const SaveError error = m_file->readAt(start() + offset, part); error != SaveError::None) {
        return error;
    }
    std::copy(part.begin(), part.end(), destination.begin());
    return SaveError::None;
}

Expected<SlotBytes> SaveImage::readSlot() {
    SlotBytes slot{};
    if (const SaveError error = ReadBytes(0, slot); error != SaveError::None) {
        return error;
    }
    return slot;
}

Expected<Party> SaveImage::readParty() {
    // One read from the first member's code through the last's.
    constexpr int First = HeroCode.offset;
    constexpr int Last = HeroCode.at(memberOffset(MemberCount - 1)).offset;
    std::array<std::uint8_t, Last - First + 1> codes{};
    if (const SaveError error = ReadBytes(First, codes); error != SaveError::None) {
        return error;
    }
    Party party{};
    for (int member = 0; member < MemberCount; ++member) {
        party[static_cast<std::size_t>(member)] =
            codes[static_cast<std::size_t>(memberOffset(member))];
    }
    return party;
}

SaveError SaveImage::WriteByte(int offset, std::uint8_t value) {
    return WriteBytes(offset, std::span(&value, 1));
}

SaveError SaveImage::WriteWord(int offset, std::int16_t value) {
    const std::uint8_t bytes[] = {lowByte(value), highByte(value)};
    return WriteBytes(offset, bytes);
}

SaveError SaveImage::UpdateChecksum() {
    return WriteBytes(SlotChecksum.offset, {});
}

FileStatus SaveImage::checkName() {
    FileStatus status = m_file->checkStillInPlace();
    m_failureReason = status.reason;
    return status;
}

SaveError SaveImage::confirmInPlace(std::int64_t lengthBefore) {
    // Another program may have renamed its own save over ours, or deleted ours, while the
    // change was being written. The change then went into a file that is no longer the save
    // at that name: it must not be reported as written.
    const FileStatus status = checkName();
    switch (status.error) {
    case SaveError::None:
        return status.length == lengthBefore ? SaveError::None : SaveError::ResizedWhileWriting;
    case SaveError::FileReplaced:
        return SaveError::ReplacedWhileWriting;
    case SaveError::FileDeleted:
        return SaveError::DeletedWhileWriting;
    default:
        // The change is in the file held, read back as written; only its name is in doubt.
        return SaveError::UncheckedAfterWriting;
    }
}

SaveError SaveImage::readSave(SaveFile& file, int save, SlotBytes& slot) {
    if (const SaveError error = file.readAt(saveStart(save), slot); error != SaveError::None) {
        return error;
    }
    // Another program may have written something else into the very file we hold (a copy
    // over it keeps the file): nothing goes into a file that is no longer a save.
    return hasSlotMarker(slot) ? SaveError::None : SaveError::NoSlotMarker;
}

SaveError SaveImage::writeOrRestore(std::int64_t at, std::span<const std::uint8_t> bytes,
                                    std::span<const std::uint8_t> before) {
    if (const SaveError error = m_file->writeAt(at, bytes); error != SaveError::None) {
        return undoFailedWrite(at, before, error);
    }
    return m_file->flush();
}

SaveError SaveImage::undoFailedWrite(std::int64_t at, std::span<const std::uint8_t> before,
                                     SaveError failure) {
    // A write can fail halfway (a full disk). Only what the file holds now tells whether it
    // is as it was; if it is not, what was there is put back, and that must reach the disk.
    SlotBytes buffer{};
    const auto now = std::span(buffer).first(before.size());
    if (m_file->readAt(at, now) == SaveError::None && std::ranges::equal(now, before)) {
        return failure;
    }
    if (m_file->writeAt(at, before) == SaveError::None && m_file->flush() == SaveError::None) {
        return failure;
    }
    return SaveError::NotUndone;
}

SaveError SaveImage::readSlotToWrite(SlotBytes& slot) {
    if (const SaveError error = readSave(*m_file, m_save, slot); error != SaveError::None) {
        return error;
    }
    if (m_expectedParty && partyIn(slot) != *m_expectedParty) {
        return SaveError::PartyChanged;
    }
    return SaveError::None;
}

SaveError SaveImage::judgeReadBack(const SlotBytes& back, const SlotBytes& written,
                                   std::size_t first) {
    if (back == written) {
        return SaveError::None;
    }
    // An emulator saving in place at the same moment leaves its bytes, ours, or a mix of both.
    // Whatever it left is told as it is, and never "repaired" by summing bytes the editor did
    // not choose.
    if (!hasSlotMarker(back)) {
        const bool nothingBefore =
            first > 0 && std::all_of(back.begin(), back.begin() + static_cast<long>(first),
                                     [](std::uint8_t byte) { return byte == 0; });
        return nothingBefore ? SaveError::EmptiedWhileWriting : SaveError::OverwrittenWhileWriting;
    }
    if (partyIn(back) != partyIn(written)) {
        return SaveError::PartyChangedWhileWriting;
    }
    const std::uint16_t stored = static_cast<std::uint16_t>(back[SlotChecksum.offset] |
                                                            (back[SlotChecksum.offset + 1] << 8));
    return stored == slotChecksum(back) ? SaveError::SavedOverWhileWriting
                                        : SaveError::MixedWhileWriting;
}

template <class Patch>
WriteOutcome SaveImage::writePatched(int lowest, Patch patch, std::span<const BytePatch> expected) {
    if (!m_file) {
        return {SaveError::NotOpen};
    }
    const FileStatus status = checkName();
    if (status.error != SaveError::None) {
        return {status.error};
    }
    SlotBytes slot{};
    if (const SaveError error = readSlotToWrite(slot); error != SaveError::None) {
        return {error, error == SaveError::PartyChanged ? std::optional(slot) : std::nullopt};
    }
    if (!std::ranges::all_of(expected, [&](const BytePatch& byte) {
            return insideSlot(byte.offset, 1) &&
                   slot[static_cast<std::size_t>(byte.offset)] == byte.value;
        })) {
        return {SaveError::NotAsExpected, slot};
    }

    WriteOutcome outcome{SaveError::None, slot, std::nullopt};
    patch(slot);
    const std::uint16_t sum = slotChecksum(slot);
    slot[SlotChecksum.offset] = static_cast<std::uint8_t>(sum & 0xFF);
    slot[SlotChecksum.offset + 1] = static_cast<std::uint8_t>(sum >> 8);

    // One write from the field through the checksum: the bytes in between are rewritten with
    // what was read a moment ago, and the field never reaches the file without its checksum.
    const auto first = static_cast<std::size_t>(std::min(lowest, SlotChecksum.offset));
    outcome.error =
        writeOrRestore(start() + static_cast<std::int64_t>(first), std::span(slot).subspan(first),
                       std::span(*outcome.before).subspan(first));
    if (outcome.error != SaveError::None) {
        return outcome;
    }
    return readBack(outcome, slot, first, status.length);
}

WriteOutcome SaveImage::readBack(WriteOutcome outcome, const SlotBytes& written, std::size_t first,
                                 std::int64_t lengthBefore) {
    // Only what the file holds now says whether the change is in it.
    SlotBytes back{};
    if (const SaveError error = m_file->readAt(start(), back); error != SaveError::None) {
        outcome.error = error == SaveError::TooShort ? SaveError::EmptiedWhileWriting
                                                     : SaveError::ReadBackFailed;
        return outcome;
    }
    outcome.after = back;
    outcome.error = judgeReadBack(back, written, first);
    if (outcome.error == SaveError::None) {
        outcome.error = confirmInPlace(lengthBefore);
    }
    return outcome;
}

WriteOutcome SaveImage::putSave(int save, const SlotBytes& bytes, const SaveCheck& check) {
    if (!m_file) {
        return {SaveError::NotOpen};
    }
    if (save < 0 || save >= SaveCount) {
        return {SaveError::OutsideSlot};
    }
    // The read-back and the undo of a failed write go to the save written, not the chosen one.
    const int chosen = std::exchange(m_save, save);
    struct Restore {
        SaveImage& image;
        int save;
        ~Restore() { image.m_save = save; }
    } restore{*this, chosen};

    const FileStatus status = checkName();
    if (status.error != SaveError::None) {
        return {status.error};
    }
    SlotBytes now{};
    // A save the file does not hold whole is never written: that would grow the file.
    if (const SaveError error = m_file->readAt(start(), now); error != SaveError::None) {
        return {error};
    }
    if (const SaveError refused = check ? check(now) : SaveError::None;
        refused != SaveError::None) {
        return {refused, now};
    }
    WriteOutcome outcome{SaveError::None, now, std::nullopt};
    outcome.error = writeOrRestore(start(), bytes, now);
    if (outcome.error != SaveError::None) {
        return outcome;
    }
    return readBack(outcome, bytes, 0, status.length);
}

SaveError SaveImage::WriteBytes(int offset, std::span<const std::uint8_t> bytes) {
    if (m_file && !insideSlot(offset, bytes.size())) {
        return SaveError::OutsideSlot;
    }
    return writePatched(offset,
                        [&](SlotBytes& slot) {
                            std::copy(bytes.begin(), bytes.end(), slot.begin() + offset);
                        })
        .error;
}

SaveError SaveImage::WriteTogether(std::span<const BytePatch> patches) {
    return writePatches(patches).error;
}

WriteOutcome SaveImage::writePatches(std::span<const BytePatch> patches,
                                     std::span<const BytePatch> expected) {
    int lowest = SlotChecksum.offset;
    for (const BytePatch& patch : patches) {
        if (!insideSlot(patch.offset, 1)) {
            return {m_file ? SaveError::OutsideSlot : SaveError::NotOpen};
        }
        lowest = std::min(lowest, patch.offset);
    }
    return writePatched(
        lowest,
        [&](SlotBytes& slot) {
            for (const BytePatch& patch : patches) {
                slot[static_cast<std::size_t>(patch.offset)] = patch.value;
            }
        },
        expected);
}

WriteOutcome SaveImage::write(const SaveChange& change, int memberOffset) {
    return writePatches(change.patchesFor(memberOffset), change.expected());
}
