#include "board/SeriesLogFile.h"

#include "platform/Services.h"
#include "platform/TextFile.h"

#include <algorithm>

QString seriesLogFilePath()
{
    const QString folder = platform::preferencesFolder();
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/ztvlog.txt");
}

QList<SeriesLogRow> parseSeriesLog(const QStringList& lines)
{
    QList<SeriesLogRow> rows;
    for (const QString& line : lines) {
        // A line that holds nothing (an editor's empty line between rows, or blanks only) is
        // passed over: ending the reading there would drop every later row at the next rewrite.
        if (std::all_of(line.begin(), line.end(), [](QChar c) { return c == QLatin1Char(' '); }))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        SeriesLogRow row;
        for (qsizetype c = 0; c < qsizetype(row.size()) && c < fields.size(); ++c)
            row[std::size_t(c)] = fields[c];
        rows.append(row);
    }
    return rows;
}

QString formatSeriesLog(const QList<SeriesLogRow>& rows)
{
    QString text;
    for (const SeriesLogRow& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                text += QLatin1Char('\t');
            // A TAB or line end inside a field would shift the columns or split the row: written
            // as a blank.
            QString field = row[c];
            for (QChar& ch : field) {
                if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
                    ch = QLatin1Char(' ');
            }
            text += field;
        }
        text += QLatin1Char('\n');
    }
    return text;
}

QList<SeriesLogRow> readSeriesLogFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    const auto lines = platform::readTextLines(path);
    return lines ? parseSeriesLog(*lines) : QList<SeriesLogRow>();
}

bool writeSeriesLogFile(const QString& path, const QList<SeriesLogRow>& rows, QString* reason)
{
    if (path.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("the system offers no folder for settings");
        return false;
    }
    return platform::writeTextFileAtomically(path, formatSeriesLog(rows), reason);
}
