/*
 * Exercises the board's self-test run started by Test_Action. The run lights every cell in draw
 * order under a one-second repeating Timer5, keeps every calling control locked while it runs, and
 * ends by resetting to a fresh board without speaking, counting or logging anything. Each test
 * launches a window through BoardTestCase and calls the timer handlers directly instead of waiting
 * on real time. It then reads back the shared RunState and the persisted settings. The helpers in
 * the anonymous namespace compare the 75 cells and the draw pool with the look of a fresh board.
 */
#include "board/BoardStateCodec.h"
#include "board/RunState.h"
#include "board/Window1.h"
#include "platform/GlobalHotKey.h"
#include "settings/PersistedState.h"
#include "support/BoardTestCase.h"

#include <QPushButton>
#include <QSet>
#include <QtTest>

namespace {

// The character an unlit cell shows in place of its number; U+2022 is the Unicode bullet.
const QString bullet = QString(QChar(0x2022));
// The text colour that freshBoard expects on every unlit cell.
const QColor gray(100, 100, 100);

// Cells that do not show the bullet, as their numbers.
QList<int> litNumbers(Window1* w)
{
    // Cell index i holds number i + 1. The list comes out ascending because it is built in index
    // order, so the test can compare it with a sorted list.
    QList<int> lit;
    for (int i = 0; i < 75; ++i)
        if (w->Digit(i)->Text() != bullet)
            lit.append(i + 1);
    return lit;
}

// True only if all 75 cells show the bullet, in gray and not bold; a single lit cell or leftover
// call colour makes it false.
bool freshBoard(Window1* w)
{
    for (int i = 0; i < 75; ++i) {
        const auto* cell = w->Digit(i);
        if (cell->Text() != bullet || cell->TextColor() != gray || cell->Bold())
            return false;
    }
    return true;
}

// Values outside 0..74 are skipped and duplicates collapse in the set, so the size reaches 75 only
// when the pool holds each index 0..74 exactly once.
bool isPermutation(const std::array<std::int32_t, 75>& pool)
{
    QSet<int> seen;
    for (int k : pool)
        if (k >= 0 && k < 75)
            seen.insert(k);
    return seen.size() == 75;
}

} // namespace

class TestBoardTest : public BoardTestCase {
    Q_OBJECT
private slots:
    // The same run is checked once in Auto and once with Manual selected before Test is pressed.
    void runsToItsEndSilently_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::newRow("auto") << false;
        QTest::newRow("manual") << true;
    }
    void runsToItsEndSilently()
    {
        QFETCH(bool, manual);
        Window1* w = launch();
        if (manual)
            w->MyManual()->setValue(true);
        // A distinctive call colour placed in RunState, so the lit cells can be told apart from
        // default text.
        const QColor green(35, 171, 9);
        runState().CalledColor = green;
        // The log row count before the run, so the end can prove that no row was added.
        const int logRows = w->LB1()->ListCount();

        w->Test_Action();
        const RunState& rs = runState();
        QVERIFY(rs.TestRunning);
        QVERIFY(!w->Test()->isEnabled());
        QVERIFY(w->Test()->Default());
        QVERIFY(!w->PauseContinue()->isEnabled());
        QVERIFY(!w->GroupBox1()->isEnabled());
        QVERIFY(!w->Slider1()->isEnabled());
        QCOMPARE(w->Speed()->Text(), QString());
        QVERIFY(isPermutation(rs.NumberPool));
        // The count starts one above the 75 pool entries; with it, tick t lights order[75 - t], so
        // tick 1 lights the pool's last entry.
        QCOMPARE(rs.NumbersLeft, 76);
        QCOMPARE(w->Timer5()->Mode(), Timer::Repeat);
        QCOMPARE(w->Timer5()->Period(), 1000);
        QVERIFY(freshBoard(w)); // the first number comes one period later

        // A copy of the draw order in force during the run, so the expectations stay tied to it
        // even if the pool changes when the run ends.
        const auto order = rs.NumberPool;
        QList<int> lit;
        // Ticks 1 to 74 each light one more cell, for example tick 1 lights entry 74 and tick 74
        // lights entry 1. The 75th tick is checked separately because it also ends the run.
        for (int tick = 1; tick < 75; ++tick) {
            w->Timer5_Action();
            const int expected = order[static_cast<std::size_t>(75 - tick)] + 1;
            lit.append(expected);
            // Sorted again on each tick so the list matches litNumbers, which reports cells in
            // index order.
            std::sort(lit.begin(), lit.end());
            QCOMPARE(litNumbers(w), lit);
            const auto* cell = w->Digit(expected - 1);
            QCOMPARE(cell->Text(), QString::number(expected));
            QCOMPARE(cell->TextColor(), green);
            QVERIFY(cell->Bold());
            QVERIFY(!w->GetNewNumber()->isEnabled());
            QVERIFY(rs.TestRunning);
        }

        w->Timer5_Action(); // the 75th: lights the last number and sets up the fresh board
        QVERIFY(freshBoard(w));
        QVERIFY(!rs.TestRunning);
        QVERIFY(!rs.TestAbort);
        QCOMPARE(w->Timer5()->Mode(), Timer::Off);
        QCOMPARE(rs.NumbersLeft, 75);
        QCOMPARE(rs.CallCount, 0);
        QVERIFY(isPermutation(rs.NumberPool));
        QCOMPARE(w->PauseContinue()->Caption(), QStringLiteral("Start"));
        QVERIFY(w->PauseContinue()->isEnabled());
        QVERIFY(w->PauseContinue()->Default());
        QVERIFY(w->Test()->isEnabled());
        QVERIFY(!w->Test()->Default());
        QVERIFY(w->GroupBox1()->isEnabled());
        // After the run Get Number is enabled, but it stays hidden unless Manual was chosen.
        QCOMPARE(w->GetNewNumber()->isEnabled(), true);
        QCOMPARE(w->GetNewNumber()->isHidden(), !manual);
        // Nothing spoken, nothing called, nothing logged.
        QVERIFY(speaker->texts.isEmpty());
        QCOMPARE(persisted().NumbersCalled, 0);
        QCOMPARE(w->ThisCall3()->Text(), QStringLiteral("0"));
        QCOMPARE(w->LB1()->ListCount(), logRows);
        QVERIFY(w->Banner()->isHidden());
    }

    // Test_Action must refuse while the Pause/Continue button shows any caption other than Start.
    void refusedUnlessTheButtonShowsStart_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("pause") << "Pause";
        QTest::newRow("continue") << "Continue";
    }
    void refusedUnlessTheButtonShowsStart()
    {
        QFETCH(QString, caption);
        Window1* w = launch();
        w->PauseContinue()->setCaption(caption);
        w->Test_Action();
        QVERIFY(!runState().TestRunning);
        QCOMPARE(w->Timer5()->Mode(), Timer::Off);
        QVERIFY(w->Test()->isEnabled());
        QVERIFY(w->PauseContinue()->isEnabled());
    }

    // From the press of "Test" until the test has ended, no button, key or lock-out timer calls a
    // number, opens Call Back or changes the mode; afterwards the board, the count and its label
    // agree, and the series calls each number once.
    void nothingCallsWhileATestRuns_data()
    {
        // An abort is only tried in Manual mode; the Auto row runs to its end.
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("aborted");
        QTest::newRow("manual, to its end") << true << false;
        QTest::newRow("manual, aborted") << true << true;
        QTest::newRow("auto, to its end") << false << false;
    }
    void nothingCallsWhileATestRuns()
    {
        QFETCH(bool, manual);
        QFETCH(bool, aborted);
        Window1* w = launch();
        if (manual)
            w->MyManual()->setValue(true);
        // Shown and exposed so the simulated clicks and Return key go through the widgets' own
        // event handling, not only through the handlers called directly.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Tries every route to a call, to Call Back or to a mode change: clicks on the three
        // buttons and on the other mode's radio, Return for the default button, the lock-out timer
        // handlers and the direct action handlers.
        const auto tryEverything = [&] {
            for (QPushButton* b :
                 {(QPushButton*)w->GetNewNumber(), (QPushButton*)w->CallBack(), (QPushButton*)w->PauseContinue()})
                QTest::mouseClick(b, Qt::LeftButton);
            QTest::mouseClick(manual ? w->MyAuto() : w->MyManual(), Qt::LeftButton);
            QTest::keyClick(w, Qt::Key_Return);
            w->Timer3_Action();
            w->Timer10_Action();
            w->GetNewNumber_Action();
            w->PauseContinue_Action();
            w->CallBack_Action();
            w->Timer1_Action();
        };

        w->Test_Action();
        const RunState& rs = runState();
        // The loop stops early once TestRunning clears; in the aborted row that happens after the
        // hot key at tick 30.
        for (int tick = 0; tick < 75 && rs.TestRunning; ++tick) {
            tryEverything();
            QVERIFY(!w->GetNewNumber()->isEnabled());
            QVERIFY(!w->CallBack()->isEnabled());
            QVERIFY(!w->PauseContinue()->isEnabled());
            QVERIFY(!w->GroupBox1()->isEnabled());
            QCOMPARE(w->MyManual()->Value(), manual);
            QCOMPARE(w->Timer1()->Mode(), Timer::Off);
            QCOMPARE(w->Timer3()->Mode(), Timer::Off);
            QCOMPARE(w->DelayTimer()->Mode(), Timer::Off);
            QCOMPARE(persisted().NumbersCalled, 0);
            QVERIFY(speaker->texts.isEmpty());
            // Before the tick's Timer5 call exactly `tick` cells are lit, so none of the blocked
            // inputs lit a cell.
            QCOMPARE(litNumbers(w).size(), tick);
            if (aborted && tick == 30) {
                // Raises the hot-key event as the platform layer would. The run must then end, and
                // forgetSpeech drops its speech so the later checks count only the series.
                platform::HotKeyListener::raiseHotKeyPressed(platform::fourCharCode("MBSG"), 0);
                forgetSpeech();
            } else
                w->Timer5_Action();
        }
        QVERIFY(!rs.TestRunning);
        QVERIFY(freshBoard(w));
        QCOMPARE(persisted().NumbersCalled, 0);
        QCOMPARE(w->ThisCall3()->Text(), QStringLiteral("0"));
        // The mode click inside tryEverything must not have changed the saved mode.
        QCOMPARE(persisted().Mode, manual ? QStringLiteral("Manual") : QStringLiteral("Auto"));

        // The first game of the series: 37 numbers, each once, each counted.
        QSet<QString> spoken;
        // Plays game one to its end. Manual presses Get Number and then fires the lock-out Timer3.
        // Auto presses Start once and then fires Timer1 ticks.
        while (!rs.GameOver) {
            if (manual) {
                w->GetNewNumber_Action();
                w->Timer3_Action();
            } else if (w->PauseContinue()->Caption() == QLatin1String("Start")) {
                w->PauseContinue_Action();
            } else {
                w->Timer1_Action();
            }
            // A guard: more than 40 distinct texts means the game did not end at 37 calls, and
            // without this check the loop would never stop.
            QVERIFY(spoken.size() < 40);
            spoken = QSet<QString>(speaker->texts.begin(), speaker->texts.end());
        }
        w->Timer1()->setMode(Timer::Off);
        QCOMPARE(persisted().NumbersCalled, 37);
        QCOMPARE(litNumbers(w).size(), 37);
        // 38 texts: the 37 numbers plus one closing announcement, and the first 37 must all
        // differ.
        QCOMPARE(speaker->texts.size(), 38);
        QCOMPARE(QSet<QString>(speaker->texts.begin(), speaker->texts.begin() + 37).size(), 37);
        QCOMPARE(w->ThisCall3()->Text(), QStringLiteral("37"));
    }

    // Closing in the middle of a run must save a fresh board, not the ten lit cells.
    void closingDuringATestSavesTheFreshBoard()
    {
        Window1* w = launch();
        w->Test_Action();
        for (int i = 0; i < 10; ++i)
            w->Timer5_Action();
        QCOMPARE(litNumbers(w).size(), 10);

        w->close();
        // Runs the deferred deletes so the window is really gone before existing() is checked.
        flushDeletes();
        QVERIFY(!Window1::existing());
        QVERIFY(!runState().TestRunning);
        // Shabble holds the encoded board; decoded, every cell must be the bullet and the pool a
        // full permutation.
        const boardstate::BoardState saved = boardstate::restoreBoardState(persisted().Shabble).board;
        for (const QString& cell : saved.cells)
            QCOMPARE(cell, bullet);
        QVERIFY(isPermutation(saved.pool));
        QCOMPARE(persisted().NumbersCalled, 0);
    }
};

QTEST_MAIN(TestBoardTest)
#include "tst_boardtest.moc"
