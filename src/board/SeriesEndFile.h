// The end of a series as one step on disk. Its two writes (the row into ztvlog.txt, the roll-over
// into ztv.txt) are preceded by a side file, ztvend.txt, that holds both; it is removed once both
// files hold them. A launch that finds it finishes what a kill or a failed save left undone, so
// the series has either ended (its row logged once, the settings at the next series) or not begun.
//
// The side file is in the settings file's format: a comment line, "#SettingsBefore " with the
// SHA-256 (hex) of ztv.txt as the series end found it (empty when there was none), one
// "#LogRow " line per row that the log lacks (its five fields joined by TABs, as the log writes
// them), then the thirteen lines of ztv.txt as the roll-over writes them. The settings reader
// passes over the first three kinds, so the file can stand in for ztv.txt while that cannot be
// written.
#pragma once

#include "board/SeriesLogFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct SeriesEnd {
    QString settings;          // ztv.txt as the series end writes it; empty when not known
    QByteArray settingsBefore; // SHA-256 (hex) of ztv.txt when the series ended; empty: there was none
    QList<SeriesLogRow> rows;  // rows that the log file lacks, oldest first
};

// The side file in the Preferences folder; empty when the system offers no such folder.
QString seriesEndFilePath();

// SHA-256 of a file's bytes, in hex; empty when it cannot be read.
QByteArray fileDigest(const QString& path);

QString formatSeriesEnd(const SeriesEnd& end);
// The side file's contents; nothing when it does not exist or cannot be read. Its settings are
// taken only when they are whole, all thirteen lines as the writer writes them.
std::optional<SeriesEnd> readSeriesEndFile(const QString& path);
// Written whole or not at all, like the other two files.
bool writeSeriesEndFile(const SeriesEnd& end, QString* reason = nullptr);

// What finishing a series end at launch could not write.
struct SeriesEndLeft {
    bool found = false;             // there was a side file
    QList<SeriesLogRow> unlogged;   // rows still missing from the log
    QString logReason;              // why, when there are any
    bool settingsUnwritten = false; // ztv.txt still lacks the roll-over: read the side file instead
    QString settingsReason;
    bool pending() const { return !unlogged.isEmpty() || settingsUnwritten; }
};

// Finishes the series end that the side file holds, if there is one:
// - the log gets each of its rows that it does not hold yet (all five fields alike), in order;
// - ztv.txt gets the roll-over unless it already has it: unless it is the roll-over itself, or it
//   was written after the series end began (it differs from the file the series end found) and
//   already reads as the next series or a later one;
// - the side file is removed once both are on disk, and kept otherwise.
SeriesEndLeft finishSeriesEndFiles();
