#pragma once

// A save image built with the standard library alone, for the checks and measurements that
// run without Qt (the Qt tests have SaveFixture).

#include "save/SaveImage.h"
#include "save/SaveLayout.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

// Slot 1 with its marker, varied bytes (so that a write to the wrong offset shows), the
// heroes Duran, Kevin and Lise, and a valid checksum; varied bytes behind the slot too.
inline std::vector<std::uint8_t> syntheticSave() {
    using namespace SaveLayout;
    std::vector<std::uint8_t> image(8192);
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>((i * 37 + 11) & 0xFF);
    }
    const char marker[] = "exist";
    std::copy(marker, marker + SlotMarker.width, image.begin());
    const std::uint8_t heroes[] = {0, 1, 5};
    for (int member = 0; member < MemberCount; ++member) {
        image[static_cast<std::size_t>(HeroCode.at(memberOffset(member)).offset)] = heroes[member];
    }
    const std::uint16_t sum = slotChecksum(std::span(image).first<SlotSize>());
    image[SlotChecksum.offset] = static_cast<std::uint8_t>(sum & 0xFF);
    image[SlotChecksum.offset + 1] = static_cast<std::uint8_t>(sum >> 8);
    return image;
}

// Replaces whatever is at `path` with `bytes`.
inline void writeBytesTo(const std::filesystem::path& path,
                         const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}
