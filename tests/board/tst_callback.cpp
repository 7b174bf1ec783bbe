/*
 * Tests the Call Back reading. CallBack_Action sorts the cells into called and uncalled by their
 * text colour, lists the called numbers or, with Shift held, the uncalled ones, and speaks a
 * heading. It then starts DelayTimer, whose pace comes from Slider2 and is saved as CalledRate.
 * The list sits in RunState.CallBackList, and each DelayTimer_Action tick speaks an entry. When
 * the reading ends, CallBackMode returns to "None" and the controls of the current calling mode
 * come back. The tests drive DelayTimer by hand and read the fake speaker's texts and interrupt
 * flags.
 */
#include "board/RunState.h"
#include "board/Window1.h"
#include "settings/PersistedState.h"
#include "support/BoardTestCase.h"

#include <QtTest>

namespace {

// The default text colour of an unlit cell.
const QColor gray(100, 100, 100);
// The colour that light uses, and so the colour that marks a cell as called.
const QColor blue(0, 0, 255);

// Marks a number the way a call does: its own number as text, in blue.
void light(Window1* w, int number)
{
    w->Digit(number - 1)->setText(QString::number(number));
    w->Digit(number - 1)->setTextColor(blue);
}

QStringList numbers(const QList<int>& list)
{
    QStringList texts;
    for (int n : list)
        texts.append(QString::number(n));
    return texts;
}

// The filled part of the list.
QStringList listed()
{
    // Stops at the first empty entry, so unused slots after the list are not compared.
    QStringList texts;
    for (const QString& text : runState().CallBackList) {
        if (text.isEmpty())
            break;
        texts.append(text);
    }
    return texts;
}

} // namespace

class TestCallBack : public BoardTestCase {
    Q_OBJECT

    // Reads the list to its end as DelayTimer would; the texts spoken, at most 80 ticks.
    QStringList readToTheEnd(Window1* w)
    {
        // Speech from the opening is dropped first, so only the entries read by the ticks are
        // returned.
        forgetSpeech();
        // The cap of 80 is above the longest list of 75 entries, so a timer that never stops ends
        // the loop instead of hanging it.
        for (int tick = 0; tick < 80 && w->DelayTimer()->Mode() != Timer::Off; ++tick)
            w->DelayTimer_Action();
        return speaker->texts;
    }

private slots:
    // Which cells count as called is decided by their colour: cell 10 shows its number in gray
    // and counts as uncalled; cell 20 shows the bullet in blue and counts as called.
    void listBuiltFromTheColours_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("expected");
        // Number 20 is called by colour alone, while 10 is left out although it shows its number.
        // The expected lists are ascending, as in 3, 17, 20, 40, 75.
        const QList<int> called{3, 17, 20, 40, 75};
        QList<int> uncalled;
        for (int n = 1; n <= 75; ++n)
            if (!called.contains(n))
                uncalled.append(n);
        QTest::newRow("called") << false << "Called Numbers:" << numbers(called);
        QTest::newRow("uncalled, shift held") << true << "Uncalled Numbers:" << numbers(uncalled);
    }
    void listBuiltFromTheColours()
    {
        QFETCH(bool, shift);
        QFETCH(QString, heading);
        QFETCH(QStringList, expected);
        Window1* w = launch();
        // Lit out of order, to show that the list follows cell order and not the order of
        // lighting.
        for (int n : {75, 3, 40, 17})
            light(w, n);
        w->Digit(9)->setText("10");
        w->Digit(19)->setTextColor(blue);
        // CalledRate 7 must become a 7000 ms DelayTimer period, a pace slider value of 7 and the
        // label "7 Sec".
        persisted().CalledRate = 7;
        services->shift = shift;
        forgetSpeech();

        w->CallBack_Action();
        const RunState& rs = runState();
        QCOMPARE(rs.CallBackMode, shift ? QStringLiteral("Uncalled") : QStringLiteral("Called"));
        QCOMPARE(listed(), expected);
        QCOMPARE(speaker->texts, QStringList{heading});
        // The heading is spoken without interrupting current speech.
        QCOMPARE(speaker->interrupts, QList<bool>{false});
        QCOMPARE(rs.CallBackIndex, 0);
        QCOMPARE(w->DelayTimer()->Mode(), Timer::Repeat);
        QCOMPARE(w->DelayTimer()->Period(), 7000);
        // The pace slider in place of the speed slider.
        QVERIFY(!w->CallBack()->isEnabled());
        QVERIFY(!w->PauseContinue()->isEnabled());
        QVERIFY(!w->GetNewNumber()->isEnabled());
        QVERIFY(w->Slider1()->isHidden());
        QVERIFY(!w->Slider2()->isHidden());
        QVERIFY(w->Slider2()->isEnabled());
        QCOMPARE(w->Slider2()->Value(), 7);
        QCOMPARE(w->Speed()->Text(), QStringLiteral("7 Sec"));
        QCOMPARE(w->StaticText8()->Text(), QStringLiteral("Fast"));
        QCOMPARE(w->StaticText9()->Text(), QStringLiteral("Slow"));

        // Every entry is read in order, and after the last one the reading closes itself and Call
        // Back is enabled again.
        QCOMPARE(readToTheEnd(w), expected);
        QVERIFY(std::all_of(speaker->interrupts.begin(), speaker->interrupts.end(), [](bool i) { return !i; }));
        QCOMPARE(rs.CallBackMode, QStringLiteral("None"));
        QVERIFY(w->CallBack()->isEnabled());
    }

    void allNumbersCalled_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QStringList>("spoken");
        QStringList all;
        for (int n = 1; n <= 75; ++n)
            all.append(QString::number(n));
        QTest::newRow("called: all 75, ending after 75") << false << all;
        // With all 75 cells lit the uncalled list is empty, and the reading then speaks one empty
        // text and stops.
        QTest::newRow("uncalled: an empty list speaks nothing once") << true << QStringList{QString()};
    }
    void allNumbersCalled()
    {
        QFETCH(bool, shift);
        QFETCH(QStringList, spoken);
        Window1* w = launch();
        for (int n = 1; n <= 75; ++n)
            light(w, n);
        services->shift = shift;
        w->CallBack_Action();
        QCOMPARE(readToTheEnd(w), spoken);
        QCOMPARE(w->DelayTimer()->Mode(), Timer::Off);
        QCOMPARE(runState().CallBackMode, QStringLiteral("None"));
    }

    void paceSliderMovedDuringTheReading()
    {
        Window1* w = launch();
        for (int n : {5, 6, 7})
            light(w, n);
        // CalledRate 10 gives a period of 10000 ms, which the first tick must leave unchanged.
        persisted().CalledRate = 10;
        w->CallBack_Action();
        QCOMPARE(w->DelayTimer()->Period(), 10000);
        w->DelayTimer_Action();
        QCOMPARE(w->DelayTimer()->Period(), 10000);

        w->Slider2()->setValue(3); // as the host drags it
        // Moving the slider during the reading retimes DelayTimer at once (3 gives 3000 ms),
        // updates the Speed label and saves CalledRate.
        QCOMPARE(w->DelayTimer()->Period(), 3000);
        QCOMPARE(w->Speed()->Text(), QStringLiteral("3 Sec"));
        QCOMPARE(persisted().CalledRate, 3);
        // A later tick must keep the new pace and keep the timer repeating.
        w->DelayTimer_Action();
        QCOMPARE(w->DelayTimer()->Period(), 3000);
        QCOMPARE(w->DelayTimer()->Mode(), Timer::Repeat);
    }

    // The open handler gives the hidden pace slider its value; Speed keeps the calling speed.
    void hiddenPaceSliderLeavesTheSpeedAlone()
    {
        Window1* w = launch();
        const QString speed = w->Speed()->Text();
        // Picks 12 or 13, whichever differs from the current value, so the change handler really
        // runs.
        w->Slider2()->setValue(w->Slider2()->Value() == 12 ? 13 : 12);
        QCOMPARE(w->Speed()->Text(), speed);
        QCOMPARE(persisted().CalledRate, w->Slider2()->Value());
        QCOMPARE(w->DelayTimer()->Period(), w->Slider2()->Value() * 1000);
    }

    // The end of the reading restores the controls of the calling mode, in each state in which
    // Call Back opens.
    void endRestoresTheModesControls_data() { addCallBackOpenRows(); }
    void endRestoresTheModesControls()
    {
        // Each row gives the window, whether Manual is chosen, whether the game is over and how
        // many entries the reading must speak.
        const auto [w, manual, gameOver, calls] = launchWithCallBackOpen();
        QCOMPARE(runState().GameOver, gameOver);
        QVERIFY(w->CallBack()->isEnabled());

        w->CallBack_Action();
        QCOMPARE(readToTheEnd(w).size(), calls);

        QCOMPARE(w->DelayTimer()->Mode(), Timer::Off);
        QVERIFY(w->CallBack()->isEnabled());
        QCOMPARE(runState().CallBackMode, QStringLiteral("None"));
        if (manual) {
            QVERIFY(w->PauseContinue()->isHidden());
            QVERIFY(!w->GetNewNumber()->isHidden());
            // In the unscaled window Get Number must sit at x 615.
            QCOMPARE(w->GetNewNumber()->x(), 615);
            QVERIFY(w->GetNewNumber()->Default());
            QCOMPARE(w->GetNewNumber()->isEnabled(), !gameOver);
            QVERIFY(w->Slider1()->isHidden());
            QVERIFY(!w->Slider2()->isHidden());
            QVERIFY(!w->Slider2()->isEnabled());
            QVERIFY(!w->Speed()->isEnabled());
            QCOMPARE(w->Speed()->Text(), QString());
            QCOMPARE(w->StaticText8()->Text(), QStringLiteral("Fast"));
        } else {
            QVERIFY(!w->Slider1()->isHidden());
            QVERIFY(w->Slider1()->isEnabled());
            QVERIFY(w->Slider2()->isHidden());
            // In Auto the end sets Timer1 back to 10000 ms and leaves it stopped. The caption is
            // Pause when the game is over and Continue otherwise, and the button is enabled only
            // while the game goes on.
            QCOMPARE(w->Timer1()->Period(), 10000);
            QCOMPARE(w->Timer1()->Mode(), Timer::Off);
            QCOMPARE(runState().SecondsPerCall, 10);
            QCOMPARE(w->Speed()->Text(), QStringLiteral("10 Sec"));
            QCOMPARE(w->StaticText8()->Text(), QStringLiteral("Slow"));
            QCOMPARE(w->StaticText9()->Text(), QStringLiteral("Fast"));
            QCOMPARE(w->PauseContinue()->Caption(), gameOver ? QStringLiteral("Pause") : QStringLiteral("Continue"));
            QCOMPARE(w->PauseContinue()->isEnabled(), !gameOver);
        }
    }

    // In a window grown to the screen, "Get Number" goes back to its design place as scaled.
    void manualEndKeepsGetNumberInPlaceWhenScaled()
    {
        Window1* w = launch();
        w->MyManual()->setValue(true);
        w->GetNewNumber_Action();
        w->Timer3_Action();
        w->show();
        w->resize(1520, 1200);
        QCoreApplication::processEvents();
        const int scaledLeft = w->GetNewNumber()->x();
        // At 1520 by 1200 the button's scaled left edge is 1230.
        QCOMPARE(scaledLeft, 1230);
        w->CallBack_Action();
        readToTheEnd(w);
        // The end of the reading must keep the scaled place and not move the button back to the
        // unscaled 615.
        QCOMPARE(w->GetNewNumber()->x(), scaledLeft);
    }
};

QTEST_MAIN(TestCallBack)
#include "tst_callback.moc"
