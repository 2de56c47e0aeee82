#pragma once

// Where every value of a save lives. The battery RAM image holds the game's three saves of
// 2048 bytes one after another, each laid out alike with its own marker and checksum; every
// offset below is relative to the start of its save. Multi-byte numbers are little-endian.
// Per-member fields are given for member 1; add the member's offset (see memberOffset()).

#include <array>
#include <cstdint>

namespace SaveLayout {

struct Field {
    int offset;
    int width;

    constexpr int end() const { return offset + width; }
    constexpr Field at(int currentOffset) const { return {offset + currentOffset, width}; }
};

inline constexpr int SlotSize = 2048;

// Saves 1 to 3 are indexes 0 to 2. An 8 KiB image's last 2048 bytes are no save: the game
// never keeps one there, so they are never read or written.
inline constexpr int SaveCount = 3;
constexpr int saveStart(int save) {
    return SlotSize * save;
}
// How many saves a file of `length` bytes holds whole: a shorter file holds the first ones.
constexpr int savesHeldIn(std::int64_t length) {
    const std::int64_t whole = length / SlotSize;
    return whole < 0 ? 0 : whole > SaveCount ? SaveCount : static_cast<int>(whole);
}

// The party's three records follow each other at a stride of 255 bytes, not 256.
inline constexpr int MemberStride = 255;
inline constexpr int MemberCount = 3;
constexpr int memberOffset(int memberIndex) {
    return MemberStride * memberIndex;
}

// Slot-wide fields.
inline constexpr Field SlotMarker{0, 5}; // "exist", compared without regard to letter case
inline constexpr Field ChecksumRegion{112, 1934};
inline constexpr Field Luc{1169, 3}; // the party's money
inline constexpr Field LucNextByte{1172, 1};
inline constexpr Field SlotChecksum{2046, 2}; // sum of ChecksumRegion modulo 65536

// Per-member fields (member 1).
inline constexpr Field CurrentHP{370, 2};
inline constexpr Field CurrentMP{372, 2};
inline constexpr Field Strength{374, 1};
inline constexpr Field Agility{375, 1};
inline constexpr Field Vitality{376, 1};
inline constexpr Field Intelligence{377, 1};
inline constexpr Field Spirit{378, 1};
inline constexpr Field Luck{379, 1};
inline constexpr Field ClassStageTag{389, 1}; // 4, 7 or 9, going with ClassStage 0, 1, 2
inline constexpr Field Level{394, 1};         // stored as level minus one
inline constexpr Field HeroCode{396, 1};
inline constexpr Field ClassStage{397, 1};
inline constexpr Field ClassPath{398, 1};
inline constexpr Field SpellSlotId{485, 12};
inline constexpr Field SpellSlotTarget{497, 12};
inline constexpr Field MaxHP{509, 2}; // the maxima lie behind the spell block, not beside
inline constexpr Field MaxMP{511, 2}; // the current values

inline constexpr int SpellSlotCount = 12;
// Slot s runs from 1 to 12.
constexpr Field spellSlotId(int slot) {
    return {SpellSlotId.offset - 1 + slot, 1};
}
constexpr Field spellSlotTarget(int slot) {
    return {SpellSlotTarget.offset - 1 + slot, 1};
}

// The hero codes of party members 1 to 3.
using Party = std::array<std::uint8_t, MemberCount>;

inline constexpr const char* HeroNames[] = {"Duran", "Kevin", "Hawk", "Angela", "Carlie", "Lise"};
inline constexpr int HeroCount = 6;

} // namespace SaveLayout
