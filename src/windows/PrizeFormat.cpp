#include "windows/PrizeFormat.h"

#include <QLocale>
#include <cmath>
#include <utility>

namespace {

// Rounds the unsigned decimal text "digits[.fraction]" to `decimals` places, half up.
// Returns the integer digits and exactly `decimals` fraction digits.
std::pair<QString, QString> roundDecimal(const QString& text, int decimals)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    const bool roundUp = fraction.size() > decimals && fraction[decimals] >= QLatin1Char('5');
    fraction = fraction.left(decimals).leftJustified(decimals, QLatin1Char('0'));

    if (roundUp) {
        QString all = whole + fraction;
        qsizetype k = all.size() - 1;
        for (; k >= 0; --k) {
            if (all[k] == QLatin1Char('9')) {
                all[k] = QLatin1Char('0');
            } else {
                all[k] = QChar(all[k].unicode() + 1);
                break;
            }
        }
        if (k < 0)
            all.prepend(QLatin1Char('1'));
        whole = all.left(all.size() - decimals);
        fraction = all.right(decimals);
    }
    while (whole.size() > 1 && whole[0] == QLatin1Char('0'))
        whole.remove(0, 1);
    return {whole, fraction};
}

QString withSeparators(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

} // namespace

QString formatPrize(double value)
{
    if (!std::isfinite(value))
        value = 0;
    const bool wholeUnits = value > 9999.99;
    const int decimals = wholeUnits ? 0 : 2;

    const QString shortest = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    auto [whole, fraction] = roundDecimal(shortest, decimals);

    // An amount below one keeps its zero before the point ("0.50", not ".50"): that is how money
    // is written, and the window's own default prize reads "0.00".
    QString text = withSeparators(whole);
    if (!wholeUnits)
        text += QLatin1Char('.') + fraction;

    const bool isZero = whole == QLatin1String("0") && fraction.count(QLatin1Char('0')) == fraction.size();
    if (value < 0 && !isZero)
        text.prepend(QLatin1Char('-'));
    return text;
}
