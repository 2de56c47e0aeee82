#include "app/editing/Selection.h"

#include "app/editing/PartyNames.h"

using SaveLayout::Party;

Selection::Selection() = default;

std::int16_t Selection::offset() const {
    return static_cast<std::int16_t>(SaveLayout::memberOffset(m_index));
}

QString Selection::caption(int index) const {
    if (index < 0 || index >= MemberCount) {
        return QString();
    }
    return m_captions[static_cast<std::size_t>(index)];
}

void Selection::select(int index) {
    if (index < 0 || index >= MemberCount) {
        return;
    }
    m_index = index;
    emit changed();
}

void Selection::reset(const Party& party) {
    nameParty(party);
    m_index = 0;
    emit changed();
}

void Selection::showParty(const Party& party) {
    nameParty(party);
    emit changed();
}

void Selection::nameParty(const Party& party) {
    m_party = party;
    for (std::size_t member = 0; member < m_captions.size(); ++member) {
        const std::uint8_t code = party[member];
        // A hero the program does not know keeps its button's design caption.
        m_captions[member] = code < SaveLayout::HeroCount
                                 ? QString::fromLatin1(SaveLayout::HeroNames[code])
                                 : PartyDesignCaptions[member];
    }
}
