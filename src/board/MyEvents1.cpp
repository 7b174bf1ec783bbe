#include "board/MyEvents1.h"

#include "board/RunState.h"
#include "board/Window1.h"
#include "platform/Speaker.h"
#include "settings/PersistedState.h"

void MyEvents1::Event_HotKeyPressed(std::int32_t, std::int32_t)
{
    Window1* w = Window1::existing();
    RunState& rs = runState();
    PersistedState& s = persisted();
    const bool callBackRunning
        = rs.CallBackMode == QLatin1String("Called") || rs.CallBackMode == QLatin1String("Uncalled");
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
        w->showCallingSlider();
        platform::speak(QStringLiteral("Callback of numbers was stopped!"), true);
        w->CallBack()->setEnabled(true);
        rs.CallBackMode = QStringLiteral("None");
        if (s.Mode.compare(QLatin1String("Auto"), Qt::CaseInsensitive) == 0) {
            s.NormalRate = w->Slider1()->Value();
            w->showCallingSpeed();
        }
        if (s.Mode.compare(QLatin1String("Manual"), Qt::CaseInsensitive) == 0)
            w->showManualControls();
        w->PauseContinue()->setEnabled(true);
        w->GetNewNumber()->setEnabled(true);
    }
    if (rs.GameOver) {
        w->PauseContinue()->setEnabled(false);
        w->GetNewNumber()->setEnabled(false);
    }
}
