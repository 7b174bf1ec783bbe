// How the prize to share is stored and shown: whole units with thousands separators above
// 9999.99 ("###,###"), else two decimals with separators and no leading zero ("#,###.00").
#pragma once

#include <QString>

// Rounds to the last digit shown, an exact half away from zero. Works on the number's shortest
// decimal form, so a typed 0.125 or 1.005 counts as the half it looks like.
QString formatPrize(double value);
