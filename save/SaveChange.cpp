#include "SaveChange.h"

SaveChange& SaveChange::member(SaveLayout::Field field, std::initializer_list<std::uint8_t> bytes) {
    add(field, bytes, true);
    return *this;
}

SaveChange& SaveChange::slot(SaveLayout::Field field, std::initializer_list<std::uint8_t> bytes) {
    add(field, bytes, false);
    return *this;
}

void SaveChange::add(SaveLayout::Field field, std::initializer_list<std::uint8_t> bytes,
                     bool ofMember) {
    int offset = field.offset;
    for (const std::uint8_t value : bytes) {
        m_bytes.push_back({offset++, value, ofMember});
    }
}

std::vector<BytePatch> SaveChange::patchesFor(int memberOffset) const {
    std::vector<BytePatch> patches;
    patches.reserve(m_bytes.size());
    for (const Byte& byte : m_bytes) {
        patches.push_back({byte.ofMember ? byte.offset + memberOffset : byte.offset, byte.value});
    }
    return patches;
}

SaveChange& SaveChange::expect(int slotOffset, std::uint8_t value) {
    m_expected.push_back({slotOffset, value});
    return *this;
}
