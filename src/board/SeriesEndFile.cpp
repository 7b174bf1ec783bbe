#include "board/SeriesEndFile.h"

#include "platform/Services.h"
#include "platform/TextFile.h"
#include "settings/SettingsStore.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

const QLatin1String BeforeKey("#SettingsBefore ");
const QLatin1String RowKey("#LogRow ");

// Tells a host who opens the folder what the file is.
const QLatin1String Comment("'Zentrivo: the end of a series that ztv.txt and ztvlog.txt do not hold in full yet. "
                            "The next launch of Zentrivo writes it into them and removes this file.");

// The log's line of a row, without its line end.
QString rowLine(const SeriesLogRow& row) { return formatSeriesLog({row}).chopped(1); }

// The log's rows; nothing (with the reason) when the file is there but cannot be read, so that
// it is never rewritten from nothing.
std::optional<QList<SeriesLogRow>> loggedRows(const QString& path, QString* reason)
{
    if (!QFileInfo::exists(path))
        return QList<SeriesLogRow>();
    const auto lines = platform::readTextLines(path);
    if (!lines) {
        QFile file(path);
        (void)file.open(QIODevice::ReadOnly);
        // The system's words, as for a failed write (Qt words a folder its own way).
        *reason = QFileInfo(path).isDir() ? QString::fromLocal8Bit(std::strerror(EISDIR)) : file.errorString();
        return std::nullopt;
    }
    return parseSeriesLog(*lines);
}

// Whether ztv.txt must be given the roll-over that `end` holds (see finishSeriesEndFiles).
bool needsRollOver(const SeriesEnd& end, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray current = file.readAll();
    if (current == end.settings.toUtf8())
        return false;
    if (QCryptographicHash::hash(current, QCryptographicHash::Sha256).toHex() == end.settingsBefore)
        return true;
    // Written since the series end began: by the close that followed it, or by hand. Kept when it
    // is at the next series already; a file still at the ended one would call its winner again.
    const auto now = readSettingsFile(path);
    const auto next = readSettingsFile(seriesEndFilePath());
    return !now || !next || now->GameSeries < next->GameSeries;
}

} // namespace

QString seriesEndFilePath()
{
    const QString folder = platform::preferencesFolder();
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/ztvend.txt");
}

QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

QString formatSeriesEnd(const SeriesEnd& end)
{
    QString text = Comment + QLatin1Char('\n');
    text += BeforeKey + QString::fromLatin1(end.settingsBefore) + QLatin1Char('\n');
    for (const SeriesLogRow& row : end.rows)
        text += RowKey + rowLine(row) + QLatin1Char('\n');
    return text + end.settings;
}

std::optional<SeriesEnd> readSeriesEndFile(const QString& path)
{
    const auto lines = path.isEmpty() ? std::nullopt : platform::readTextLines(path);
    if (!lines)
        return std::nullopt;
    SeriesEnd end;
    QString settings;
    for (const QString& line : *lines) {
        if (line.startsWith(QLatin1Char('\'')))
            continue;
        if (!line.startsWith(QLatin1Char('#')))
            break; // as in the settings reader
        if (line.startsWith(BeforeKey))
            end.settingsBefore = line.sliced(BeforeKey.size()).toLatin1();
        else if (line.startsWith(RowKey))
            end.rows += parseSeriesLog({line.sliced(RowKey.size())});
        else
            settings += line + QLatin1Char('\n');
    }
    // Whole: the same thirteen lines come out again when they are read and written.
    const auto values = readSettingsFile(path);
    if (values && settingsFileText(*values) == settings)
        end.settings = settings;
    return end;
}

bool writeSeriesEndFile(const SeriesEnd& end, QString* reason)
{
    const QString path = seriesEndFilePath();
    if (path.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("the system offers no folder for settings");
        return false;
    }
    return platform::writeTextFileAtomically(path, formatSeriesEnd(end), reason);
}

SeriesEndLeft finishSeriesEndFiles()
{
    SeriesEndLeft left;
    const QString path = seriesEndFilePath();
    const std::optional<SeriesEnd> end = readSeriesEndFile(path);
    if (!end)
        return left;
    left.found = true;

    // The log first, as at the series end.
    const QString logPath = seriesLogFilePath();
    if (const auto logged = loggedRows(logPath, &left.logReason)) {
        QList<SeriesLogRow> missing;
        for (const SeriesLogRow& row : end->rows) {
            if (!logged->contains(row) && !missing.contains(row))
                missing.append(row);
        }
        if (!missing.isEmpty() && !writeSeriesLogFile(logPath, *logged + missing, &left.logReason))
            left.unlogged = missing;
    } else {
        left.unlogged = end->rows;
    }

    if (!end->settings.isEmpty() && needsRollOver(*end, settingsFilePath()))
        left.settingsUnwritten = !writeSettingsFile(end->settings, &left.settingsReason);

    if (!left.pending())
        platform::removeFileDurably(path);
    return left;
}
