// What the host is told when the settings file or the series log cannot be written.
#pragma once

#include "board/SeriesLogFile.h"

#include <QList>
#include <QString>
#include <optional>

struct SaveProblem {
    QString path;   // the file that could not be written
    QString reason; // the system's words for why
    // The log's newest row, which the host may want to note down; none for the settings file.
    std::optional<SeriesLogRow> row;
};

// One paragraph per problem: which file, why, where it is and, for the log, its newest row.
QString describeSaveProblems(const QList<SaveProblem>& problems);
