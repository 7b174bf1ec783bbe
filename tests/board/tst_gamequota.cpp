/*
 * Tests how a game's end count and its count are looked up in the schedule table for each game of
 * a series. initTestCase builds one Listbox from scheduleTableText() that every test then shares,
 * and cleanupTestCase deletes it. The data rows give worked cases: with 38 games the first 36 end
 * at 2, 4, …, 72 and the last two at 73 and 75, while with 50 games 24 end at 2 to 48, 25 at 49 to
 * 73, and one at 75. Lookups outside the table must read as 0, and a game past the last column
 * still ends at 75.
 */
#include "board/GameQuota.h"
#include "board/ScheduleTable.h"
#include "board/Window1.h"
#include "support/TestSupport.h"

#include <QtTest>

class TestGameQuota : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        schedule = new Listbox(nullptr, "GameSchedule", 51);
        schedule->setInitialValue(scheduleTableText());
    }
    void cleanupTestCase() { delete schedule; }

    // The end count of every game of a series, game 1 to N.
    void endCounts_data()
    {
        QTest::addColumn<int>("games");
        QTest::addColumn<QList<int>>("ends");
        QTest::newRow("2 games") << 2 << QList<int>{37, 75};
        QTest::newRow("4 games") << 4 << QList<int>{18, 37, 56, 75};
        QTest::newRow("13 games") << 13 << QList<int>{6, 11, 16, 21, 27, 33, 39, 45, 51, 57, 63, 69, 75};
        QList<int> ends38;
        for (int k = 1; k <= 36; ++k)
            ends38 << 2 * k;
        ends38 << 73 << 75;
        QTest::newRow("38 games") << 38 << ends38;
        QList<int> ends50;
        for (int k = 1; k <= 24; ++k)
            ends50 << 2 * k;
        for (int e = 49; e <= 73; ++e)
            ends50 << e;
        ends50 << 75;
        QTest::newRow("50 games") << 50 << ends50;
    }
    void endCounts()
    {
        QFETCH(int, games);
        QFETCH(QList<int>, ends);
        QList<int> actual;
        for (int k = 1; k <= games; ++k)
            actual << gameEndCount(*schedule, games, k);
        QCOMPARE(actual, ends);
    }

    // Look-ups never leave the table: rows 0..50, columns 1..50; the rest reads as 0.
    void edges_data()
    {
        QTest::addColumn<int>("games");
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("end");
        QTest::newRow("game 0") << 2 << 0 << 0 << 0;
        QTest::newRow("row 0") << 0 << 1 << 0 << 0;
        QTest::newRow("past the last game") << 4 << 5 << 0 << 75;
        QTest::newRow("last column") << 50 << 50 << 2 << 75;
        QTest::newRow("past the last column") << 50 << 51 << 0 << 75;
        QTest::newRow("far past the last column") << 3 << 2147483647 << 0 << 75;
        QTest::newRow("row 51") << 51 << 1 << 0 << 0;
        QTest::newRow("negative row") << -1 << 1 << 0 << 0;
        QTest::newRow("negative game") << 2 << -3 << 0 << 0;
        QTest::newRow("column 0 is the row number, not a count") << 7 << 0 << 0 << 0;
    }
    void edges()
    {
        QFETCH(int, games);
        QFETCH(int, game);
        QFETCH(int, count);
        QFETCH(int, end);
        QCOMPARE(gameCount(*schedule, games, game), count);
        QCOMPARE(gameEndCount(*schedule, games, game), end);
        QCOMPARE(gameEndCount(*schedule, games, game, true), end);
    }

    // A zero-delay single-shot timer can fire only if the event loop runs, so it fires during
    // gameEndCount only when the fourth argument, true, lets the lookup yield.
    void yieldsOnlyWhenAsked()
    {
        int fired = 0;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, [&] { ++fired; });
        timer.start(0);
        gameEndCount(*schedule, 13, 13);
        QCOMPARE(fired, 0);
        gameEndCount(*schedule, 13, 13, true);
        QCOMPARE(fired, 1);
    }

    // Each of the 50 rows is shown as its own message, and every row's last game ends at 75.
    void scheduleCheckShowsEveryRow()
    {
        RecordedServices services;
        Window1 w;
        w.ZTVSchedule_Action();
        QStringList expected;
        for (int n = 1; n <= 50; ++n)
            expected << QStringLiteral("Number of Games: %1   75").arg(n);
        QCOMPARE(services.messages, expected);
    }

private:
    Listbox* schedule = nullptr;
};

QTEST_MAIN(TestGameQuota)
#include "tst_gamequota.moc"
