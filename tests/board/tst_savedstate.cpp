// Launches from a settings file that another program, a hand edit or damage has left: the series
// stays playable, no number is called twice, and the host never sees a half-opened window.
#include "board/BoardStateCodec.h"
#include "board/RunState.h"
#include "board/Window1.h"
#include "platform/Services.h"
#include "settings/PersistedState.h"
#include "support/BoardTestCase.h"
#include "support/PlayedBoard.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <numeric>

using namespace boardstate;

namespace {

const QString unreadable = QStringLiteral("The saved board could not be read. A new game series begins.");

QSet<int> lit(const BoardState& b)
{
    QSet<int> numbers;
    for (int i = 0; i < 75; ++i)
        if (b.cells[std::size_t(i)] != bullet())
            numbers.insert(i + 1);
    return numbers;
}

QSet<int> lit(Window1* w)
{
    QSet<int> numbers;
    for (int i = 0; i < 75; ++i)
        if (w->Digit(i)->Text() != bullet())
            numbers.insert(i + 1);
    return numbers;
}

// The scrambling steps with any byte and line end, as another program may have chosen them.
QString scrambledBy(const QByteArray& plain, char key, const QByteArray& lineEnd)
{
    const auto lines = [&](const QByteArray& bytes) {
        QByteArray out = base64Lines(bytes);
        out.replace("\n", lineEnd);
        return out;
    };
    QByteArray bytes = xorBytes(lines(xorBytes(lines(plain), key)), key);
    bytes.chop(1);
    return QString::fromLatin1(bytes);
}

void writeSettings(const TempPreferences& prefs, const QString& shabble, bool newGame, const QString& numbersCalled,
                   int gamesToPlay = 1, int thisGame = 0, int gameSeries = 1, const QString& fontColor = "Black")
{
    writeFileBytes(prefs.file("ztv.txt"),
                   QString("#Shabble %1\n#NumbersCalled %2\n#NewGame %3\n#NormalRate 100\n#BatchSize 1\n#CalledRate 5\n"
                           "#Mode Auto\n#FontColor %4\n#GameSeries %5\n#GamesToPlay %6\n#PrizeToShare 0.00\n"
                           "#PrizeUnit $\n#ThisGame %7\n")
                       .arg(shabble, numbersCalled, newGame ? "True" : "False", fontColor)
                       .arg(gameSeries)
                       .arg(gamesToPlay)
                       .arg(thisGame)
                       .toUtf8());
}

// Calls until the series ends and returns the numbers called, in order. Fails when a number
// comes twice or is already lit, or when the winning announcement comes at any other count.
QList<int> playToTheEnd(Window1* w, RecordingSpeaker& speaker)
{
    QList<int> called;
    const QSet<int> before = lit(w);
    speaker.texts.clear();
    if (w->PauseContinue()->Caption() == QLatin1String("Start"))
        w->PauseContinue_Action();
    for (int guard = 0; guard < 100 && !runState().GameOver; ++guard)
        w->Timer1_Action();
    w->Timer1()->setMode(Timer::Off);
    const QString winning = QStringLiteral("And - the winning number is ");
    for (const QString& text : speaker.texts) {
        const int n = text.startsWith(winning) ? text.mid(winning.size()).toInt() : text.toInt();
        if (n >= 1 && n <= 75)
            called << n;
    }
    const QSet<int> distinct(called.begin(), called.end());
    [&] {
        QCOMPARE(distinct.size(), called.size());
        QVERIFY(!distinct.intersects(before));
        QCOMPARE(before.size() + called.size(), 75);
        QVERIFY(speaker.texts.last().startsWith(winning));
        QCOMPARE(persisted().NumbersCalled, 75);
        QCOMPARE(w->ThisCall3()->Text(), QStringLiteral("75"));
    }();
    return called;
}

} // namespace

class TestSavedState : public BoardTestCase {
    Q_OBJECT
private slots:
    // Values a hand edit has left. The count of called numbers is the board's, whatever the file
    // says, and no count can run past 75 or overflow. A game at or past the series' last stays
    // where it is. A font colour other than Blue or Green becomes Black, and is saved so. The
    // series ends with its 75th number alone: a count already past the game's quota ends no game
    // before it.
    void handEditedValues_data()
    {
        QTest::addColumn<bool>("newGame");
        QTest::addColumn<QString>("numbersCalled");
        QTest::addColumn<int>("calledOnBoard");
        QTest::addColumn<int>("gamesToPlay");
        QTest::addColumn<int>("thisGame");
        QTest::addColumn<int>("openedGame");
        QTest::addColumn<QString>("fontColor");
        QTest::addColumn<QString>("openedColor");
        // Game 1 of a one-game series in black unless a row says otherwise.
        const auto row = [](const char* name, bool newGame, const char* numbersCalled, int calledOnBoard,
                            int gamesToPlay = 1, int thisGame = 0, int openedGame = 1, const char* fontColor = "Black",
                            const char* openedColor = "Black") {
            QTest::newRow(name) << newGame << QString(numbersCalled) << calledOnBoard << gamesToPlay << thisGame
                                << openedGame << QString(fontColor) << QString(openedColor);
        };
        row("fresh series, 75", true, "75", 0);
        row("fresh series, largest integer", true, "2147483647", 0);
        row("fresh series, negative", true, "-3", 0);
        row("restored, fewer than on the board", false, "5", 20);
        row("restored, more than on the board", false, "60", 20);
        row("restored, largest integer", false, "2147483647", 74);
        row("restored, agrees", false, "30", 30);
        row("restored, the last game goes on", false, "50", 50, 2, 2, 2);
        row("restored, a game past the last stays", false, "20", 20, 3, 5, 5);
        // Game 2 of 5 ends at 30 numbers, and the board already shows 40.
        row("restored, already past the game's quota", false, "40", 40, 5, 1, 2);
        row("an unknown colour becomes Black", false, "10", 10, 1, 0, 1, "Purple", "Black");
        row("no colour becomes Black", true, "0", 0, 1, 0, 1, "", "Black");
        row("blue in other capitals stays", false, "10", 10, 1, 0, 1, "bLUE", "bLUE");
    }
    void handEditedValues()
    {
        QFETCH(bool, newGame);
        QFETCH(QString, numbersCalled);
        QFETCH(int, calledOnBoard);
        QFETCH(int, gamesToPlay);
        QFETCH(int, thisGame);
        QFETCH(int, openedGame);
        QFETCH(QString, fontColor);
        QFETCH(QString, openedColor);
        writeSettings(*prefs, encodeBoardState(playedBoard(9, calledOnBoard)), newGame, numbersCalled, gamesToPlay,
                      thisGame, 1, fontColor);
        Window1* w = launch();
        QCOMPARE(persisted().NumbersCalled, calledOnBoard);
        QCOMPARE(w->ThisCall3()->Text(), QString::number(calledOnBoard));
        QCOMPARE(lit(w).size(), calledOnBoard);
        QCOMPARE(persisted().ThisGame, openedGame);
        QCOMPARE(w->ThisGameLabel()->Text(), QString::number(openedGame));
        QCOMPARE(persisted().FontColor, openedColor);
        QStringList checked;
        for (const char* item : {"FontColorBlack", "FontColorBlue", "FontColorGreen"})
            if (w->menuItem(item)->isChecked())
                checked << item;
        QCOMPARE(checked, QStringList{"FontColor" + openedColor.left(1).toUpper() + openedColor.mid(1).toLower()});

        playToTheEnd(w, *speaker);
        QCOMPARE(services->messages, QStringList{"The Hotkey could not be registered!"});
        quit(w);
        QCOMPARE(QString::fromUtf8(readFileBytes(prefs->file("ztv.txt"))).split('\n').value(7),
                 "#FontColor " + openedColor);
    }

    // A value with the cells intact but the draw order damaged: the lit numbers stay lit and
    // the rest of the series is drawn from them in a fresh order, without a word to the host.
    void damagedDrawOrderIsRebuilt()
    {
        const BoardState played = playedBoard(9, 20);
        BoardState damaged = played;
        damaged.pool[3] = damaged.pool[4];
        writeSettings(*prefs, encodeBoardState(damaged), false, "20");
        Window1* w = launch();
        QCOMPARE(lit(w), lit(played));
        QCOMPARE(runState().NumbersLeft, 55);
        QVERIFY(!w->Test()->isEnabled());
        const QList<int> called = playToTheEnd(w, *speaker);
        QCOMPARE(called.size(), 55);
        QCOMPARE(services->messages, QStringList{"The Hotkey could not be registered!"});
    }

    // Cells that cannot be trusted: the host is told once, and a fresh series begins in place of
    // a board that could never draw again.
    void unreadableBoardBeginsAFreshSeriesOnce_data()
    {
        QTest::addColumn<QString>("shabble");
        BoardState edited = playedBoard(9, 20);
        edited.cells[std::size_t(edited.pool[0])] = "x";
        QTest::newRow("a cell neither number nor bullet") << encodeBoardState(edited);
        QTest::newRow("unscrambled text") << QString::fromUtf8(boardStateText(playedBoard(9, 20)));
        QTest::newRow("no saved board") << QString();
        QTest::newRow("twenty megabytes") << QString(20 * 1024 * 1024, QLatin1Char('A'));
    }
    void unreadableBoardBeginsAFreshSeriesOnce()
    {
        QFETCH(QString, shabble);
        writeSettings(*prefs, shabble, false, "20", 5, 3, 4);
        QElapsedTimer opening;
        opening.start();
        Window1* w = launch();
        // At once, whatever the saved value's size (this took seconds a megabyte).
        QVERIFY2(opening.elapsed() < 2000, qPrintable(QString::number(opening.elapsed())));
        QCOMPARE(services->messages, QStringList({unreadable, "The Hotkey could not be registered!"}));
        QCOMPARE(lit(w).size(), 0);
        QVERIFY(w->Test()->isEnabled());
        QCOMPARE(persisted().NumbersCalled, 0);
        QCOMPARE(w->ThisCall3()->Text(), QStringLiteral("0"));
        QCOMPARE(persisted().ThisGame, 1);
        QCOMPARE(w->ThisGameLabel()->Text(), QStringLiteral("1"));
        QCOMPARE(w->Label6()->Text(), QStringLiteral("4"));
        QCOMPARE(runState().GameEndCount, 15);
        w->PauseContinue_Action();
        QCOMPARE(lit(w).size(), 1);
        quit(w);

        services->messages.clear();
        w = launch();
        QCOMPARE(services->messages, QStringList{"The Hotkey could not be registered!"});
        QCOMPARE(lit(w).size(), 1);
        QCOMPARE(persisted().ThisGame, 2);
    }

    // A board saved by another program with any scrambling byte the rule allows, and its own
    // line ends, restores as saved; so does one with a blank after the value.
    void otherWritersBoards_data()
    {
        QTest::addColumn<QString>("shabble");
        const QByteArray plain = boardStateText(playedBoard(9, 33));
        QTest::newRow("ours with a blank after it") << encodeBoardState(playedBoard(9, 33)) + " ";
        for (const char key : {char(0x01), char(0x20), char(0x2a), char(0x76)}) {
            QTest::addRow("byte 0x%02x, LF", key) << scrambledBy(plain, key, "\n");
            QTest::addRow("byte 0x%02x, CR LF", key) << scrambledBy(plain, key, "\r\n");
        }
    }
    void otherWritersBoards()
    {
        QFETCH(QString, shabble);
        writeSettings(*prefs, shabble, false, "33");
        Window1* w = launch();
        QCOMPARE(lit(w), lit(playedBoard(9, 33)));
        const BoardState played = playedBoard(9, 33);
        QCOMPARE(runState().NumberPool, played.pool);
        QCOMPARE(services->messages, QStringList{"The Hotkey could not be registered!"});
        // Saved again with our own byte.
        quit(w);
        QCOMPARE(unscramble(persisted().Shabble), boardStateText(played));
    }

    // Nothing shows the window before it has opened: the enlargement that falls due while a
    // message box waits comes after the open handler, with the real values in the labels.
    void noDesignTextsWhileAMessageWaits()
    {
        writeSettings(*prefs, QString(), true, "0", 3, 1, 12);
        QList<bool> shownWhileWaiting;
        platform::setMessageBox([&](const QString& text) {
            services->messages << text;
            Window1* w = Window1::existing();
            w->BloomTimer_Action();
            shownWhileWaiting << w->isVisible();
        });
        persisted() = {};
        runState() = {};
        Window1* w = Window1::get();
        QCOMPARE(shownWhileWaiting, QList<bool>{false});
        QVERIFY(!w->isVisible());
        QCOMPARE(w->BloomTimer()->Mode(), Timer::Once);
        QTRY_VERIFY_WITH_TIMEOUT(w->isVisible(), 3000);
        QCOMPARE(w->ThisCall2()->Text(), QStringLiteral("3"));
        QCOMPARE(w->ThisGameLabel()->Text(), QStringLiteral("2"));
        QCOMPARE(w->Label6()->Text(), QStringLiteral("12"));
        QCOMPARE(w->ThisCall1()->Text(), QStringLiteral("$0.00"));
        QCOMPARE(w->Speed()->Text(), QStringLiteral("5 Sec"));
    }

    // A close that comes while the settings are still being read (they yield once a line) waits
    // for them: the file is written with the loaded values, and the window outlives its open
    // handler.
    void closeWhileOpeningSavesTheLoadedValues()
    {
        writeSettings(*prefs, encodeBoardState(playedBoard(9, 10)), false, "10", 5, 2, 7);
        QByteArray bytes = readFileBytes(prefs->file("ztv.txt"));
        for (int i = 0; i < 20000; ++i)
            bytes += "'a comment line that the reader yields after\n";
        writeFileBytes(prefs->file("ztv.txt"), bytes);

        bool closeRefused = false;
        QTimer::singleShot(0, [&] {
            Window1* w = Window1::existing();
            closeRefused = w && w->isHidden() && !w->close();
        });
        persisted() = {};
        runState() = {};
        QPointer<Window1> w = Window1::get();
        QVERIFY(closeRefused);
        QVERIFY(w);
        QCOMPARE(persisted().GameSeries, 7);
        QTRY_VERIFY(!w); // closed once the open handler was done
        const QStringList saved = QString::fromUtf8(readFileBytes(prefs->file("ztv.txt"))).split('\n');
        QCOMPARE(saved.size(), 14);
        QCOMPARE(saved[1], QStringLiteral("#NumbersCalled 10"));
        QCOMPARE(saved[8], QStringLiteral("#GameSeries 7"));
        QCOMPARE(saved[9], QStringLiteral("#GamesToPlay 5"));
        QCOMPARE(saved[12], QStringLiteral("#ThisGame 3"));
        QCOMPARE(lit(restoreBoardState(saved[0].mid(9)).board), lit(playedBoard(9, 10)));
    }

    // A close that comes while a handler of the window yields in a loop (saving the log when the
    // winning number is called, reading the board's dots, Call Back setting up) waits until that
    // handler has returned: the handler never goes on with a deleted window, and the close then
    // saves the series as always.
    void closeWhileAHandlerYieldsWaitsForIt_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::newRow("saving the log") << "saveLogData";
        QTest::newRow("counting the dots") << "countDots";
        QTest::newRow("filling the log viewer") << "transferData";
    }
    void closeWhileAHandlerYieldsWaitsForIt()
    {
        QFETCH(QString, handler);
        QPointer<Window1> w = launch();
        for (int i = 1; i <= 100; ++i)
            w->LB1()->AddRow({QString::number(i), "1/2/24", "2", "17", "$100"});
        persisted().GameSeries = 42;

        bool closedInside = false;
        QTimer::singleShot(0, w, [&] {
            w->close();
            closedInside = !w || readFileBytes(prefs->file("ztv.txt")).contains("#GameSeries 42");
        });
        if (handler == "saveLogData")
            w->saveLogData();
        else if (handler == "countDots")
            w->countDots();
        else
            w->transferData();
        QVERIFY(w);
        QVERIFY(!closedInside);

        QTRY_VERIFY(readFileBytes(prefs->file("ztv.txt")).contains("#GameSeries 42"));
        flushDeletes();
        QVERIFY(!w);
        const QStringList saved = QString::fromUtf8(readFileBytes(prefs->file("ztv.txt"))).split('\n');
        QCOMPARE(saved.value(8), QStringLiteral("#GameSeries 42"));
    }
};

QTEST_MAIN(TestSavedState)
#include "tst_savedstate.moc"
