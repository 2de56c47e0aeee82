#pragma once

#include "SaveLayout.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

// One byte to be written at a 0-based offset of the slot.
struct BytePatch {
    int offset;
    std::uint8_t value;

    bool operator==(const BytePatch&) const = default;
};

// The bytes of one Set, as a plain value: what a window wants written, made before anyone
// knows which member it goes to. Bytes of a member's record are kept at member 1's offsets;
// the writer moves them to the member selected at the moment of writing. Slot bytes (the
// party's money) stay where they are. All of them go into the file together with the
// checksum, in the order they were added.
class SaveChange {
public:
    // `bytes` from the start of `field` in the member's record, or in the slot.
    SaveChange& member(SaveLayout::Field field, std::initializer_list<std::uint8_t> bytes);
    SaveChange& slot(SaveLayout::Field field, std::initializer_list<std::uint8_t> bytes);

    // The bytes to write for the member whose record lies `memberOffset` bytes after member
    // 1's.
    std::vector<BytePatch> patchesFor(int memberOffset) const;

    // A byte the slot must hold, at a slot offset, for the change to be written at all: what
    // an undo expects to take back, and the hero it was made on. The write checks it in the
    // very read it patches, so nothing another program writes in between is set back unseen.
    SaveChange& expect(int slotOffset, std::uint8_t value);
    const std::vector<BytePatch>& expected() const { return m_expected; }

    bool empty() const { return m_bytes.empty(); }
    bool operator==(const SaveChange&) const = default;

private:
    struct Byte {
        int offset;
        std::uint8_t value;
        bool ofMember;

        bool operator==(const Byte&) const = default;
    };
    void add(SaveLayout::Field field, std::initializer_list<std::uint8_t> bytes, bool ofMember);

    std::vector<Byte> m_bytes;
    std::vector<BytePatch> m_expected;
};

// A signed 16-bit number as the save keeps it: two's complement, little-endian.
constexpr std::uint8_t lowByte(std::int16_t value) {
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) & 0xFF);
}
constexpr std::uint8_t highByte(std::int16_t value) {
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
}
