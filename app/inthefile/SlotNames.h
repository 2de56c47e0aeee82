#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// The names behind a slot's codes, as the editors' tables give them: the program hands them
// to what shows the slot, which knows no editor. Each gives nothing for a code it does not
// know.
struct SlotNames {
    std::function<std::optional<QString>(const QString& hero, std::uint8_t stage, std::uint8_t path,
                                         std::uint8_t stageTag)>
        className;
    std::function<std::optional<QString>(int id)> spellName;
    std::function<std::optional<QString>(std::uint8_t target)> targetName;
    // The target's name as a screen reader is to say it, where it differs from the shown one.
    std::function<std::optional<QString>(std::uint8_t target)> spokenTargetName;
};
