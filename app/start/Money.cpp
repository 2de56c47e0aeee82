/*
 * Builds the save change that writes the party's money.
 */
#include "app/start/Money.h"

SaveChange lucChange(std::uint32_t luc) {
    // Lowest byte first: 999,999 (0x0F423F) writes 0x3F, 0x42, 0x0F.
    return SaveChange().slot(SaveLayout::Luc, {static_cast<std::uint8_t>(luc & 0xFF),
                                               static_cast<std::uint8_t>((luc >> 8) & 0xFF),
                                               static_cast<std::uint8_t>((luc >> 16) & 0xFF)});
}
