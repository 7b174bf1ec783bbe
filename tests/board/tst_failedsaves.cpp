// Saves that fail: at the winning number and at the close the host is told which file, why, and
// (for the log) the row that is missing; nothing is dropped from memory, the next save writes it,
// and the end of a series is never undone.
#include "board/BoardStateCodec.h"
#include "board/RunState.h"
#include "board/Window1.h"
#include "platform/Services.h"
#include "settings/PersistedState.h"
#include "support/BoardTestCase.h"
#include "support/PlayedBoard.h"
#include "support/SeriesFiles.h"

#include <QDir>
#include <QPointer>
#include <QtTest>

class TestFailedSaves : public BoardTestCase {
    Q_OBJECT
private slots:
    // The log (or both files) cannot be written when the winning number is called: one message
    // names each file, its reason and the missing row; the roll-over is on disk at once where it
    // can be; and the close writes the log once the file can be written.
    void winningNumberWithTheLogUnwritable_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("log is a folder") << false;
        QTest::newRow("full disk") << true;
    }
    void winningNumberWithTheLogUnwritable()
    {
        QFETCH(bool, fullDisk);
        writeOneBeforeTheEnd(*prefs);
        const QByteArray oldSettings = readFileBytes(prefs->file("ztv.txt"));
        const QString log = prefs->file("ztvlog.txt");
        Window1* w = launch();
        services->messages.clear();
        std::unique_ptr<FailingWrites> full;
        if (fullDisk)
            full = std::make_unique<FailingWrites>(FailingWrites::Cause::FullDisk, prefs->path());
        else
            QVERIFY(QFile::remove(log) && QDir().mkdir(log));

        w->PauseContinue_Action(); // Start: the winning number at once
        QVERIFY(runState().GameOver);
        full.reset();

        QCOMPARE(services->messages.size(), 1);
        const QString message = services->messages[0];
        const QString reason = fullDisk ? "File too large" : "Is a directory";
        QVERIFY2(message.startsWith(fullDisk ? "The settings and the board could not be saved (" + reason + ")."
                                             : "The series log could not be saved (" + reason + ")."),
                 qPrintable(message));
        QVERIFY2(message.contains("The series log could not be saved (" + reason + ").\nFile: " + log
                                  + "\n"
                                    "Its new row: series 3, date "
                                  + w->LB1()->Cell(2, 1) + ", 2 games, winning number "
                                  + QString::number(winningNumber()) + ", prize \u00a35.00."),
                 qPrintable(message));
        QCOMPARE(message.contains(prefs->file("ztv.txt")), fullDisk);
        QCOMPARE(w->LB1()->ListCount(), 3);

        if (fullDisk) {
            QCOMPARE(readFileBytes(prefs->file("ztv.txt")), oldSettings);
        } else {
            // The series is over on disk already, though memory keeps it until the close.
            QCOMPARE(settingsLine(*prefs, "GameSeries"), QStringLiteral("#GameSeries 4"));
            QCOMPARE(settingsLine(*prefs, "NewGame"), QStringLiteral("#NewGame True"));
            QCOMPARE(settingsLine(*prefs, "NumbersCalled"), QStringLiteral("#NumbersCalled 0"));
            QCOMPARE(persisted().NumbersCalled, 75);
            QVERIFY(QDir().rmdir(log));
        }

        quit(w);
        QCOMPARE(services->messages.size(), 1); // nothing more to tell
        const QStringList rows = QString::fromUtf8(readFileBytes(log)).split('\n');
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[2],
                 "3\t" + rows[2].section('\t', 1, 1) + "\t2\t" + QString::number(winningNumber()) + "\t\u00a35.00");
        QCOMPARE(settingsLine(*prefs, "GameSeries"), QStringLiteral("#GameSeries 4"));
        QCOMPARE(settingsLine(*prefs, "NewGame"), QStringLiteral("#NewGame True"));
    }

    // The close cannot write the settings: the host is asked, with the file and the reason;
    // "Try Again" writes them once the file can be written, "Quit Without Saving" leaves the old
    // file whole. Either way the window closes only after the answer.
    void closeWithTheSettingsUnwritable_data()
    {
        QTest::addColumn<bool>("tryAgain");
        QTest::newRow("try again") << true;
        QTest::newRow("quit without saving") << false;
    }
    void closeWithTheSettingsUnwritable()
    {
        QFETCH(bool, tryAgain);
        writeOneBeforeTheEnd(*prefs);
        QPointer<Window1> w = launch();
        w->PauseContinue_Action(); // the winning number: its roll-over and row written
        services->messages.clear();
        const QString settings = prefs->file("ztv.txt");
        const QByteArray rolled = readFileBytes(settings);
        QVERIFY(QFile::remove(settings) && QDir().mkdir(settings));
        persisted().GamesToPlay = 7; // a change the close must write

        QStringList asked;
        platform::setAskTryAgain([&](const QString& text) {
            asked << text;
            if (asked.size() == 1 && tryAgain)
                QDir().rmdir(settings);
            return asked.size() == 1 && tryAgain;
        });
        quit(w);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(
            asked[0].startsWith("The settings and the board could not be saved (Is a directory).\nFile: " + settings),
            qPrintable(asked[0]));
        QVERIFY(services->messages.isEmpty());
        if (tryAgain) {
            QCOMPARE(settingsLine(*prefs, "GamesToPlay"), QStringLiteral("#GamesToPlay 7"));
            QCOMPARE(settingsLine(*prefs, "GameSeries"), QStringLiteral("#GameSeries 4"));
        } else {
            QVERIFY(QFileInfo(settings).isDir());
            Q_UNUSED(rolled);
        }
    }
};

QTEST_MAIN(TestFailedSaves)
#include "tst_failedsaves.moc"
