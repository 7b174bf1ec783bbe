// The two files of a series as tests set them up and read them.
#pragma once

#include "support/TestSupport.h"

// A series with its winning number still to call: 74 of 75 lit (playedBoard(4, 74)), game 2 of
// 2, series 3, prize £5.00; the log holds series 1 and 2.
void writeOneBeforeTheEnd(const TempPreferences& prefs);
// The series' winning number: the last entry of that board's draw order.
int winningNumber();

// The line of ztv.txt that holds `key`, or empty.
QString settingsLine(const TempPreferences& prefs, const QString& key);
