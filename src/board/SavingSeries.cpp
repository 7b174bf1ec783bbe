// Saving what the series must not lose: the end of a series as soon as it happens, and the board,
// the settings and any unsaved log rows when the window closes. A save that fails is told, and
// what it could not write is kept in memory (the end of a series also in its side file) and
// written at the next chance.
#include "board/SaveProblems.h"
#include "board/SeriesEndFile.h"
#include "board/Window1.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "settings/PersistedState.h"
#include "settings/SettingsStore.h"

namespace {

const QLatin1String KeptNote("\n\nZentrivo keeps what was not saved and saves it again when it closes.");

// The rows of the log table from `first` on.
QList<SeriesLogRow> rowsFrom(const Listbox& list, int first)
{
    QList<SeriesLogRow> rows;
    for (int i = qMax(first, 0); i < list.ListCount(); ++i) {
        SeriesLogRow row;
        for (std::size_t c = 0; c < row.size(); ++c)
            row[c] = list.Cell(i, int(c));
        rows.append(row);
    }
    return rows;
}

SaveProblem settingsProblem(const QString& reason) { return {settingsFilePath(), reason, {}}; }

SaveProblem logProblem(const QString& reason, const QList<SeriesLogRow>& rows)
{
    return {seriesLogFilePath(), reason, rows};
}

} // namespace

QString describeSaveProblems(const QList<SaveProblem>& problems)
{
    QStringList paragraphs;
    for (const SaveProblem& p : problems) {
        QString text = (p.isLog() ? QStringLiteral("The series log could not be saved (%1).")
                                  : QStringLiteral("The settings and the board could not be saved (%1)."))
                           .arg(p.reason);
        text += QStringLiteral("\nFile: ") + p.path;
        for (const SeriesLogRow& r : p.rows) {
            text += QStringLiteral("\nIts new row: series %1, date %2, %3 games, winning number %4, prize %5.")
                        .arg(r[0], r[1], r[2], r[3], r[4]);
        }
        paragraphs << text;
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

bool Window1::writeSideFile(const QString& settings, QString* reason)
{
    const SeriesEnd end{settings, fileDigest(settingsFilePath()), rowsFrom(*LB1(), loggedRows_)};
    seriesEndUnsaved_ = !writeSeriesEndFile(end, reason);
    seriesEndFileOnDisk_ = seriesEndFileOnDisk_ || !seriesEndUnsaved_;
    return !seriesEndUnsaved_;
}

void Window1::removeSideFile()
{
    // Should the removal fail, the next launch finds both files done and removes it then.
    if (seriesEndFileOnDisk_)
        platform::removeFileDurably(seriesEndFilePath());
    seriesEndFileOnDisk_ = false;
}

void Window1::saveSeriesEnd()
{
    // The settings file gets the roll-over now, as the close would write it: a launch after a
    // crash or a failed close must not call this series' winner again. Memory keeps the finished
    // series until the close.
    saveArrays();
    PersistedState ahead = persisted();
    ahead.NewGame = false;
    const QString settings = settingsFileText(ahead);

    // The side file first: from the moment it is on disk, a launch finishes the series end
    // whatever happens to the two writes below. Without it neither is made, as a kill between
    // them would lose the row or call the winner again; the close tries once more.
    QString reason;
    std::optional<SaveProblem> settingsFailed;
    std::optional<SaveProblem> logFailed;
    if (!writeSideFile(settings, &reason)) {
        settingsFailed = settingsProblem(reason);
        logFailed = logProblem(reason, rowsFrom(*LB1(), loggedRows_));
    } else {
        if (saveLogData(&reason))
            loggedRows_ = LB1()->ListCount();
        else
            logFailed = logProblem(reason, rowsFrom(*LB1(), loggedRows_));
        if (!writeSettingsFile(settings, &reason))
            settingsFailed = settingsProblem(reason);
        if (!settingsFailed && !logFailed)
            removeSideFile();
    }
    QList<SaveProblem> problems;
    for (const auto& problem : {settingsFailed, logFailed}) {
        if (problem)
            problems.append(*problem);
    }
    if (problems.isEmpty())
        return;
    // The winning number stays in view of the room behind the box.
    platform::messageBox(describeSaveProblems(problems) + KeptNote, Banner());
}

void Window1::keepSeriesEndLeft(const SeriesEndLeft& left)
{
    for (const SeriesLogRow& row : left.unlogged)
        LB1()->AddRow(QStringList(row.begin(), row.end()));
    seriesEndFileOnDisk_ = left.pending();
    QList<SaveProblem> problems;
    if (left.settingsUnwritten)
        problems.append(settingsProblem(left.settingsReason));
    if (!left.unlogged.isEmpty())
        problems.append(logProblem(left.logReason, left.unlogged));
    // Before the board shows: the host learns why the series they left has moved on (or not).
    if (!problems.isEmpty())
        platform::messageBox(QStringLiteral("The end of the last series is not yet saved in full.\n\n")
                             + describeSaveProblems(problems) + KeptNote);
}

bool Window1::saveAtClose()
{
    bool settingsSaved = false;
    for (;;) {
        QList<SaveProblem> problems;
        QString reason;
        // A series end that wrote nothing begins with its side file, as it would have then.
        if (seriesEndUnsaved_ && !writeSideFile(settingsFileText(persisted()), &reason)) {
            problems = {settingsProblem(reason), logProblem(reason, rowsFrom(*LB1(), loggedRows_))};
        } else {
            if (!settingsSaved) {
                settingsSaved = saveSettings(&reason);
                if (!settingsSaved)
                    problems.append(settingsProblem(reason));
            }
            if (loggedRows_ < LB1()->ListCount()) {
                const QList<SeriesLogRow> unlogged = rowsFrom(*LB1(), loggedRows_);
                if (saveLogData(&reason))
                    loggedRows_ = LB1()->ListCount();
                else
                    problems.append(logProblem(reason, unlogged));
            }
            if (problems.isEmpty()) {
                removeSideFile();
                return true;
            }
        }
        const QString files = problems.size() > 1 ? QStringLiteral("files") : QStringLiteral("file");
        // What the side file holds is not lost: the next launch writes it.
        const QString loses = seriesEndFileOnDisk_
            ? QStringLiteral("Quit Without Saving loses what is listed above, except the end of the series: "
                             "the next launch writes it.")
            : QStringLiteral("Quit Without Saving loses what is listed above.");
        if (!platform::askTryAgain(
                describeSaveProblems(problems)
                + QStringLiteral("\n\nFree some space or make the %1 writable, then choose Try Again. ").arg(files)
                + loses))
            return false;
    }
}
