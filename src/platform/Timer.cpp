#include "platform/Timer.h"

Timer::Timer(QObject* parent, int period, RunMode mode)
    : QObject(parent)
    , period_(period)
{
    // The toolkit's default lets a timer drift by up to 5 % of its period to save wake-ups: a
    // 10 s calling pace would wander by half a second.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::fire);
    setMode(mode);
}

void Timer::setMode(RunMode mode)
{
    mode_ = (mode == Once || mode == Repeat) ? mode : Off;
    if (mode_ == Off) {
        timer_.stop();
        return;
    }
    timer_.setSingleShot(mode_ == Once);
    timer_.start(period_);
}

void Timer::setPeriod(int period)
{
    period_ = period;
    if (mode_ != Off)
        timer_.start(period_);
}

void Timer::fire()
{
    if (mode_ == Once)
        mode_ = Off;
    emit Action();
}
