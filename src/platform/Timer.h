// A timer with the modes the windows use: 0 off, 1 fires once after Period ms, 2 fires every Period ms.
#pragma once

#include <QObject>
#include <QTimer>

class Timer : public QObject {
    Q_OBJECT
public:
    Timer(QObject* parent, int period, int mode);

    int Mode() const { return mode_; }
    // Setting a running mode (1 or 2) starts the count afresh; 0 stops the timer.
    void setMode(int mode);
    int Period() const { return period_; }
    // A new period takes effect at once: a running timer starts its count again.
    void setPeriod(int period);

signals:
    void Action();

private:
    void fire();
    QTimer timer_;
    int period_;
    int mode_ = 0;
};
