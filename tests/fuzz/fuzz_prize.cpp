// The prize to share as the settings file holds it. The preferences window shows it without
// commas, reads the number back and formats it again when it closes: the text it stores must
// have the prize's form, and the prize must keep its value however often that happens.
#include "FuzzSupport.h"

#include "platform/Numbers.h"
#include "platform/TextFile.h"
#include "windows/PrizeFormat.h"

#include <QRegularExpression>
#include <cmath>
#include <cstring>

namespace {

// What the preferences window does with the stored text: shown without commas, read as a number.
double reopened(const QString& stored) { return platform::realAtStart(QString(stored).remove(QLatin1Char(','))); }

void checkPrize(double value)
{
    const QString stored = formatPrize(value);
    const QString detail = QString::number(value, 'g', 17) + QStringLiteral(" -> ") + stored;

    static const QRegularExpression decimals(QStringLiteral("^-?(0|[1-9][0-9]{0,2}(,[0-9]{3})*)\\.[0-9]{2}$"));
    static const QRegularExpression wholeUnits(QStringLiteral("^[1-9][0-9]{0,2}(,[0-9]{3})*$"));
    const bool whole = value > 9999.99;
    FUZZ_CHECK((whole ? wholeUnits : decimals).match(stored).hasMatch(), "the prize has its pattern's form", detail);
    FUZZ_CHECK(stored != QLatin1String("-0.00"), "zero has no sign", detail);

    // Rounded to the last digit shown, within what a double holds of that many digits.
    const double back = reopened(stored);
    const double step = whole ? 1.0 : 0.01;
    FUZZ_CHECK(std::fabs(back - value) <= step / 2 + std::fabs(value) * 1e-15, "the prize keeps its value", detail);

    // Closing the window again changes nothing more.
    const QString again = formatPrize(back);
    FUZZ_CHECK(reopened(again) == back, "the prize keeps its value when stored again",
               detail + QStringLiteral(" -> ") + again);
    FUZZ_CHECK(formatPrize(reopened(again)) == again, "storing it a third time gives the same text", detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    // The value as the settings file holds it (one line), through the window.
    checkPrize(reopened(platform::decodeTextLine(input)));
    // And any number at all, from the input's first eight bytes.
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value))
            checkPrize(value);
    }
    return 0;
}
