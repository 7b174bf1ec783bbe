// The series log: the log table LB1 filled from ztvlog.txt, and the file rewritten from it.
#include "board/SeriesLogFile.h"
#include "board/Window1.h"
#include "platform/Services.h"

namespace {
QStringList cellsOf(const SeriesLogRow& row) { return QStringList(row.begin(), row.end()); }

SeriesLogRow rowOf(const Listbox& list, int index)
{
    SeriesLogRow row;
    for (std::size_t c = 0; c < row.size(); ++c)
        row[c] = list.Cell(index, int(c));
    return row;
}
} // namespace

void Window1::loadLogData()
{
    for (const SeriesLogRow& row : readSeriesLogFile(seriesLogFilePath()))
        LB1()->AddRow(cellsOf(row));
    loggedRows_ = LB1()->ListCount();
}

bool Window1::saveLogData(QString* reason)
{
    QList<SeriesLogRow> rows;
    for (int i = 0; i < LB1()->ListCount(); ++i) {
        rows.append(rowOf(*LB1(), i));
        platform::yieldOnce();
    }
    // Rewritten whole; when that fails the old file stays as it was and the table keeps every
    // row, so the next save writes them all again.
    return writeSeriesLogFile(seriesLogFilePath(), rows, reason);
}
