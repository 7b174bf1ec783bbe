// The side file of a series end as a kill, a broken disk or a host may have left it: finishing it
// at launch never fails, never takes a row from the log or writes one twice, and writes ztv.txt
// only as a whole settings file; what the reader takes is written so that it reads back the same.
#include "FuzzSupport.h"

#include "board/SeriesEndFile.h"
#include "settings/SettingsStore.h"

#include <QFile>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString describe(const QList<SeriesLogRow>& rows)
{
    QStringList lines;
    for (const SeriesLogRow& row : rows)
        lines.append(QStringList(row.begin(), row.end()).join(QLatin1Char('|')));
    return lines.join(QLatin1Char('\n'));
}

// Series 3 one call from its end, and a log of two series, one of them twice.
const QByteArray Settings = "#Shabble \n#NumbersCalled 74\n#NewGame False\n#GameSeries 3\n#GamesToPlay 2\n";
const QByteArray Log = "1\td1\t2\t17\t$1.00\n2\td2\t2\t40\t$2.00\n2\td2\t2\t40\t$2.00\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString settingsPath = fuzz::writeFile(QStringLiteral("ztv.txt"), Settings);
    const QString logPath = fuzz::writeFile(QStringLiteral("ztvlog.txt"), Log);
    const QString path = fuzz::writeFile(QStringLiteral("ztvend.txt"), fuzz::bytes(data, size));
    FUZZ_CHECK(seriesEndFilePath() == path, "the side file is the one in the Preferences folder", seriesEndFilePath());

    const std::optional<SeriesEnd> end = readSeriesEndFile(path);
    FUZZ_CHECK(end.has_value(), "a side file that exists is read");
    // What the reader took is written and read back the same.
    fuzz::writeFile(QStringLiteral("ztvend.txt"), formatSeriesEnd(*end).toUtf8());
    const std::optional<SeriesEnd> again = readSeriesEndFile(path);
    FUZZ_CHECK(again && again->settings == end->settings && again->rows == end->rows
                   && again->settingsBefore == end->settingsBefore,
               "a side file reads back the same",
               describe(end->rows) + QStringLiteral("\nread back:\n") + describe(again->rows));

    const SeriesEndLeft left = finishSeriesEndFiles();
    FUZZ_CHECK(left.found && !left.pending(), "a side file is finished where every file can be written");
    FUZZ_CHECK(!QFile::exists(path), "a finished side file is removed");

    const QList<SeriesLogRow> before = parseSeriesLog(QString::fromUtf8(Log).split(QLatin1Char('\n')));
    const QList<SeriesLogRow> after = readSeriesLogFile(logPath);
    FUZZ_CHECK(after.mid(0, before.size()) == before, "the log keeps every row it had, in order", describe(after));
    for (const SeriesLogRow& row : after.mid(before.size()))
        FUZZ_CHECK(end->rows.contains(row) && !before.contains(row) && after.count(row) == 1,
                   "only the side file's missing rows are added, each once", describe(after));
    for (const SeriesLogRow& row : end->rows)
        FUZZ_CHECK(after.contains(row), "every row of the side file is in the log", describe(after));

    const QByteArray settings = fileBytes(settingsPath);
    FUZZ_CHECK(settings == Settings || (!end->settings.isEmpty() && settings == end->settings.toUtf8()),
               "ztv.txt is as it was or the side file's whole settings", QString::fromUtf8(settings));
    return 0;
}
