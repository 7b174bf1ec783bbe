// Call Back: the called (or, with Shift, the uncalled) numbers read out one by one, at a pace the
// host can change meanwhile.
#include "board/RunState.h"
#include "board/Window1.h"
#include "platform/Services.h"
#include "platform/Speaker.h"
#include "settings/PersistedState.h"

#include <algorithm>
#include <cmath>

namespace {

bool isMode(const QString& mode, const char* name)
{
    return mode.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

void Window1::CallBack_Action()
{
    RunState& rs = runState();
    if (rs.TestRunning)
        return;
    CallBack()->setEnabled(false);
    PauseContinue()->setEnabled(false);
    GetNewNumber()->setEnabled(false);
    Slider1()->setVisible(false);
    Slider2()->setVisible(true);
    Slider2()->setEnabled(true);
    Slider2()->setValue(persisted().CalledRate);
    Slider2()->update();
    Speed()->setText(secondsText(DelayTimer()->Period()));
    // On the pace slider, further right means more seconds per number.
    StaticText8()->setText(QStringLiteral("Fast"));
    StaticText9()->setText(QStringLiteral("Slow"));
    StaticText8()->update();
    StaticText9()->update();

    const bool uncalled = platform::shiftHeld();
    const QString mode = uncalled ? QStringLiteral("Uncalled") : QStringLiteral("Called");
    rs.CallBackMode = mode;
    for (QString& text : rs.CallBackList) {
        text.clear();
        platform::yieldOnce();
    }
    // The board's colours decide which numbers have been called, not its texts.
    std::size_t n = 0;
    for (int j = 0; j < 75; ++j) {
        const bool isUncalled = Digit(j)->TextColor() == UncalledColor;
        if (isUncalled == uncalled)
            rs.CallBackList[n++] = QString::number(j + 1);
        platform::yieldOnce();
    }
    // The hot key stopped this reading while the list was being built.
    if (rs.CallBackMode != mode)
        return;
    if (uncalled)
        Slider1()->setEnabled(false);
    platform::speak(uncalled ? QStringLiteral("Uncalled Numbers:") : QStringLiteral("Called Numbers:"), false);
    rs.CallBackIndex = 0;
    DelayTimer()->setMode(Timer::Repeat);
}

void Window1::DelayTimer_Action()
{
    RunState& rs = runState();
    PersistedState& s = persisted();
    if (rs.CallBackIndex >= 0 && rs.CallBackIndex < 75) {
        const QString text = rs.CallBackList[static_cast<std::size_t>(rs.CallBackIndex)];
        // The pace slider's range: an edited settings file cannot make the period overflow.
        DelayTimer()->setPeriod(std::clamp(s.CalledRate, 2, 15) * 1000);
        platform::speak(text, false);
        rs.CallBackIndex += 1;
        if (rs.CallBackIndex < 75 && !rs.CallBackList[static_cast<std::size_t>(rs.CallBackIndex)].isEmpty())
            return;
    }

    DelayTimer()->setMode(Timer::Off);
    if (isMode(s.Mode, "Manual")) {
        // The design place, as far right as the window is now scaled.
        GetNewNumber()->move(int(std::lround(615 * RubberViews1()->scaleX())), GetNewNumber()->y());
        showManualControls();
        GetNewNumber()->setEnabled(!rs.GameOver);
        // The pace slider stays in sight, with its labels, but can no longer be moved.
        Slider2()->setEnabled(false);
    }
    if (isMode(s.Mode, "Auto")) {
        showCallingSlider();
        showCallingSpeed();
        if (!rs.GameOver) {
            PauseContinue()->setEnabled(true);
            GetNewNumber()->setEnabled(true);
        }
    }
    CallBack()->setEnabled(true);
    rs.CallBackMode = QStringLiteral("None");
}

void Window1::Slider2_ValueChanged()
{
    DelayTimer()->setPeriod(Slider2()->Value() * 1000);
    persisted().CalledRate = Slider2()->Value();
    // Only the shown pace slider speaks for Speed: the open handler also sets the hidden one, and
    // Speed then shows the calling speed.
    if (!Slider2()->isHidden())
        Speed()->setText(secondsText(DelayTimer()->Period()));
}
