#include "toolkit/numbers/NumberText.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Blanks, tabs and line feeds count for nothing inside a number.
bool isSkipped(QChar c) {
    return isBlank(c) || c == QLatin1Char('\n');
}

struct NumberScan {
    QString number; // the part read, as C-locale text without the skipped characters
    bool hasDigit = false;
    bool atEnd = false; // nothing but skipped characters follows the part read
};

class Scanner {
public:
    explicit Scanner(QStringView text) : m_text(text) {}

    NumberScan scan() {
        NumberScan result;
        if (take(u'-')) {
            result.number += QLatin1Char('-');
        } else {
            take(u'+');
        }
        result.hasDigit = takeDigits(result.number);
        if (take(u'.')) {
            result.number += QLatin1Char('.');
            result.hasDigit = takeDigits(result.number) || result.hasDigit;
        }
        if (result.hasDigit) {
            takeExponent(result.number);
        }
        skip();
        result.atEnd = m_at == m_text.size();
        return result;
    }

private:
    void skip() {
        while (m_at < m_text.size() && isSkipped(m_text[m_at])) {
            ++m_at;
        }
    }

    bool take(char16_t c) {
        skip();
        if (m_at < m_text.size() && m_text[m_at] == QChar(c)) {
            ++m_at;
            return true;
        }
        return false;
    }

    bool takeDigits(QString& into) {
        bool any = false;
        for (skip(); m_at < m_text.size() && isDigit(m_text[m_at]); skip()) {
            into += m_text[m_at++];
            any = true;
        }
        return any;
    }

    // An exponent counts only with a digit; "1e" reads as 1 and stops before the "e".
    void takeExponent(QString& into) {
        const qsizetype mark = m_at;
        skip();
        if (m_at == m_text.size() ||
            (m_text[m_at] != QLatin1Char('e') && m_text[m_at] != QLatin1Char('E'))) {
            m_at = mark;
            return;
        }
        ++m_at;
        QString exponent = QStringLiteral("e");
        if (take(u'-')) {
            exponent += QLatin1Char('-');
        } else {
            take(u'+');
        }
        if (!takeDigits(exponent)) {
            m_at = mark;
            return;
        }
        into += exponent;
    }

    QStringView m_text;
    qsizetype m_at = 0;
};

double toDouble(const NumberScan& scan) {
    // The text is well formed; a failed conversion only means out of a double's range, for
    // which the conversion gives an infinity or zero.
    bool ok = false;
    return QLocale::c().toDouble(scan.number, &ok);
}

} // namespace

std::optional<std::uint64_t> readWholeNumber(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    if (begin == end) {
        return std::nullopt;
    }
    constexpr std::uint64_t Largest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (qsizetype i = begin; i < end; ++i) {
        if (!isDigit(text[i])) {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(text[i].unicode() - u'0');
        value = value > (Largest - digit) / 10 ? Largest : value * 10 + digit;
    }
    return value;
}

std::optional<std::uint32_t> parseWholeNumber(QStringView text, std::uint32_t maximum) {
    const std::optional<std::uint64_t> value = readWholeNumber(text);
    if (!value || *value > maximum) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*value);
}

double leadingNumber(QStringView text) {
    const NumberScan scan = Scanner(text).scan();
    return scan.hasDigit ? toDouble(scan) : 0.0;
}

std::optional<double> wholeDecimalNumber(QStringView text) {
    const NumberScan scan = Scanner(text).scan();
    if (!scan.hasDigit || !scan.atEnd) {
        return std::nullopt;
    }
    return toDouble(scan);
}

double roundHalfEven(double value) {
    const double nearest = std::round(value); // halves away from zero
    if (std::abs(value - std::trunc(value)) == 0.5) {
        return 2.0 * std::round(value / 2.0);
    }
    return nearest;
}

std::optional<int> roundedWithin(double value, int lowest, int highest) {
    const double rounded = roundHalfEven(value);
    // Comparing as doubles first keeps infinities and NaN away from the conversion to int.
    if (!(rounded >= lowest && rounded <= highest)) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}
