#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

class Dialogs;

// The game's spell and technique identifiers as the program knows them. Two pieces of data
// are kept side by side and written out as they are: the names the look-up by name compares
// against, and the reference list the spell window shows. Ten names differ between the two.

struct SpellEntry {
    const char* name;
    std::int16_t id; // SpecialEntry: no identifier, a message instead
};

constexpr std::int16_t SpecialEntry = 0;

// Identifiers 1 to 131 in order, then the two names of 232, then 142, then the special entry.
extern const std::span<const SpellEntry> SpellLookupTable;

// One line per identifier, "id/name" ending in CR LF: 232 first, then 1 to 131, then 142.
extern const char SpellIdListText[];

// The identifiers a slot may hold: 1 to 131, 142 and 232.
bool isKnownSpellId(double value);

// The identifier of the entry whose name equals `name` as a whole, letter case aside; -1 if
// none does. The special entry shows its message through `dialogs` and gives 0.
std::int16_t LookupSpellId(const QString& name, Dialogs& dialogs);
