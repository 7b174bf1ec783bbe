#include "platform/Timer.h"

Timer::Timer(QObject* parent, int period, int mode)
    : QObject(parent)
    , period_(period)
{
    connect(&timer_, &QTimer::timeout, this, &Timer::fire);
    setMode(mode);
}

void Timer::setMode(int mode)
{
    mode_ = (mode == 1 || mode == 2) ? mode : 0;
    if (mode_ == 0) {
        timer_.stop();
        return;
    }
    timer_.setSingleShot(mode_ == 1);
    timer_.start(period_);
}

void Timer::setPeriod(int period)
{
    period_ = period;
    if (mode_ != 0)
        timer_.start(period_);
}

void Timer::fire()
{
    if (mode_ == 1)
        mode_ = 0;
    emit Action();
}
