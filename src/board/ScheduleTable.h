// The built-in schedule: for a series of N games (1 to 50), how many numbers each game calls.
#pragma once

#include <QString>

// The table as the schedule list box holds it: rows separated by CR, cells by TAB. It starts
// with an empty row 0; row N is N followed by the N counts, which add up to 75.
const QString& scheduleTableText();
