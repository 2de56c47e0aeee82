#include "Selection.h"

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

void Selection::reset(const Captions& captions) {
    m_captions = captions;
    m_index = 0;
    emit changed();
}
