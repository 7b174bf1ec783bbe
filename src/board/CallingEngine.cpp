// Calling the numbers: Auto mode on Timer1 with Start/Pause/Continue, Manual mode with Get Number,
// the end of a game at its quota and the end of the series at the 75th number.
#include "board/Window1.h"

#include "board/RunState.h"
#include "platform/Numbers.h"
#include "platform/Services.h"
#include "platform/Speaker.h"
#include "settings/PersistedState.h"

#include <QDate>
#include <QLocale>

int periodFor(int sliderValue) { return 15000 - 100 * sliderValue; }

QString secondsText(int periodMs) { return QString::number(platform::toInteger(periodMs / 1000.0)) + " Sec"; }

void Window1::GetNumber()
{
    PersistedState& s = persisted();
    RunState& r = runState();

    // A board test draws from its own order; a number called meanwhile would be lost with it.
    if (r.TestRunning)
        return;
    Test()->setEnabled(false);
    if (r.NumbersLeft <= 0 || r.NumbersLeft > 75) {
        // Nothing left to draw (or a draw order that cannot be trusted): stop calling.
        Timer1()->setMode(Timer::Off);
        PauseContinue()->setEnabled(false);
        return;
    }
    const int k = r.NumberPool[static_cast<std::size_t>(r.NumbersLeft - 1)];
    if (k < 0 || k > 74)
        return;
    const QString n = QString::number(k + 1);

    class Digit* cell = Digit(k);
    cell->setTextColor(r.CalledColor);
    cell->setBold(true);
    cell->setText(n);
    cell->repaint();

    if (s.NumbersCalled == 74) {
        // The 75th and last number of the series: it stays on the billboard.
        platform::speak("And - the winning number is " + n, false);
        Banner()->setText(n);
        Rectangle1()->setVisible(true);
        Banner()->setVisible(true);
        Timer1()->setMode(Timer::Off);
        PauseContinue()->setEnabled(false);
        GetNewNumber()->setEnabled(false);
        r.GameOver = true;
        s.NumbersCalled = 75;
        ThisCall3()->setText(QString::number(s.NumbersCalled));
        emit NumberCounted();

        LB1()->AddRow({QString::number(s.GameSeries)});
        const int row = LB1()->ListCount() - 1;
        LB1()->setCell(row, 1, QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
        LB1()->setCell(row, 2, QString::number(s.GamesToPlay));
        LB1()->setCell(row, 3, n);
        LB1()->setCell(row, 4, ThisCall1()->Text());
        saveSeriesEnd();
        // As after any other game's end, Call Back opens 3 s later so the numbers can be read back.
        Timer10()->setMode(Timer::Once);
        return;
    }

    platform::speak(n, false);
    Banner()->setText(n);
    Rectangle1()->setVisible(true);
    Banner()->setVisible(true);
    Timer9()->setMode(Timer::Once);
    r.NumbersLeft -= 1;
    s.NumbersCalled += 1;
    // Each changed control repaints itself; repainting the whole window would cost a frame.
    ThisCall3()->setText(QString::number(s.NumbersCalled));
    emit NumberCounted();

    if (s.NumbersCalled == r.GameEndCount) {
        Timer1()->setMode(Timer::Off);
        Timer10()->setMode(Timer::Once);
        // The last number of the game is on screen while the room takes it in.
        repaint();
        platform::holdEventLoop(2);
        platform::speak("All numbers have been called for Game - " + QString::number(s.ThisGame), true);
        PauseContinue()->setEnabled(false);
        GetNewNumber()->setEnabled(false);
        r.GameOver = true;
    }
}

void Window1::Timer1_Action()
{
    RunState& r = runState();
    if (r.TestRunning)
        return; // a tick would count against the test's own steps
    if (r.CallCount < 75)
        r.CallCount += 1;
    GetNumber();
}

void Window1::GetNewNumber_Action()
{
    RunState& r = runState();
    if (r.TestRunning)
        return;
    GroupBox1()->setEnabled(false);
    GetNewNumber()->setEnabled(false);
    CallBack()->setEnabled(false);
    Timer3()->setMode(Timer::Once);
    if (r.CallCount < 75 && !r.GameOver) {
        GetNumber();
        r.CallCount += 1;
    }
    if (r.CallCount == 75) {
        GetNewNumber()->setEnabled(false);
        GetNewNumber()->setDefault(false);
    }
}

void Window1::Timer3_Action()
{
    const RunState& r = runState();
    // The end of a board test gives the buttons back.
    if (r.TestRunning)
        return;
    if (r.CallCount != 75 && !r.GameOver) {
        GetNewNumber()->setEnabled(true);
    } else if (r.CallCount != 75 && r.GameOver) {
        PauseContinue()->setEnabled(false);
        GetNewNumber()->setEnabled(false);
    }
    CallBack()->setEnabled(true);
}

void Window1::Timer9_Action()
{
    Banner()->setVisible(false);
    Rectangle1()->setVisible(false);
}

void Window1::Timer10_Action()
{
    if (runState().TestRunning)
        return;
    if (!runState().GameOver)
        PauseContinue()->setEnabled(true);
    CallBack()->setEnabled(true);
}

void Window1::PauseContinue_Action()
{
    PersistedState& s = persisted();
    RunState& r = runState();
    if (r.TestRunning)
        return;
    const QString caption = PauseContinue()->Caption();

    if (caption == "Start" && MyManual()->Value()) {
        PauseContinue()->setEnabled(false);
        if (s.Mode.compare("Manual", Qt::CaseInsensitive) == 0) {
            GetNewNumber()->setVisible(true);
            GetNewNumber()->setEnabled(true);
            GetNewNumber()->setDefault(true);
            Timer1()->setMode(Timer::Off);
            // "Get Number" lies beneath the disabled Start button: take Start away and let Return
            // press "Get Number".
            PauseContinue()->setVisible(false);
            PauseContinue()->setDefault(false);
            return;
        }
    } else if (caption == "Start") {
        PauseContinue()->setCaption("Pause");
        s.Mode = "Auto";
        PauseContinue()->setDefault(true);
        Timer1()->setMode(Timer::Repeat);
        GroupBox1()->setEnabled(false);
        Test()->setEnabled(false);
        CallBack()->setEnabled(false);
        PauseContinue()->setCaption("Pause");
        PauseContinue()->setVisible(true);
        PauseContinue()->setEnabled(true);
        PauseContinue()->update();
        Slider1()->setEnabled(true);
        r.CallCount += 1;
        GetNumber();
    } else if (caption == "Pause") {
        PauseContinue()->setEnabled(false);
        CallBack()->setEnabled(false);
        Timer10()->setMode(Timer::Once);
        platform::speak("Game Paused.", false);
        PauseContinue()->setCaption("Continue");
        Timer1()->setMode(Timer::Off);
    } else {
        CallBack()->setEnabled(false);
        PauseContinue()->setCaption("Pause");
        Slider1()->setValue(s.NormalRate);
        Timer1()->setPeriod(periodFor(Slider1()->Value()));
        update();
        if (s.Mode.compare("Auto", Qt::CaseInsensitive) == 0)
            Timer1()->setMode(Timer::Repeat);
        if (r.CallCount < 75) {
            r.CallCount += 1;
            GetNumber();
        }
    }
    PauseContinue()->setDefault(true);
}

void Window1::showManualControls()
{
    PauseContinue()->setVisible(false);
    GetNewNumber()->setVisible(true);
    GetNewNumber()->setDefault(true);
    Slider1()->setEnabled(false);
    Speed()->setEnabled(false);
    Speed()->setText(QString());
}

void Window1::showCallingSlider()
{
    Slider1()->setVisible(true);
    Slider2()->setVisible(false);
    Slider1()->setEnabled(true);
    StaticText8()->setText(QStringLiteral("Slow"));
    StaticText9()->setText(QStringLiteral("Fast"));
    StaticText8()->update();
    StaticText9()->update();
}

void Window1::showCallingSpeed()
{
    Timer1()->setPeriod(periodFor(Slider1()->Value()));
    runState().SecondsPerCall = platform::toInteger(Timer1()->Period() / 1000.0);
    Speed()->setText(secondsText(Timer1()->Period()));
}

void Window1::MyManual_Action()
{
    persisted().Mode = "Manual";
    showManualControls();
    update();
}

void Window1::MyAuto_Action()
{
    PersistedState& s = persisted();
    s.Mode = "Auto";
    GetNewNumber()->setDefault(false);
    GetNewNumber()->setVisible(false);
    PauseContinue()->setEnabled(true);
    PauseContinue()->setVisible(true);
    Slider1()->setEnabled(true);
    Slider1()->setVisible(true);
    Speed()->setEnabled(true);
    Slider1()->setValue(s.NormalRate);
    showCallingSpeed();
    Speed()->update();
    update();
}

void Window1::Slider1_ValueChanged()
{
    PersistedState& s = persisted();
    if (s.Mode.compare("Manual", Qt::CaseInsensitive) == 0)
        return;
    s.NormalRate = Slider1()->Value();
    Timer1()->setPeriod(periodFor(Slider1()->Value()));
    Speed()->setText(secondsText(Timer1()->Period()));
}
