#pragma once

#include "save/SaveChange.h"

#include <cstdint>

// The money box is sized for six digits, as the design's box held, and Set takes no more.
inline constexpr int LucBoxLength = 6;
// The largest number of six digits; the field itself holds three bytes.
inline constexpr std::uint32_t LucMaximum = 999'999;
static_assert(LucMaximum <= 0xFFFFFF);

// What setting the party's money to `luc` writes: only the three money bytes, never the byte
// behind them, so that no failure can leave that one changed.
SaveChange lucChange(std::uint32_t luc);
