/*
 * Turns a save slot's bytes into rows a person reads. One fixed table, built on first use, gives
 * each row a heading, kind and field, and every method looks rows up by index into it. text reads
 * a row for one member by adding that member's offset, except for the party's money. It turns
 * codes into names through the SlotNames callbacks, or shows "unknown" with the raw numbers.
 * rowsAt runs the table backwards, from byte offsets to the rows they belong to.
 */
#include "app/inthefile/SlotRows.h"

#include "save/SlotFields.h"

#include <algorithm>
#include <utility>

using namespace SaveLayout;

enum class RowKind { Hero, Number, Level, Class, Spell, Money };

struct SlotRows::Row {
    QString heading;
    RowKind kind;
    Field field; // member 1's for a member row; the spell slot's identifier for a spell row
    int spellSlot = 0;
};

namespace {

// Built once and kept for the program's life; row indices everywhere are positions in this vector,
// so reordering this list reorders both the shown table and what rowsAt returns.
const std::vector<SlotRows::Row>& allRows() {
    static const std::vector<SlotRows::Row> rows = [] {
        std::vector<SlotRows::Row> made = {
            {QStringLiteral("Hero"), RowKind::Hero, HeroCode},
            {QStringLiteral("Level"), RowKind::Level, Level},
            {QStringLiteral("Current HP"), RowKind::Number, CurrentHP},
            {QStringLiteral("Maximum HP"), RowKind::Number, MaxHP},
            {QStringLiteral("Current MP"), RowKind::Number, CurrentMP},
            {QStringLiteral("Maximum MP"), RowKind::Number, MaxMP},
            {QStringLiteral("Strength"), RowKind::Number, Strength},
            {QStringLiteral("Agility"), RowKind::Number, Agility},
            {QStringLiteral("Vitality"), RowKind::Number, Vitality},
            {QStringLiteral("Intelligence"), RowKind::Number, Intelligence},
            {QStringLiteral("Spirit"), RowKind::Number, Spirit},
            {QStringLiteral("Luck"), RowKind::Number, Luck},
            // The class is three bytes apart from each other; the row covers them all.
            {QStringLiteral("Class"),
             RowKind::Class,
             {ClassStageTag.offset, ClassPath.end() - ClassStageTag.offset}},
        };
        for (int slot = 1; slot <= SpellSlotCount; ++slot) {
            made.push_back({QStringLiteral("Spell slot %1").arg(slot), RowKind::Spell,
                            spellSlotId(slot), slot});
        }
        made.push_back({QStringLiteral("Luc"), RowKind::Money, Luc});
        return made;
    }();
    return rows;
}

// The bytes a row's value is read from, for member `member`, as slot offsets.
std::vector<int> offsetsOf(const SlotRows::Row& row, int member) {
    // Money is read from the slot itself, not from a member's part, so its offsets are the same
    // for member 0, 1 or 2.
    const int base = row.kind == RowKind::Money ? 0 : memberOffset(member);
    std::vector<int> offsets;
    if (row.kind == RowKind::Class) {
        // The class row lists the start of each of its three fields rather than the span its own
        // field covers.
        for (const Field field : {ClassStage, ClassPath, ClassStageTag}) {
            offsets.push_back(field.offset + base);
        }
        return offsets;
    }
    if (row.kind == RowKind::Spell) {
        // Only the starting offset of the spell id and of its target are listed.
        offsets = {spellSlotId(row.spellSlot).offset + base,
                   spellSlotTarget(row.spellSlot).offset + base};
        return offsets;
    }
    // Every other row lists each byte of its field: a two-byte field at offset 10, for a member at
    // base 100, gives 110 and 111.
    for (int i = 0; i < row.field.width; ++i) {
        offsets.push_back(row.field.offset + base + i);
    }
    return offsets;
}

QString unknownCode(std::uint32_t code) {
    return QStringLiteral("unknown (%1)").arg(code);
}

} // namespace

// className, spellName and targetName are called without a check, so each must be set; only
// spokenTargetName may be left empty.
SlotRows::SlotRows(SlotNames names) : m_names(std::move(names)) {}

int SlotRows::count() const {
    return static_cast<int>(allRows().size());
}

const SlotRows::Row& SlotRows::row(int row) const {
    return allRows().at(static_cast<std::size_t>(row));
}

QString SlotRows::heading(int row) const {
    return this->row(row).heading;
}

bool SlotRows::ofWholeSlot(int row) const {
    return this->row(row).kind == RowKind::Money;
}

bool SlotRows::ofHero(int row) const {
    return this->row(row).kind == RowKind::Hero;
}

QString SlotRows::heroName(std::span<const std::uint8_t> slot, int member) const {
    // A code that can't be read becomes 0xFF and then takes the same test as any other code,
    // showing "unknown (255)" unless HeroCount is above it.
    const std::uint32_t code = memberFieldValue(slot, HeroCode, member).value_or(0xFF);
    return code < HeroCount ? QString::fromLatin1(HeroNames[code]) : unknownCode(code);
}

QString SlotRows::text(std::span<const std::uint8_t> slot, int row, int member, bool spoken) const {
    const Row& shown = this->row(row);
    const auto value = [&](Field field) {
        // An unreadable member field shows as 0 rather than failing the row.
        return memberFieldValue(slot, field, member).value_or(0);
    };
    switch (shown.kind) {
    case RowKind::Hero:
        return heroName(slot, member);
    case RowKind::Number:
        return QString::number(value(shown.field));
    case RowKind::Level:
        // Kept as the level minus one.
        return QString::number(value(shown.field) + 1);
    case RowKind::Money:
        return QString::number(fieldValue(slot, shown.field).value_or(0));
    case RowKind::Class: {
        const auto stage = static_cast<std::uint8_t>(value(ClassStage));
        const auto path = static_cast<std::uint8_t>(value(ClassPath));
        const auto tag = static_cast<std::uint8_t>(value(ClassStageTag));
        if (std::optional<QString> name =
                m_names.className(heroName(slot, member), stage, path, tag)) {
            return *name;
        }
        return QStringLiteral("unknown (stage %1, path %2, tag %3)").arg(stage).arg(path).arg(tag);
    }
    case RowKind::Spell: {
        const auto id = static_cast<int>(value(spellSlotId(shown.spellSlot)));
        const auto target = static_cast<std::uint8_t>(value(spellSlotTarget(shown.spellSlot)));
        std::optional<QString> targetName = m_names.targetName(target);
        // When spoken and a spoken lookup is set, its answer replaces the shown name even when it
        // gives nothing, which then reads as "target N".
        if (spoken && m_names.spokenTargetName) {
            targetName = m_names.spokenTargetName(target);
        }
        // Id 12 with no known spell and target 3 with no name gives "12 unknown, target 3".
        return QStringLiteral("%1 %2, %3")
            .arg(id)
            .arg(m_names.spellName(id).value_or(QStringLiteral("unknown")))
            .arg(targetName.value_or(QStringLiteral("target %1").arg(target)));
    }
    }
    // Reached only for a kind outside the six the switch handles.
    return QString();
}

std::vector<int> SlotRows::rowsAt(const std::vector<int>& offsets, int member) const {
    std::vector<int> rows;
    for (int row = 0; row < count(); ++row) {
        const std::vector<int> own = offsetsOf(this->row(row), member);
        // A row is listed once however many of the offsets fall in its bytes, and rows come back
        // in table order.
        if (std::ranges::any_of(offsets,
                                [&](int offset) { return std::ranges::count(own, offset) > 0; })) {
            rows.push_back(row);
        }
    }
    return rows;
}
