#include "support/SeriesFiles.h"

#include "support/PlayedBoard.h"

void writeOneBeforeTheEnd(const TempPreferences& prefs)
{
    writeFileBytes(prefs.file("ztv.txt"),
                   QString("#Shabble %1\n#NumbersCalled 74\n#NewGame False\n#NormalRate 100\n#BatchSize 1\n"
                           "#CalledRate 5\n#Mode Auto\n#FontColor Black\n#GameSeries 3\n#GamesToPlay 2\n"
                           "#PrizeToShare 5.00\n#PrizeUnit \xc2\xa3\n#ThisGame 2\n")
                       .arg(boardstate::encodeBoardState(playedBoard(4, 74)))
                       .toUtf8());
    writeFileBytes(prefs.file("ztvlog.txt"), "1\td1\t2\t17\t$1.00\n2\td2\t2\t40\t$2.00\n");
}

int winningNumber() { return playedBoard(4, 74).pool[0] + 1; }

QString settingsLine(const TempPreferences& prefs, const QString& key)
{
    for (const QString& line : QString::fromUtf8(readFileBytes(prefs.file("ztv.txt"))).split('\n'))
        if (line.startsWith('#' + key + ' '))
            return line;
    return {};
}
