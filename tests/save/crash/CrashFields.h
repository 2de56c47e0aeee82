#pragma once

#include "save/SaveLayout.h"

#include <array>

// The fields the crash writer changes, for every member: the test checks that no byte
// outside them (and the checksum) ever changes, however the writer is killed.
namespace CrashFields {

using SaveLayout::Field;

inline constexpr std::array<Field, 10> PerMember = {
    SaveLayout::CurrentHP,   SaveLayout::MaxMP,
    SaveLayout::Strength,    SaveLayout::Luck,
    SaveLayout::Level,       SaveLayout::ClassStage,
    SaveLayout::ClassPath,   SaveLayout::ClassStageTag,
    SaveLayout::SpellSlotId, SaveLayout::SpellSlotTarget,
};

inline constexpr Field Money = SaveLayout::Luc;

// Whether the writer may change the byte at `offset`.
constexpr bool mayChange(int offset) {
    const auto inside = [offset](Field field) {
        return offset >= field.offset && offset < field.end();
    };
    if (inside(Money) || inside(SaveLayout::SlotChecksum)) {
        return true;
    }
    for (int member = 0; member < SaveLayout::MemberCount; ++member) {
        for (Field field : PerMember) {
            if (inside(field.at(SaveLayout::memberOffset(member)))) {
                return true;
            }
        }
    }
    return false;
}

} // namespace CrashFields
