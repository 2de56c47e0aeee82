#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

// Reads a whole number written with the decimal digits 0-9 only, with blanks (spaces, tabs)
// allowed around it. Anything else (empty text, a sign, a decimal point, letters, digits of
// other scripts) or a number above `maximum` gives nothing.
std::optional<std::uint32_t> parseWholeNumber(QStringView text, std::uint32_t maximum);
