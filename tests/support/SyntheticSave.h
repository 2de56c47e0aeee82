#pragma once

// The one synthetic save every test, the crash helper and the benchmark start from, built
// with the standard library alone so that the checks without Qt (the Windows one among them)
// use it too.

#include "save/SaveImage.h"
#include "save/SaveLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <span>
#include <vector>

// Varied bytes (so that a write to the wrong offset shows) and, as far as the size allows,
// slot 1's marker, the heroes given by their codes for members 1 to 3 (Duran, Kevin and Hawk
// unless told otherwise) and a valid checksum; varied bytes behind the slot too.
inline std::vector<std::uint8_t> syntheticSave(std::size_t size = 8192,
                                               std::array<std::uint8_t, 3> heroes = {0, 1, 2}) {
    using namespace SaveLayout;
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>((i * 37 + 11) & 0xFF);
    }
    if (size >= static_cast<std::size_t>(SlotMarker.width)) {
        const char marker[] = "exist";
        std::copy(marker, marker + SlotMarker.width, image.begin());
    }
    if (size < static_cast<std::size_t>(SlotSize)) {
        return image;
    }
    for (int member = 0; member < MemberCount; ++member) {
        image[static_cast<std::size_t>(HeroCode.at(memberOffset(member)).offset)] =
            heroes[static_cast<std::size_t>(member)];
    }
    const std::uint16_t sum = slotChecksum(std::span(image).first<SlotSize>());
    image[SlotChecksum.offset] = static_cast<std::uint8_t>(sum & 0xFF);
    image[SlotChecksum.offset + 1] = static_cast<std::uint8_t>(sum >> 8);
    return image;
}

// Makes save `save` (0 to 2) of `image` hold a game: its marker, the heroes given by their
// codes, and its own checksum; the rest of its bytes stay as they were.
inline void putGame(std::span<std::uint8_t> image, int save, std::array<std::uint8_t, 3> heroes) {
    using namespace SaveLayout;
    const auto at = static_cast<std::size_t>(saveStart(save));
    const auto slot = image.subspan(at).first<SlotSize>();
    const char marker[] = "exist";
    std::copy(marker, marker + SlotMarker.width, slot.begin());
    for (int member = 0; member < MemberCount; ++member) {
        slot[static_cast<std::size_t>(HeroCode.at(memberOffset(member)).offset)] =
            heroes[static_cast<std::size_t>(member)];
    }
    const std::uint16_t sum = slotChecksum(slot);
    slot[SlotChecksum.offset] = static_cast<std::uint8_t>(sum & 0xFF);
    slot[SlotChecksum.offset + 1] = static_cast<std::uint8_t>(sum >> 8);
}

// Replaces whatever is at `path` with `bytes`.
inline void writeBytesTo(const std::filesystem::path& path,
                         const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Whether only the bytes at `offsets` and the slot's checksum differ between two images of
// the same size (a byte array or a vector of bytes; the offsets in any list of ints).
template <class Bytes, class Offsets>
bool onlyChanged(const Bytes& before, const Bytes& after, const Offsets& offsets) {
    using SaveLayout::SlotChecksum;
    if (before.size() != after.size()) {
        return false;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(before.size()); ++i) {
        const int at = static_cast<int>(i);
        const bool allowed = (at >= SlotChecksum.offset && at < SlotChecksum.end()) ||
                             std::find(offsets.begin(), offsets.end(), at) != offsets.end();
        if (before[at] != after[at] && !allowed) {
            return false;
        }
    }
    return true;
}

template <class Bytes>
bool onlyChanged(const Bytes& before, const Bytes& after, std::initializer_list<int> offsets) {
    return onlyChanged<Bytes, std::initializer_list<int>>(before, after, offsets);
}
