// libFuzzer target over everything that turns a user's text into something the program
// writes: the number readers and the spell look-up by name. Besides crashes and undefined
// behaviour (the sanitizers watch), it checks the promises the windows rely on.

#include "editors/spells/SpellCatalogue.h"
#include "toolkit/numbers/NumberText.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void require(bool promise) {
    if (!promise) {
        std::abort();
    }
}

void check(const QString& text, std::uint32_t maximum) {
    const std::optional<std::uint64_t> whole = readWholeNumber(text);
    const std::optional<std::uint32_t> parsed = parseWholeNumber(text, maximum);
    require(!parsed || *parsed <= maximum);
    require(!parsed || (whole && *whole == *parsed));

    const double leading = leadingNumber(text);
    require(!std::isnan(leading));
    if (const std::optional<double> exact = wholeDecimalNumber(text)) {
        require(*exact == leading);
    }
    if (whole && *whole < UINT64_MAX) { // the largest stands for any larger number too
        // Plain digits read the same either way, as far as a double can tell.
        require(std::abs(leading - static_cast<double>(*whole)) <= std::abs(leading) * 1e-15 ||
                std::isinf(leading));
    }
    if (std::isfinite(leading)) {
        const double rounded = roundHalfEven(leading);
        require(std::abs(rounded - leading) <= 0.5);
        require(rounded == std::floor(rounded));
        if (const std::optional<int> within = roundedWithin(leading, 1, 12)) {
            require(*within >= 1 && *within <= 12);
        }
    }

    const SpellLookup found = lookUpSpell(text);
    switch (found.outcome) {
    case SpellLookup::Outcome::Found:
        require(isKnownSpellId(found.id));
        break;
    case SpellLookup::Outcome::NotFound:
        require(found.id == -1);
        break;
    case SpellLookup::Outcome::SpecialEntry:
        require(found.id == SpecialEntry);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    std::uint32_t maximum = 0;
    std::memcpy(&maximum, data, sizeof maximum);
    data += sizeof maximum;
    size -= sizeof maximum;
    const auto length = static_cast<qsizetype>(size);
    // As UTF-8, the way typed or pasted text usually arrives, and as raw UTF-16 code units,
    // which reach any sequence at all, broken surrogates included.
    check(QString::fromUtf8(reinterpret_cast<const char*>(data), length), maximum);
    check(QString(reinterpret_cast<const QChar*>(data), length / 2), maximum);
    return 0;
}
