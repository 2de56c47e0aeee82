#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

// Reads a whole number written with the decimal digits 0-9 only, with blanks (spaces, tabs)
// allowed around it. Anything else (empty text, a sign, a decimal point, letters, digits of
// other scripts) gives nothing. A number too large for 64 bits reads as the largest one.
std::optional<std::uint64_t> readWholeNumber(QStringView text);

// As readWholeNumber, and a number above `maximum` gives nothing as well.
std::optional<std::uint32_t> parseWholeNumber(QStringView text, std::uint32_t maximum);

// The decimal number at the start of `text`: blanks, tabs and line feeds are skipped wherever
// they stand; an optional sign, digits with an optional "." fraction and an optional exponent
// ("e" or "E", optional sign, digits) are read, and reading stops at the first character that
// cannot continue the number. A text that does not begin with a number gives 0. Numbers too
// large for a double give an infinity of their sign.
double leadingNumber(QStringView text);

// The same reading, but the number must take up the whole text (blanks, tabs and line feeds
// aside) and hold at least one digit; otherwise nothing.
std::optional<double> wholeDecimalNumber(QStringView text);

// Rounds to the nearest whole number; a value halfway between two goes to the even one
// (0.5 gives 0, 1.5 and 2.5 give 2).
double roundHalfEven(double value);

// `value` rounded halves to even, if the result lies from `lowest` to `highest`.
std::optional<int> roundedWithin(double value, int lowest, int highest);
