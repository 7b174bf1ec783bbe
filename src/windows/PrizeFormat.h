// How the prize to share is stored and shown: whole units with thousands separators above
// 9999.99 ("###,###"), else two decimals with separators, an amount below one with its zero
// before the point ("#,##0.00").
#pragma once

#include <QString>

// Rounds to the last digit shown, an exact half away from zero. Works on the number's shortest
// decimal form, so a typed 0.125 or 1.005 counts as the half it looks like.
QString formatPrize(double value);
