/*
 * Tests the global abort hot key, which is raised directly through the listener rather than
 * pressed. When the key cannot be registered, the host gets one message and the window still opens
 * with its listener. Pressed during a Test, the key stops it at once, blanks the board and leaves
 * Start ready. Pressed during a Call Back, even one still being set up, it stops the reading and
 * puts the speed controls back for manual or automatic mode. With nothing running, the key must
 * change neither the speech, the buttons nor the draw order.
 */
#include "board/MyEvents1.h"
#include "board/RunState.h"
#include "board/Window1.h"
#include "platform/GlobalHotKey.h"
#include "settings/PersistedState.h"
#include "support/BoardTestCase.h"

#include <QtTest>

namespace {

// An uncalled cell shows this bullet; any other text means the number is lit.
const QString bullet = QString(QChar(0x2022));

// Counts the cells whose text is not the bullet, from 0 on an empty board to 75 when all are
// called.
int litCells(Window1* w)
{
    int lit = 0;
    for (int i = 0; i < 75; ++i)
        lit += w->Digit(i)->Text() != bullet;
    return lit;
}

// The key pressed, as the system delivers it to the listening window.
void pressAbortKey() { platform::HotKeyListener::raiseHotKeyPressed(platform::fourCharCode("MBSG"), 0); }

} // namespace

class TestHotKeyAbort : public BoardTestCase {
    Q_OBJECT
private slots:
    // Without an X11 connection the key cannot be registered: the host is told and the window
    // opens all the same, with the listener in place.
    void refusedRegistrationIsReportedAndOpeningGoesOn()
    {
        Window1* w = launch();
        QCOMPARE(services->messages, QStringList{"The Hotkey could not be registered!"});
        QVERIFY(w->p());
        QVERIFY(w->p()->LastError() != 0);
        QVERIFY(w->MyEvents1());
        QVERIFY(w->MyEvents1()->listening());
        QCOMPARE(w->PauseContinue()->Caption(), QStringLiteral("Start"));
        QCOMPARE(persisted().ThisGame, 1);
    }

    // The test ends at once: no later tick can reset a board on which calling has begun.
    void stopsATestAtOnce()
    {
        Window1* w = launch();
        w->Test_Action();
        // Ten ticks of the test timer light ten cells; the check below confirms the test is well
        // under way before the key is pressed.
        for (int i = 0; i < 10; ++i)
            w->Timer5_Action();
        QCOMPARE(litCells(w), 10);
        // Clears what was spoken so far, so that only the abort's own words are checked.
        forgetSpeech();

        pressAbortKey();
        const RunState& rs = runState();
        QCOMPARE(speaker->texts, QStringList{"Test was stopped!"});
        QCOMPARE(speaker->interrupts, QList<bool>{true});
        QCOMPARE(litCells(w), 0);
        QVERIFY(!rs.TestRunning);
        QVERIFY(!rs.TestAbort);
        QCOMPARE(w->Timer5()->Mode(), Timer::Off);
        QVERIFY(persisted().NewGame);
        QCOMPARE(rs.NumbersLeft, 75);
        QCOMPARE(rs.CallCount, 0);
        QVERIFY(w->Test()->isEnabled());
        QVERIFY(w->GroupBox1()->isEnabled());
        QCOMPARE(w->PauseContinue()->Caption(), QStringLiteral("Start"));
        QVERIFY(w->PauseContinue()->isEnabled());
        QVERIFY(w->PauseContinue()->Default());

        // Start right away: the first number stays called beyond the old test's next tick. A probe
        // of Timer5's period, started after Timer5 was, fires only once that tick has come due.
        w->PauseContinue_Action();
        QCOMPARE(litCells(w), 1);
        // The spy counts any Action that Timer5 emits after the abort. The probe timer has
        // Timer5's period and starts after it, so by the time the probe fires, any tick left over
        // would have come due and been counted.
        QSignalSpy oldTestTicks(w->Timer5(), &Timer::Action);
        bool tickDue = false;
        QTimer::singleShot(w->Timer5()->Period(), Qt::PreciseTimer, this, [&] { tickDue = true; });
        QTRY_VERIFY_WITH_TIMEOUT(tickDue, 10000);
        QCOMPARE(oldTestTicks.count(), 0);
        QCOMPARE(litCells(w), 1);
        QCOMPARE(persisted().NumbersCalled, 1);
        // Switching off Timer1 stops the game just started from going on after the test ends.
        w->Timer1()->setMode(Timer::Off);
    }

    // Pressed while the draw order of a test is still being filled in.
    void stopsATestBeforeItsFirstTick()
    {
        Window1* w = launch();
        bool pressed = false;
        // This zero-delay press can run only when Test_Action yields to the event loop. The
        // pressed flag records that the test was already running at that moment.
        QTimer::singleShot(0, w, [&] {
            pressed = runState().TestRunning;
            pressAbortKey();
        });
        w->Test_Action();
        QVERIFY(pressed);
        QVERIFY(!runState().TestRunning);
        QCOMPARE(w->Timer5()->Mode(), Timer::Off);
        QCOMPARE(runState().NumbersLeft, 75);
        QCOMPARE(litCells(w), 0);
    }

    void stopsACallBack_data() { addCallBackOpenRows(); }
    void stopsACallBack()
    {
        // The rows come from addCallBackOpenRows(). The fixture opens a board on which Call Back
        // can run, in manual or automatic mode and with or without the game over.
        const auto [w, manual, gameOver, calls] = launchWithCallBackOpen();
        QCOMPARE(runState().GameOver, gameOver);
        // Starting Call Back and giving it one delay tick puts the reading under way before the
        // key is pressed.
        w->CallBack_Action();
        w->DelayTimer_Action();
        forgetSpeech();

        pressAbortKey();
        const RunState& rs = runState();
        QCOMPARE(speaker->texts, QStringList{"Callback of numbers was stopped!"});
        QCOMPARE(speaker->interrupts, QList<bool>{true});
        QCOMPARE(w->DelayTimer()->Mode(), Timer::Off);
        QCOMPARE(rs.CallBackMode, QStringLiteral("None"));
        QVERIFY(w->CallBack()->isEnabled());
        QVERIFY(!w->Slider1()->isHidden());
        QVERIFY(w->Slider2()->isHidden());
        QCOMPARE(w->StaticText8()->Text(), QStringLiteral("Slow"));
        QCOMPARE(w->StaticText9()->Text(), QStringLiteral("Fast"));
        // In manual mode the Get New Number button takes the place of Pause/Continue, and the
        // speed controls stay disabled and blank.
        if (manual) {
            QVERIFY(w->PauseContinue()->isHidden());
            QVERIFY(!w->GetNewNumber()->isHidden());
            QVERIFY(w->GetNewNumber()->Default());
            QVERIFY(!w->Slider1()->isEnabled());
            QVERIFY(!w->Speed()->isEnabled());
            QCOMPARE(w->Speed()->Text(), QString());
        } else {
            QVERIFY(w->Slider1()->isEnabled());
            QCOMPARE(persisted().NormalRate, 50);
            QCOMPARE(w->Timer1()->Period(), 10000);
            QCOMPARE(w->Timer1()->Mode(), Timer::Off);
            QCOMPARE(rs.SecondsPerCall, 10);
            QCOMPARE(w->Speed()->Text(), QStringLiteral("10 Sec"));
            QCOMPARE(w->PauseContinue()->Caption(), gameOver ? QStringLiteral("Pause") : QStringLiteral("Continue"));
        }
        // Once the game is over, neither button may be used again after the abort.
        QCOMPARE(w->PauseContinue()->isEnabled(), !gameOver);
        QCOMPARE(w->GetNewNumber()->isEnabled(), !gameOver);
    }

    // Pressed while the list is still being built: the reading never starts.
    void stopsACallBackBeforeItsHeading()
    {
        Window1* w = launch();
        w->PauseContinue_Action();
        w->PauseContinue_Action();
        w->Timer10_Action();
        forgetSpeech();
        // The press is queued with zero delay, so it lands while CallBack_Action yields during
        // building, before any heading is spoken.
        QTimer::singleShot(0, w, [] { pressAbortKey(); });
        w->CallBack_Action();
        QCOMPARE(speaker->texts, QStringList{"Callback of numbers was stopped!"});
        QCOMPARE(w->DelayTimer()->Mode(), Timer::Off);
        QCOMPARE(runState().CallBackMode, QStringLiteral("None"));
    }

    void doesNothingWhenNothingRuns_data()
    {
        QTest::addColumn<bool>("afterACallBack");
        QTest::newRow("fresh board") << false;
        QTest::newRow("after a Call Back") << true;
    }
    // Records the caption, the enabled states and the draw order before pressing, so that the
    // comparisons after the press prove the key changed nothing.
    void doesNothingWhenNothingRuns()
    {
        QFETCH(bool, afterACallBack);
        Window1* w = launch();
        if (afterACallBack) {
            w->PauseContinue_Action();
            w->PauseContinue_Action();
            w->Timer10_Action();
            w->CallBack_Action();
            w->DelayTimer_Action();
            QCOMPARE(w->DelayTimer()->Mode(), Timer::Off);
        }
        forgetSpeech();
        const QString caption = w->PauseContinue()->Caption();
        const bool startEnabled = w->PauseContinue()->isEnabled();
        const bool testEnabled = w->Test()->isEnabled();
        const auto pool = runState().NumberPool;

        pressAbortKey();
        QVERIFY(speaker->texts.isEmpty());
        QCOMPARE(w->PauseContinue()->Caption(), caption);
        QCOMPARE(w->PauseContinue()->isEnabled(), startEnabled);
        QCOMPARE(w->Test()->isEnabled(), testEnabled);
        QVERIFY(runState().NumberPool == pool);
    }
};

QTEST_MAIN(TestHotKeyAbort)
#include "tst_hotkeyabort.moc"
