// The series log file as a host may have edited or copied it: the reader must never fail, every
// row it makes has five clean fields, and the log it loaded is rewritten so that it reads back
// the same.
#include "FuzzSupport.h"

#include "board/SeriesLogFile.h"

#include <QFile>

namespace {

QString describe(const QList<SeriesLogRow>& rows)
{
    QStringList lines;
    for (const SeriesLogRow& row : rows)
        lines.append(QStringList(row.begin(), row.end()).join(QLatin1Char('|')));
    return lines.join(QLatin1Char('\n'));
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QString path = fuzz::writeFile(QStringLiteral("ztvlog.txt"), input);
    FUZZ_CHECK(seriesLogFilePath() == path, "the log file is the one in the Preferences folder", seriesLogFilePath());

    const QList<SeriesLogRow> rows = readSeriesLogFile(path);
    FUZZ_CHECK(rows.size() <= input.count('\n') + input.count('\r') + 1, "no more rows than lines", describe(rows));
    for (const SeriesLogRow& row : rows) {
        for (const QString& field : row)
            FUZZ_CHECK(!field.contains(QLatin1Char('\t')) && !field.contains(QLatin1Char('\n'))
                           && !field.contains(QLatin1Char('\r')),
                       "a field holds no TAB and no line end", describe(rows));
    }

    FUZZ_CHECK(writeSeriesLogFile(path, rows), "the log is written");
    const QByteArray written = fileBytes(path);
    const QList<SeriesLogRow> back = readSeriesLogFile(path);
    FUZZ_CHECK(back == rows, "a written log reads back the same",
               describe(rows) + QStringLiteral("\nread back:\n") + describe(back));
    FUZZ_CHECK(writeSeriesLogFile(path, back) && fileBytes(path) == written,
               "rewriting what was read writes the same file");
    return 0;
}
