// What the host is told when the settings file or the series log cannot be written.
#pragma once

#include "board/SeriesLogFile.h"

#include <QList>
#include <QString>

struct SaveProblem {
    QString path;   // the file that could not be written
    QString reason; // the system's words for why
    // The log's rows that it lacks, which the host may want to note down; none for the settings file.
    QList<SeriesLogRow> rows;
    bool isLog() const { return !rows.isEmpty(); }
};

// One paragraph per problem: which file, why, where it is and, for the log, the rows it lacks.
QString describeSaveProblems(const QList<SaveProblem>& problems);
