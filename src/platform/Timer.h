// A timer with the modes the windows use: off, once (fires once after Period ms, then is off) and
// repeat (fires every Period ms).
#pragma once

#include <QObject>
#include <QTimer>

class Timer : public QObject {
    Q_OBJECT
public:
    enum RunMode { Off = 0, Once = 1, Repeat = 2 };
    Q_ENUM(RunMode)

    Timer(QObject* parent, int period, RunMode mode);

    RunMode Mode() const { return mode_; }
    // Setting a running mode (Once or Repeat) starts the count afresh; Off stops the timer.
    void setMode(RunMode mode);
    int Period() const { return period_; }
    // A new period takes effect at once: a running timer starts its count again.
    void setPeriod(int period);

signals:
    void Action();

private:
    void fire();
    QTimer timer_;
    int period_;
    RunMode mode_ = Off;
};
