// The series log file ztvlog.txt: one line per finished series, five TAB-separated fields.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// One finished series: game series, date of the win, games played, winning number, shared prize
// (the columns 0 to 4 of the log table).
using SeriesLogRow = std::array<QString, 5>;

// The log file in the Preferences folder; empty when the system offers no such folder.
QString seriesLogFilePath();

// The rows of the file's lines: empty lines and lines of blanks only are skipped; a line with
// fewer than five fields leaves the last columns empty, fields after the fifth are ignored.
QList<SeriesLogRow> parseSeriesLog(const QStringList& lines);

// One line per row, fields joined by TAB, each line ended by "\n".
QString formatSeriesLog(const QList<SeriesLogRow>& rows);

// The rows of the log file; none when it does not exist or cannot be read.
QList<SeriesLogRow> readSeriesLogFile(const QString& path);

// Rewrites the whole log file; the old file stays whole until the new one is complete. False,
// with the old file untouched and `reason` telling why, when it cannot be written.
bool writeSeriesLogFile(const QString& path, const QList<SeriesLogRow>& rows, QString* reason = nullptr);
