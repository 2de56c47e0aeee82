#pragma once

#include "app/inthefile/SlotNames.h"
#include "save/SaveLayout.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

// What the save holds, as rows a person reads: one row for each value the editors write (the
// hero too, which names the column), each read for a member of the party or for the whole
// slot. The "In the File" view shows these rows, and a Set is named after the rows it wrote.
class SlotRows {
public:
    explicit SlotRows(SlotNames names);

    int count() const;
    // The row's heading: "Strength", "Spell slot 3", "Luc".
    QString heading(int row) const;
    // Whether the row holds one value for the whole party rather than one for each member.
    bool ofWholeSlot(int row) const;
    // Whether the row names the member's hero.
    bool ofHero(int row) const;
    // The row's value for member `member` (0 to 2) in `slot`, as text; for a row of the whole
    // slot, the same for every member. `spoken`: names as a screen reader is to say them.
    QString text(std::span<const std::uint8_t> slot, int row, int member,
                 bool spoken = false) const;
    // The hero's name, or "unknown" with the code.
    QString heroName(std::span<const std::uint8_t> slot, int member) const;

    // The rows whose bytes, for member `member`, include one at `offsets` (slot offsets).
    std::vector<int> rowsAt(const std::vector<int>& offsets, int member) const;

    struct Row;

private:
    const Row& row(int row) const;

    SlotNames m_names;
};
