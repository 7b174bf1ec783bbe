// Saving what the series must not lose: the end of a series as soon as it happens, and the board,
// the settings and any unsaved log rows when the window closes. A save that fails is told, and
// what it could not write is kept in memory and written at the next chance.
#include "board/SaveProblems.h"
#include "board/Window1.h"
#include "platform/Services.h"
#include "settings/PersistedState.h"
#include "settings/SettingsStore.h"

namespace {

SeriesLogRow lastRow(const Listbox& list)
{
    SeriesLogRow row;
    const int last = list.ListCount() - 1;
    for (std::size_t c = 0; c < row.size() && last >= 0; ++c)
        row[c] = list.Cell(last, int(c));
    return row;
}

} // namespace

QString describeSaveProblems(const QList<SaveProblem>& problems)
{
    QStringList paragraphs;
    for (const SaveProblem& p : problems) {
        QString text = (p.row ? QStringLiteral("The series log could not be saved (%1).")
                              : QStringLiteral("The settings and the board could not be saved (%1)."))
                           .arg(p.reason);
        text += QStringLiteral("\nFile: ") + p.path;
        if (p.row) {
            const SeriesLogRow& r = *p.row;
            text += QStringLiteral("\nIts new row: series %1, date %2, %3 games, winning number %4, prize %5.")
                        .arg(r[0], r[1], r[2], r[3], r[4]);
        }
        paragraphs << text;
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

void Window1::saveSeriesEnd()
{
    // The settings file gets the roll-over now, as the close would write it: a launch after a
    // crash or a failed close must not call this series' winner again. Memory keeps the finished
    // series until the close.
    saveArrays();
    PersistedState ahead = persisted();
    ahead.NewGame = false;
    QList<SaveProblem> problems;
    QString reason;
    if (!writeSettingsAhead(ahead, &reason))
        problems.append({settingsFilePath(), reason, std::nullopt});
    logUnsaved_ = !saveLogData(&reason);
    if (logUnsaved_)
        problems.append({seriesLogFilePath(), reason, lastRow(*LB1())});
    if (problems.isEmpty())
        return;
    // The winning number stays in view of the room behind the box.
    platform::messageBox(describeSaveProblems(problems)
                             + QStringLiteral("\n\nZentrivo keeps what was not saved and saves it again when it closes."),
                         Banner());
}

bool Window1::saveAtClose()
{
    bool settingsSaved = false;
    for (;;) {
        QList<SaveProblem> problems;
        QString reason;
        if (!settingsSaved) {
            settingsSaved = saveSettings(&reason);
            if (!settingsSaved)
                problems.append({settingsFilePath(), reason, std::nullopt});
        }
        if (logUnsaved_) {
            logUnsaved_ = !saveLogData(&reason);
            if (logUnsaved_)
                problems.append({seriesLogFilePath(), reason, lastRow(*LB1())});
        }
        if (problems.isEmpty())
            return true;
        const QString files = problems.size() > 1 ? QStringLiteral("files") : QStringLiteral("file");
        if (!platform::askTryAgain(describeSaveProblems(problems)
                                   + QStringLiteral("\n\nFree some space or make the %1 writable, then choose Try Again. "
                                                    "Quit Without Saving loses what is listed above.")
                                         .arg(files)))
            return false;
    }
}
