#include "StatTable.h"

#include "toolkit/numbers/NumberText.h"

namespace {

constexpr std::uint64_t AttributeLimit = 255;
constexpr std::uint64_t AttributeWarningAbove = 32; // higher values are the player's own risk
constexpr std::uint64_t LowestLevel = 1;
constexpr std::uint64_t HighestLevel = 99;

StatVerdict refused(const QString& text, std::optional<QString> title = std::nullopt) {
    return {StatVerdict::Message{text, std::move(title)}, std::nullopt};
}

StatVerdict notDigits() {
    return refused(QStringLiteral(
        "Type the value in digits only (0 to 9), without signs, points or letters."));
}

StatVerdict judgePoints(const StatRow& row, const QString& text) {
    if (text.size() > PointsLength) {
        return refused(QStringLiteral("Hp/Mp Values are limited to 999"),
                       QStringLiteral("General Stats"));
    }
    if (text.isEmpty()) {
        return {};
    }
    // Three characters hold at most 999, which a signed 16-bit field takes.
    const std::optional<std::uint64_t> value = readWholeNumber(text);
    if (!value) {
        return notDigits();
    }
    const auto word = static_cast<std::int16_t>(*value);
    return {std::nullopt, SaveChange().member(row.field, {lowByte(word), highByte(word)})};
}

StatVerdict judgeAttribute(const StatRow& row, const QString& text) {
    const std::optional<std::uint64_t> value = readWholeNumber(text);
    if (text.isEmpty() || (value && *value > AttributeLimit)) {
        return refused(QStringLiteral("Attribute Values are limited to 255"));
    }
    if (!value) {
        return notDigits();
    }
    StatVerdict verdict{std::nullopt,
                        SaveChange().member(row.field, {static_cast<std::uint8_t>(*value)})};
    if (*value > AttributeWarningAbove) {
        verdict.message = {QStringLiteral("Stat higher than 32; Use at your own risk"), {}};
    }
    return verdict;
}

StatVerdict judgeLevel(const StatRow& row, const QString& text) {
    const std::optional<std::uint64_t> value = readWholeNumber(text);
    if (text.isEmpty() || (value && (*value < LowestLevel || *value > HighestLevel))) {
        return refused(QStringLiteral("Level values are 1-99"));
    }
    if (!value) {
        return notDigits();
    }
    // The game counts levels from 0.
    return {std::nullopt, SaveChange().member(row.field, {static_cast<std::uint8_t>(*value - 1)})};
}

} // namespace

QString limitsOf(StatRule rule) {
    switch (rule) {
    case StatRule::Points:
        return QStringLiteral("0 to 999");
    case StatRule::Attribute:
        return QStringLiteral("0 to 255; above 32 at your own risk");
    case StatRule::Level:
        return QStringLiteral("1 to 99");
    }
    return {};
}

StatVerdict judgeStat(const StatRow& row, const QString& text) {
    switch (row.rule) {
    case StatRule::Points:
        return judgePoints(row, text);
    case StatRule::Attribute:
        return judgeAttribute(row, text);
    case StatRule::Level:
        return judgeLevel(row, text);
    }
    return {};
}
