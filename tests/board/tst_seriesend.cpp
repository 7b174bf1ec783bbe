// The end of a series is one step on disk: a kill at any moment of it leaves the next launch with
// the series either ended (its row in the log once, the settings at the next series) or not
// begun (both files as before); what a failed save could not write is finished by the next
// launch, or the host is told which row is still missing.
#include "board/RunState.h"
#include "board/SeriesEndFile.h"
#include "board/Window1.h"
#include "platform/Services.h"
#include "platform/TextFile.h"
#include "settings/PersistedState.h"
#include "settings/SettingsStore.h"
#include "support/BoardTestCase.h"
#include "support/SeriesFiles.h"

#include <QDir>
#include <QtTest>

namespace {

using Files = QMap<QString, QByteArray>;

Files filesIn(const QString& folder)
{
    Files files;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        files.insert(f.fileName(), readFileBytes(f.absoluteFilePath()));
    return files;
}

void putFiles(const QString& folder, const Files& files)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        QVERIFY(dir.remove(name));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeFileBytes(dir.filePath(it.key()), it.value());
}

// What a kill leaves: the folder after a step on the disk, and that step.
struct KillPoint {
    QString step;
    Files files;
};

// The folder before `action` and after each of its steps on the disk.
QList<KillPoint> killPoints(const QString& folder, const std::function<void()>& action)
{
    QList<KillPoint> points{{QStringLiteral("before the first step"), filesIn(folder)}};
    platform::setDiskStepObserver([&](const QString& step, const QString& path) {
        points.append({step + QLatin1Char(' ') + QFileInfo(path).fileName(), filesIn(folder)});
    });
    action();
    platform::setDiskStepObserver({});
    return points;
}

int countOf(const Listbox& list, const SeriesLogRow& row)
{
    int n = 0;
    for (int i = 0; i < list.ListCount(); ++i) {
        bool same = true;
        for (std::size_t c = 0; c < row.size(); ++c)
            same = same && list.Cell(i, int(c)) == row[c];
        n += same;
    }
    return n;
}

SeriesLogRow lastRow(const Listbox& list)
{
    SeriesLogRow row;
    for (std::size_t c = 0; c < row.size(); ++c)
        row[c] = list.Cell(list.ListCount() - 1, int(c));
    return row;
}

// Series 4 begun afresh, as ztv.txt holds it after the end of series 3 (prize "0").
QString nextSeriesSettings(int gamesToPlay = 2)
{
    PersistedState s;
    s.NumbersCalled = 0;
    s.NewGame = true;
    s.NormalRate = 100;
    s.BatchSize = 1;
    s.CalledRate = 5;
    s.Mode = "Auto";
    s.FontColor = "Black";
    s.GameSeries = 4;
    s.GamesToPlay = gamesToPlay;
    s.PrizeToShare = "0";
    s.PrizeUnit = "$";
    return settingsFileText(s);
}

} // namespace

class TestSeriesEnd : public BoardTestCase {
    Q_OBJECT

    Files before_;           // the folder with series 3 one call from its end
    SeriesLogRow winnerRow_; // series 3's row as the winning number made it

    // The messages about the files: the test platform has no hot key to register.
    QStringList told() const
    {
        QStringList messages = services->messages;
        messages.removeAll("The Hotkey could not be registered!");
        return messages;
    }

    // Launches from `files` as a kill left them and says what the launch found: "ended", "not
    // begun", or what else it saw. The window goes without its close, as in a second kill.
    QString relaunchFrom(const Files& files)
    {
        putFiles(prefs->path(), files);
        services->messages.clear();
        Window1* w = launch();
        const int rows = countOf(*w->LB1(), winnerRow_);
        const PersistedState s = persisted();
        const int left = runState().NumbersLeft;
        const bool sideFile = QFileInfo::exists(prefs->file("ztvend.txt"));
        const QStringList logLines = QString::fromUtf8(readFileBytes(prefs->file("ztvlog.txt"))).split('\n');
        delete w;
        if (!told().isEmpty())
            return "told: " + told().join(" / ");
        if (rows == 1 && s.GameSeries == 4 && s.NumbersCalled == 0 && left == 75 && !sideFile
            && settingsLine(*prefs, "GameSeries") == "#GameSeries 4" && logLines.size() == 4)
            return "ended";
        if (rows == 0 && s.GameSeries == 3 && s.NumbersCalled == 74 && left == 1
            && readFileBytes(prefs->file("ztv.txt")) == before_.value("ztv.txt")
            && readFileBytes(prefs->file("ztvlog.txt")) == before_.value("ztvlog.txt"))
            return "not begun";
        return QString("row %1 times, series %2, %3 called, side file %4, %5 log lines")
            .arg(rows)
            .arg(s.GameSeries)
            .arg(s.NumbersCalled)
            .arg(sideFile)
            .arg(logLines.size() - 1);
    }

    // Launches with series 3 one call from its end.
    Window1* launchBeforeTheWinner()
    {
        writeOneBeforeTheEnd(*prefs);
        before_ = filesIn(prefs->path());
        Window1* w = launch();
        services->messages.clear();
        return w;
    }

    // The steps of calling the winning number, with every file writable.
    QList<KillPoint> stepsOfTheWinner()
    {
        Window1* w = launchBeforeTheWinner();
        const QList<KillPoint> points = killPoints(prefs->path(), [w] { w->PauseContinue_Action(); });
        winnerRow_ = lastRow(*w->LB1());
        delete w;
        return points;
    }

private slots:
    // A kill after any step of the series end on disk: at the winning number; at the close, when
    // the winning number could write nothing (a full disk then); and at the launch that finishes
    // a series end that a kill cut off between its two files.
    void killAtEachStep_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("mayNotHaveBegun");
        QTest::newRow("at the winning number") << "winner" << true;
        QTest::newRow("at the close after a full disk") << "close" << true;
        QTest::newRow("at the launch that finishes it") << "launch" << false;
    }
    void killAtEachStep()
    {
        QFETCH(QString, when);
        QFETCH(bool, mayNotHaveBegun);
        QList<KillPoint> points;
        if (when == "winner") {
            points = stepsOfTheWinner();
        } else if (when == "close") {
            Window1* w = launchBeforeTheWinner();
            {
                FailingWrites full(FailingWrites::Cause::FullDisk, prefs->path());
                w->PauseContinue_Action();
            }
            QCOMPARE(services->messages.size(), 1);
            QCOMPARE(filesIn(prefs->path()), before_);
            winnerRow_ = lastRow(*w->LB1());
            points = killPoints(prefs->path(), [this, w] { quit(w); });
        } else {
            const QList<KillPoint> winner = stepsOfTheWinner();
            const auto cut = std::find_if(winner.begin(), winner.end(),
                                          [](const KillPoint& p) { return p.step == "renamed ztvlog.txt"; });
            QVERIFY(cut != winner.end());
            putFiles(prefs->path(), cut->files);
            points = killPoints(prefs->path(), [this] { delete launch(); });
        }
        QVERIFY(points.size() > 3);

        bool ended = false;
        for (int i = 0; i < points.size(); ++i) {
            const QString outcome = relaunchFrom(points[i].files);
            const QString where = QString("killed after step %1 (%2): %3").arg(i).arg(points[i].step, outcome);
            QVERIFY2(outcome == "ended" || (outcome == "not begun" && mayNotHaveBegun && !ended), qPrintable(where));
            ended = outcome == "ended";
            // A rename or a removal is on the disk before the next step: a power cut keeps the order.
            if (points[i].step.startsWith("renamed") || points[i].step.startsWith("removed"))
                QVERIFY2(i + 1 < points.size() && points[i + 1].step.startsWith("folder synced"), qPrintable(where));
        }
        QVERIFY2(ended, "the series end never ended");
    }

    // The winning number's log row is written but the settings cannot be, and the host quits
    // without saving: the next launch begins the next series instead of calling the winner again,
    // telling the host while ztv.txt still cannot be written; the log keeps the row once.
    void quitWithoutSavingAfterTheSettingsFailed_data()
    {
        QTest::addColumn<bool>("stillUnwritable");
        QTest::newRow("settings still unwritable") << true;
        QTest::newRow("settings writable again") << false;
    }
    void quitWithoutSavingAfterTheSettingsFailed()
    {
        QFETCH(bool, stillUnwritable);
        const QString settings = prefs->file("ztv.txt");
        Window1* w = launchBeforeTheWinner();
        QVERIFY(QFile::remove(settings) && QDir().mkdir(settings));
        w->PauseContinue_Action();
        winnerRow_ = lastRow(*w->LB1());
        QCOMPARE(services->messages.size(), 1);
        QVERIFY(services->messages[0].startsWith("The settings and the board could not be saved (Is a directory)."));
        services->messages.clear();
        quit(w); // the close cannot write them either: Quit Without Saving
        QCOMPARE(services->messages.size(), 1);
        QVERIFY2(services->messages[0].endsWith("Quit Without Saving loses what is listed above, except the end of "
                                                "the series: the next launch writes it."),
                 qPrintable(services->messages[0]));

        if (!stillUnwritable)
            QVERIFY(QDir().rmdir(settings));
        services->messages.clear();
        w = launch();
        QCOMPARE(told().size(), stillUnwritable ? 1 : 0);
        if (stillUnwritable)
            QVERIFY(told()[0].startsWith("The end of the last series is not yet saved in full.\n\n"
                                         "The settings and the board could not be saved (Is a directory).\n"
                                         "File: "
                                         + settings));
        QCOMPARE(persisted().GameSeries, 4);
        QCOMPARE(runState().NumbersLeft, 75); // a fresh board: nothing to call twice
        QCOMPARE(countOf(*w->LB1(), winnerRow_), 1);
        if (stillUnwritable)
            QVERIFY(QDir().rmdir(settings));
        quit(w);
        QCOMPARE(settingsLine(*prefs, "GameSeries"), QStringLiteral("#GameSeries 4"));
        QVERIFY(!QFileInfo::exists(prefs->file("ztvend.txt")));
        QCOMPARE(QString::fromUtf8(readFileBytes(prefs->file("ztvlog.txt"))).count("\n3\t"), 1);
    }

    // The log cannot take the winning number's row, and the program is killed while its message
    // is up: the row survives in the side file. The next launch writes it into the log, or, while
    // the log still cannot be written, tells the host which row it lacks and keeps it.
    void rowUnwrittenThenKilled_data()
    {
        QTest::addColumn<bool>("stillUnwritable");
        QTest::newRow("log still unwritable") << true;
        QTest::newRow("log writable again") << false;
    }
    void rowUnwrittenThenKilled()
    {
        QFETCH(bool, stillUnwritable);
        const QString log = prefs->file("ztvlog.txt");
        Window1* w = launchBeforeTheWinner();
        QVERIFY(QFile::remove(log) && QDir().mkdir(log));
        w->PauseContinue_Action();
        winnerRow_ = lastRow(*w->LB1());
        QCOMPARE(services->messages.size(), 1);
        QCOMPARE(settingsLine(*prefs, "GameSeries"), QStringLiteral("#GameSeries 4"));
        delete w; // killed under the message

        if (!stillUnwritable) {
            QVERIFY(QDir().rmdir(log));
            writeFileBytes(log, before_.value("ztvlog.txt"));
        }
        services->messages.clear();
        w = launch();
        if (stillUnwritable) {
            QCOMPARE(told().size(), 1);
            const QString message = told()[0];
            QVERIFY2(message.startsWith("The end of the last series is not yet saved in full.\n\n"
                                        "The series log could not be saved (Is a directory).\nFile: "
                                        + log + "\nIts new row: series 3, date " + winnerRow_[1]
                                        + ", 2 games, winning number " + QString::number(winningNumber())
                                        + ", prize \u00a35.00.\n\n"
                                        + "Zentrivo keeps what was not saved and saves it again when it closes."),
                     qPrintable(message));
            QVERIFY(QDir().rmdir(log));
        } else {
            QVERIFY(told().isEmpty());
        }
        QCOMPARE(persisted().GameSeries, 4);
        QCOMPARE(countOf(*w->LB1(), winnerRow_), 1);
        quit(w);
        QCOMPARE(told().size(), stillUnwritable ? 1 : 0);
        // The folder in the log's place took its two older rows with it.
        const QByteArray older = stillUnwritable ? QByteArray() : before_.value("ztvlog.txt");
        QCOMPARE(readFileBytes(log),
                 older + QStringList(winnerRow_.begin(), winnerRow_.end()).join('\t').toUtf8() + '\n');
        QVERIFY(!QFileInfo::exists(prefs->file("ztvend.txt")));
    }

    // How a launch tells what the side file still has to do, when the files may have been written
    // or edited since: a row counts as logged only when all five fields are in the log, so an
    // older row of the same series number is not taken for it; ztv.txt is rolled over unless it
    // is already at the next series (written by the close, or by hand) since the series end.
    void finishingAfterLaterChanges_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QByteArray>("settings"); // empty: no file
        QTest::addColumn<QByteArray>("expectedLog");
        QTest::addColumn<bool>("rolledOver");

        const QByteArray found = "#Shabble \n#NumbersCalled 74\n#NewGame False\n#GameSeries 3\n#GamesToPlay 2\n";
        const QByteArray row = "3\t5/6/26\t2\t40\t$5.00\n";
        const QByteArray old = "1\td1\t2\t17\t$1.00\n";
        QTest::newRow("nothing written") << old << found << old + row << true;
        QTest::newRow("log written, settings not") << old + row << found << old + row << true;
        QTest::newRow("an older row of series 3 in the log") << old + "3\t1/1/25\t2\t9\t$1.00\n"
                                                             << found << old + "3\t1/1/25\t2\t9\t$1.00\n" + row << true;
        QTest::newRow("log edited since, row kept") << "\n" + row + old << found << "\n" + row + old << true;
        QTest::newRow("settings edited by hand, still at series 3") << old + row << found + "#PrizeUnit \xe2\x82\xac\n"
                                                                    << old + row << true;
        QTest::newRow("settings written by the close at series 4")
            << old + row << nextSeriesSettings(7).toUtf8() << old + row << false;
        QTest::newRow("no settings file") << old << QByteArray() << old + row << true;
    }
    void finishingAfterLaterChanges()
    {
        QFETCH(QByteArray, log);
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, expectedLog);
        QFETCH(bool, rolledOver);
        const QByteArray found = "#Shabble \n#NumbersCalled 74\n#NewGame False\n#GameSeries 3\n#GamesToPlay 2\n";
        writeFileBytes(prefs->file("ztv.txt"), found);
        QVERIFY(writeSeriesEndFile(
            {nextSeriesSettings(), fileDigest(prefs->file("ztv.txt")), {{"3", "5/6/26", "2", "40", "$5.00"}}}));
        QVERIFY(QFile::remove(prefs->file("ztv.txt")));
        if (!settings.isEmpty())
            writeFileBytes(prefs->file("ztv.txt"), settings);
        writeFileBytes(prefs->file("ztvlog.txt"), log);

        const SeriesEndLeft left = finishSeriesEndFiles();
        QVERIFY(left.found);
        QVERIFY(!left.pending());
        QCOMPARE(readFileBytes(prefs->file("ztvlog.txt")), expectedLog);
        QCOMPARE(readFileBytes(prefs->file("ztv.txt")), rolledOver ? nextSeriesSettings().toUtf8() : settings);
        QVERIFY(!QFileInfo::exists(prefs->file("ztvend.txt")));
    }
};

QTEST_MAIN(TestSeriesEnd)
#include "tst_seriesend.moc"
