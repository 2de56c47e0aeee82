#pragma once

#include "save/SaveLayout.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

// The party as the main window names it, and the member every editor works on. There is
// one of it for the whole program, it changes in one place, and it says so every time, so
// that every window showing a member shows the one the next Set writes to.
class Selection : public QObject {
    Q_OBJECT

public:
    static constexpr int MemberCount = SaveLayout::MemberCount;
    using Captions = std::array<QString, MemberCount>;

    Selection();

    // 0 to 2.
    int index() const { return m_index; }
    // The member's record distance from the first member's: 0, 255 or 510. Editors read it
    // at the moment they write.
    std::int16_t offset() const;
    // The member's name as its party button shows it.
    QString name() const { return caption(m_index); }
    QString caption(int index) const;
    // The heroes' codes as read from the file: what every write expects the slot to hold.
    const SaveLayout::Party& party() const { return m_party; }

    // Makes member `index` the selected one. An index outside the party changes nothing.
    // Announced even when the member was selected already: picking it again is a request
    // to show it again.
    void select(int index);
    // A newly read party, with its first member selected.
    void reset(const SaveLayout::Party& party);
    // The party read again after another program changed it: the selected position stays,
    // so the windows now name the hero in that position of the file.
    void showParty(const SaveLayout::Party& party);

signals:
    void changed();

private:
    void nameParty(const SaveLayout::Party& party);

    SaveLayout::Party m_party{};
    Captions m_captions;
    int m_index = 0;
};
