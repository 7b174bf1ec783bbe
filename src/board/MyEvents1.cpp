#include "board/MyEvents1.h"

#include "board/RunState.h"
#include "board/Window1.h"
#include "platform/Numbers.h"
#include "platform/Speaker.h"
#include "settings/PersistedState.h"

void MyEvents1::Event_HotKeyPressed(std::int32_t, std::int32_t)
{
    Window1* w = Window1::existing();
    RunState& rs = runState();
    PersistedState& s = persisted();
    const bool callBackRunning = rs.CallBackMode == QLatin1String("Called") || rs.CallBackMode == QLatin1String("Uncalled");
    if (!w || (!callBackRunning && !rs.TestRunning))
        return;

    if (rs.TestRunning) {
        rs.TestAbort = true;
        platform::speak(QStringLiteral("Test was stopped!"), true);
        s.NewGame = true;
        // The test ends now rather than at its next tick, so the fresh board is never offered
        // while the test is still running.
        w->stopTest();
    } else {
        w->DelayTimer()->setMode(Timer::Off);
        w->Slider1()->setVisible(true);
        w->Slider1()->setEnabled(true);
        w->Slider2()->setVisible(false);
        w->StaticText8()->setText(QStringLiteral("Slow"));
        w->StaticText9()->setText(QStringLiteral("Fast"));
        w->StaticText8()->update();
        w->StaticText9()->update();
        platform::speak(QStringLiteral("Callback of numbers was stopped!"), true);
        w->CallBack()->setEnabled(true);
        rs.CallBackMode = QStringLiteral("None");
        if (s.Mode.compare(QLatin1String("Auto"), Qt::CaseInsensitive) == 0) {
            s.NormalRate = w->Slider1()->Value();
            w->Timer1()->setPeriod(periodFor(w->Slider1()->Value()));
            rs.SecondsPerCall = platform::toInteger(w->Timer1()->Period() / 1000.0);
            w->Speed()->setText(secondsText(w->Timer1()->Period()));
        }
        if (s.Mode.compare(QLatin1String("Manual"), Qt::CaseInsensitive) == 0) {
            w->PauseContinue()->setVisible(false);
            w->GetNewNumber()->setVisible(true);
            w->GetNewNumber()->setDefault(true);
            w->Slider1()->setEnabled(false);
            w->Speed()->setEnabled(false);
            w->Speed()->setText(QString());
        }
        w->PauseContinue()->setEnabled(true);
        w->GetNewNumber()->setEnabled(true);
    }
    if (rs.GameOver) {
        w->PauseContinue()->setEnabled(false);
        w->GetNewNumber()->setEnabled(false);
    }
}
