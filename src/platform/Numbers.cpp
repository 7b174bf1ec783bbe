/*
 * Parses numbers at the start of texts and turns reals into 32-bit integers. Every out-of-range
 * result is clamped to the int32 limits, and any text that does not start with a number gives 0.
 */
#include "platform/Numbers.h"

#include <cmath>
#include <limits>

namespace platform {

std::int32_t numberAtStart(const QString& text)
{
    constexpr std::int64_t maxValue = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t minValue = std::numeric_limits<std::int32_t>::min();

    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only spaces and tabs are skipped here, unlike realAtStart, which skips any white space.
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    std::int64_t value = 0;
    for (; i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // Capping at max+1 (2147483648) keeps the 64-bit sum from overflowing and still lets
        // "-2147483648" come out exactly as the minimum. For example, "-99999999999" caps at
        // 2147483648, negates to -2147483648 and returns the minimum.
        if (value > maxValue + 1)
            value = maxValue + 1; // keep growing bounded; clamped below
    }
    // A sign with no digits after it leaves value 0, so "-" or "+x" gives 0; "12.7" stops at the
    // dot and gives 12.
    if (negative)
        value = -value;
    if (value > maxValue)
        return static_cast<std::int32_t>(maxValue);
    if (value < minValue)
        return static_cast<std::int32_t>(minValue);
    return static_cast<std::int32_t>(value);
}

std::int32_t toInteger(double value)
{
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    // Infinities clamp like any large value: +inf gives the maximum, and -3.9 truncates to -3.
    if (truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(truncated);
}

} // namespace platform

namespace platform {

double realAtStart(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    const qsizetype begin = i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    const auto digitAt
        = [&](qsizetype k) { return k < n && text[k] >= QLatin1Char('0') && text[k] <= QLatin1Char('9'); };
    qsizetype digits = 0;
    while (digitAt(i)) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (digitAt(i)) {
            ++i;
            ++digits;
        }
    }
    // Integer and fraction digits are counted together, so ".5" parses as 0.5 while "." or "-."
    // gives 0.
    if (digits == 0)
        return 0;
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype k = i + 1;
        if (k < n && (text[k] == QLatin1Char('-') || text[k] == QLatin1Char('+')))
            ++k;
        if (digitAt(k)) {
            while (digitAt(k))
                ++k;
            // Without digits the exponent is left out of the slice: "2e" and "2e+" give 2, "2e+3"
            // gives 2000.
            i = k;
        }
    }
    bool ok = false;
    const double value = text.mid(begin, i - begin).toDouble(&ok);
    // A value too large for a double, such as "1e400", gives 0 rather than infinity.
    return ok && std::isfinite(value) ? value : 0;
}

} // namespace platform
