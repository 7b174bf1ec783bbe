// The board test: all 75 numbers lit silently, one a second, then a fresh board.
#include "board/RunState.h"
#include "board/Window1.h"
#include "platform/Services.h"
#include "platform/Shuffle.h"

void Window1::Test_Action()
{
    if (PauseContinue()->Caption() != QLatin1String("Start"))
        return;
    RunState& rs = runState();
    PauseContinue()->setEnabled(false);
    // Nothing calls, reads back or changes the mode until the test has ended.
    GetNewNumber()->setEnabled(false);
    CallBack()->setEnabled(false);
    Test()->setDefault(true);
    GroupBox1()->setEnabled(false);
    Slider1()->setEnabled(false);
    rs.TestRunning = true;
    Test()->setEnabled(false);
    Speed()->setText(QString());
    rs.CallCount = 0;

    for (int i = 0; i < 75; ++i) {
        rs.NumberPool[static_cast<std::size_t>(i)] = i;
        platform::yieldOnce();
        // Stopped by the hot key or the close meanwhile: the board is already fresh again.
        if (!rs.TestRunning)
            return;
    }
    platform::shuffle(rs.NumberPool);
    rs.NumbersLeft = 76;
    Timer5()->setMode(Timer::Repeat);
}

void Window1::Timer5_Action()
{
    RunState& rs = runState();
    rs.NumbersLeft -= 1;
    rs.CallCount += 1;
    GetTest();
}

void Window1::GetTest()
{
    RunState& rs = runState();
    PauseContinue()->setEnabled(false);
    GetNewNumber()->setEnabled(false);
    if (!rs.TestAbort && rs.NumbersLeft >= 1 && rs.NumbersLeft <= 75) {
        const int k = rs.NumberPool[static_cast<std::size_t>(rs.NumbersLeft - 1)];
        class Digit* cell = Digit(k);
        cell->setText(QString::number(k + 1));
        cell->setTextColor(rs.CalledColor);
        cell->setBold(true);
        cell->update();
        update();
        if (rs.CallCount != 75)
            return;
    }
    rs.TestAbort = false;
    Timer5()->setMode(Timer::Off);
    rs.NumbersLeft = 75;
    rs.CallCount = 0;
    rs.TestRunning = false;
    Test()->setDefault(false);
    GroupBox1()->setEnabled(true);
    PauseContinue()->setEnabled(true);
    GetNewNumber()->setEnabled(true);
    Initialize();
    update();
}

void Window1::stopTest()
{
    if (!runState().TestRunning)
        return;
    runState().TestAbort = true;
    GetTest();
}
