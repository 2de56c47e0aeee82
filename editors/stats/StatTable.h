#pragma once

#include "save/SaveChange.h"
#include "save/SaveLayout.h"
#include "toolkit/design/DesignLayout.h"

#include <QString>

#include <array>
#include <optional>

// How a statistic's value is checked and stored.
enum class StatRule {
    Points,    // hit or magic points: up to three digits, a signed 16-bit word
    Attribute, // one byte up to 255; above 32 the player is warned first
    Level,     // 1 to 99, stored as the level minus one
};

// One statistic of the general stats window: its option, where it stands, what it writes.
struct StatRow {
    const char* control; // the option's name, with its index in its frame
    const char* caption;
    Twips place; // in the window's client area
    SaveLayout::Field field;
    StatRule rule;
};

// Hit and magic points (the left frame), then the attributes (the right frame), each in the
// order they stand on the screen; the options' indexes follow another order.
inline constexpr std::array<StatRow, 11> StatRows = {{
    {"OptHPMP(0)", "Current HP", {360, 600, 2415, 375}, SaveLayout::CurrentHP, StatRule::Points},
    {"OptHPMP(2)", "Current MP", {360, 1080, 2415, 375}, SaveLayout::CurrentMP, StatRule::Points},
    {"OptHPMP(1)", "Max HP", {360, 1560, 2415, 375}, SaveLayout::MaxHP, StatRule::Points},
    {"OptHPMP(3)", "Max MP", {360, 2040, 2415, 375}, SaveLayout::MaxMP, StatRule::Points},
    {"OptAtt(0)", "Strength", {3360, 600, 975, 195}, SaveLayout::Strength, StatRule::Attribute},
    {"OptAtt(1)", "Agility", {3360, 840, 855, 195}, SaveLayout::Agility, StatRule::Attribute},
    {"OptAtt(2)", "Vitality", {3360, 1080, 855, 195}, SaveLayout::Vitality, StatRule::Attribute},
    {"OptAtt(6)", "Level", {3360, 1320, 1215, 255}, SaveLayout::Level, StatRule::Level},
    {"OptAtt(3)",
     "Intelligence",
     {3360, 1680, 2535, 195},
     SaveLayout::Intelligence,
     StatRule::Attribute},
    {"OptAtt(4)", "Spirit", {3360, 1920, 2535, 195}, SaveLayout::Spirit, StatRule::Attribute},
    {"OptAtt(5)", "Luck", {3360, 2160, 2535, 195}, SaveLayout::Luck, StatRule::Attribute},
}};

// Up to 999 fits the value box's three digits.
inline constexpr int PointsLength = 3;

// What Set takes for a statistic, as a screen reader tells it.
QString limitsOf(StatRule rule);

// What Set does with `text` for a statistic: writes a change, perhaps after a warning; or
// refuses with a message; or, for an empty hit or magic points box, does nothing at all.
struct StatVerdict {
    struct Message {
        QString text;
        std::optional<QString> title; // none: the program's title
        bool operator==(const Message&) const = default;
    };
    std::optional<Message> message; // a refusal, or a warning before the change
    std::optional<SaveChange> change;

    bool operator==(const StatVerdict&) const = default;
};
StatVerdict judgeStat(const StatRow& row, const QString& text);
