// The save layer on its own, with nothing but the standard library, so that it also runs
// where Qt is not at hand: it is cross-compiled for Windows and run under Wine in CI, which
// keeps the Windows branch of the file access honest. The Qt tests cover far more.

#include "SyntheticSave.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace SaveLayout;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

int passed = 0;
int failed = 0;

void expect(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAILED: %s\n", what.c_str());
    }
}

Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

SlotBytes readSlot(const fs::path& path) {
    const Bytes image = readFile(path);
    SlotBytes slot{};
    std::copy_n(image.begin(), std::min(image.size(), slot.size()), slot.begin());
    return slot;
}

bool checksumValid(const Bytes& image) {
    const std::uint16_t sum = slotChecksum(std::span(image).first<SlotSize>());
    return image[SlotChecksum.offset] == (sum & 0xFF) &&
           image[SlotChecksum.offset + 1] == (sum >> 8);
}

struct Scratch {
    fs::path folder = fs::temp_directory_path() / "kelmar-save-check";
    fs::path save = folder / "Kelmar.srm";
    Scratch() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeBytesTo(save, syntheticSave());
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

void checksummedWrites() {
    Scratch scratch;
    SaveImage image;
    expect(image.Open(scratch.save) == SaveError::None, "opens a save");
    Bytes before = readFile(scratch.save);

    expect(image.WriteByte(Strength.at(255).offset, 40) == SaveError::None, "writes a byte");
    Bytes after = readFile(scratch.save);
    expect(after[629] == 40 && checksumValid(after) && onlyChanged(before, after, {629}),
           "byte at 629 with its checksum, nothing else");

    before = after;
    expect(image.WriteWord(MaxMP.offset, -1) == SaveError::None, "writes a word");
    after = readFile(scratch.save);
    expect(after[511] == 0xFF && after[512] == 0xFF && checksumValid(after) &&
               onlyChanged(before, after, {511, 512}),
           "word -1 as FF FF, little-endian");

    before = after;
    const BytePatch codes[] = {{652, 1}, {653, 1}, {644, 7}};
    expect(image.WriteTogether(codes) == SaveError::None, "writes three bytes together");
    after = readFile(scratch.save);
    expect(after[652] == 1 && after[653] == 1 && after[644] == 7 && checksumValid(after) &&
               onlyChanged(before, after, {652, 653, 644}),
           "class codes with one checksum");

    // Another program changes the file between two writes: its bytes stay.
    after[1500] = 0xAB;
    writeBytesTo(scratch.save, after);
    before = after;
    const std::uint8_t money[] = {0x87, 0xD6, 0x12};
    expect(image.WriteBytes(Luc.offset, money) == SaveError::None, "writes the money");
    after = readFile(scratch.save);
    expect(after[1500] == 0xAB && after[1169] == 0x87 && after[1171] == 0x12 &&
               checksumValid(after) && onlyChanged(before, after, {1169, 1170, 1171}),
           "money written, the other program's byte kept");
}

void refusals() {
    Scratch scratch;
    SaveImage image;
    const Bytes before = readFile(scratch.save);
    expect(image.WriteByte(500, 1) == SaveError::NotOpen, "nothing open: not written");
    expect(image.Open(scratch.save) == SaveError::None, "opens");
    expect(image.WriteByte(SlotSize, 1) == SaveError::OutsideSlot, "offset 2048 refused");
    expect(image.WriteByte(-1, 1) == SaveError::OutsideSlot, "offset -1 refused");
    expect(image.WriteWord(SlotSize - 1, 1) == SaveError::OutsideSlot,
           "word across the end refused");
    expect(readFile(scratch.save) == before, "refusals leave the file as it was");
    image.Close();
    expect(image.Reopen() == SaveError::NotOpen, "a closed save is not opened again");

    const fs::path missing = scratch.folder / "Dovrin3.srm";
    expect(image.Open(missing) == SaveError::NotFound, "a missing name is reported");
    expect(!fs::exists(missing), "and never created");
    expect(image.Open(scratch.folder) == SaveError::NotAFile, "a folder is refused");

    writeBytesTo(scratch.save, Bytes(before.begin(), before.begin() + 1000));
    expect(image.Open(scratch.save) == SaveError::None, "opens a short file");
    expect(image.WriteByte(500, 1) == SaveError::TooShort, "a file shorter than the slot: refused");
    expect(readFile(scratch.save).size() == 1000, "and neither written nor grown");
}

// Another program may move the open save aside and rename a new one into its place (as
// emulators save), or write something else into it. Both must be allowed on every system
// while the editor holds the file, and neither may receive our next write.
void otherProgramsSaves() {
    Scratch scratch;
    SaveImage image;
    expect(image.Open(scratch.save) == SaveError::None, "opens");

    Bytes newer = syntheticSave();
    newer[1500] = 0xCD;
    const fs::path beside = scratch.folder / "Kelmar.srm.new";
    writeBytesTo(beside, newer);
    std::error_code movedAway;
    fs::rename(scratch.save, scratch.folder / "Kelmar.srm.old", movedAway);
    expect(!movedAway, "another program may move the open save: " + movedAway.message());
    std::error_code renamed;
    fs::rename(beside, scratch.save, renamed);
    expect(!renamed, "and rename a new save into its place: " + renamed.message());
    expect(image.WriteByte(Strength.offset, 40) == SaveError::FileReplaced,
           "a save renamed into the open one's place is detected");
    expect(readFile(scratch.save) == newer, "and it is not written to");
    expect(image.Reopen() == SaveError::None, "the save now in place is opened");
    expect(image.WriteByte(Strength.offset, 40) == SaveError::None, "and written to");
    const Bytes after = readFile(scratch.save);
    expect(after[Strength.offset] == 40 && after[1500] == 0xCD && checksumValid(after) &&
               onlyChanged(newer, after, {Strength.offset}),
           "the new save gets the change and keeps its own bytes");

    Bytes notASave = after;
    std::fill_n(notASave.begin(), SlotMarker.width, std::uint8_t{'X'});
    writeBytesTo(scratch.save, notASave);
    expect(image.WriteByte(Strength.offset, 41) == SaveError::NoSlotMarker,
           "a file that lost its marker in place is refused");
    expect(readFile(scratch.save) == notASave, "and left as it is");
}

// The moments of a write at which another program may act.
enum class Moment { BeforeWrite, BeforeFlush, AfterFlush };

// The file as the system opens it, with another program that acts once, at `moment`.
class InterruptedFile final : public SaveFile {
public:
    InterruptedFile(std::unique_ptr<SaveFile> inner, Moment moment,
                    std::function<void()> otherProgram)
        : m_inner(std::move(inner)), m_moment(moment), m_otherProgram(std::move(otherProgram)) {}
    SaveError readAt(std::int64_t offset, std::span<std::uint8_t> out) override {
        return m_inner->readAt(offset, out);
    }
    SaveError writeAt(std::int64_t offset, std::span<const std::uint8_t> data) override {
        actAt(Moment::BeforeWrite);
        return m_inner->writeAt(offset, data);
    }
    SaveError flush() override {
        actAt(Moment::BeforeFlush);
        const SaveError result = m_inner->flush();
        actAt(Moment::AfterFlush);
        return result;
    }
    FileStatus checkStillInPlace() override { return m_inner->checkStillInPlace(); }

private:
    void actAt(Moment now) {
        if (now == m_moment) {
            if (const auto act = std::exchange(m_otherProgram, nullptr)) {
                act();
            }
        }
    }

    std::unique_ptr<SaveFile> m_inner;
    Moment m_moment;
    std::function<void()> m_otherProgram;
};

SaveImage::Opener interruptedOnce(Moment moment, std::function<void()> otherProgram) {
    return [moment, otherProgram](const fs::path& path) mutable {
        OpenedFile opened = openPlatformFile(path);
        if (opened.file) {
            opened.file = std::make_unique<InterruptedFile>(std::move(opened.file), moment,
                                                            std::move(otherProgram));
        }
        return opened;
    };
}

// Another program's save holding other heroes is never written into the hero the user chose
// in the party shown; a save that another program renames over ours, or empties, while the
// change is being written is found out after the write, on every system.
void otherProgramsParty() {
    {
        Scratch scratch;
        SaveImage image;
        expect(image.Open(scratch.save) == SaveError::None, "opens");
        const Expected<Party> party = image.readParty();
        expect(party && *party == Party{0, 1, 2}, "the party is read in one go");
        image.expectParty(*party);
        expect(image.WriteByte(Strength.offset, 40) == SaveError::None,
               "the party shown is written");
        const Bytes others = syntheticSave(8192, {5, 4, 3});
        writeBytesTo(scratch.save, others);
        expect(image.WriteByte(Strength.offset, 41) == SaveError::PartyChanged,
               "another party copied into the file is not written to");
        expect(readFile(scratch.save) == others, "and left as it is");
    }

    // At each moment of the write: a save renamed over ours, ours emptied, another party's
    // save written into ours in place.
    enum class Act { Rename, Empty, OtherPartyInPlace };
    for (const Moment moment : {Moment::BeforeWrite, Moment::BeforeFlush, Moment::AfterFlush}) {
        const std::string when = moment == Moment::BeforeWrite   ? " before the write"
                                 : moment == Moment::BeforeFlush ? " before the flush"
                                                                 : " after the flush";
        for (const Act act : {Act::Rename, Act::Empty, Act::OtherPartyInPlace}) {
            Scratch racing;
            const fs::path aside = racing.folder / "Kelmar.srm.old";
            const Bytes newer = syntheticSave(8192, {5, 4, 3});
            SaveImage interrupted(interruptedOnce(moment, [&] {
                switch (act) {
                case Act::Rename:
                    fs::rename(racing.save, aside);
                    writeBytesTo(racing.folder / "Kelmar.srm.new", newer);
                    fs::rename(racing.folder / "Kelmar.srm.new", racing.save);
                    break;
                case Act::Empty:
                    writeBytesTo(racing.save, {});
                    break;
                case Act::OtherPartyInPlace:
                    writeBytesTo(racing.save, newer);
                    break;
                }
            }));
            expect(interrupted.Open(racing.save) == SaveError::None, "opens");
            interrupted.expectParty(Party{0, 1, 2});
            const SaveError error = interrupted.WriteByte(Strength.offset, 42);
            switch (act) {
            case Act::Rename:
                expect(error == SaveError::ReplacedWhileWriting,
                       "a save renamed over ours is found out" + when);
                expect(readFile(racing.save) == newer,
                       "and the save now in place is not written to" + when);
                break;
            case Act::Empty:
                expect(error == SaveError::EmptiedWhileWriting,
                       "a save emptied is found out" + when);
                break;
            case Act::OtherPartyInPlace:
                // Before the write, every hero code lies in what the write puts back (it runs
                // from the field through the checksum), so the editor's slot is whole and the
                // windows name its heroes: the other program's write is the one lost.
                if (moment == Moment::BeforeWrite) {
                    expect(error == SaveError::None &&
                               partyIn(readSlot(racing.save)) == Party{0, 1, 2},
                           "another party written in place before the write is written over");
                } else {
                    expect(error == SaveError::PartyChangedWhileWriting,
                           "another party written in place is found out" + when);
                }
                break;
            }
        }
    }
}

void marker() {
    const std::uint8_t exist[] = {'E', 'x', 'I', 's', 'T'};
    const std::uint8_t other[] = {'e', 'x', 'i', 's', 's'};
    expect(hasSlotMarker(exist), "marker in any letter case");
    expect(!hasSlotMarker(other), "another text is no marker");
    expect(!hasSlotMarker(std::span(exist).first(4)), "four bytes are no marker");
}

} // namespace

int main() {
    checksummedWrites();
    refusals();
    otherProgramsSaves();
    otherProgramsParty();
    marker();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
