#include "platform/Timer.h"

#include <QElapsedTimer>
#include <QtTest>

class TestTimer : public QObject {
    Q_OBJECT
private slots:
    // The calling pace: each tick within 20 ms of its period. The toolkit's default timers snap
    // to whole seconds of the system clock by up to 5 % of the period, so the timer is started
    // 40 ms before a whole second, where such snapping would show.
    void ticksKeepTheirPeriod_data()
    {
        QTest::addColumn<Timer::RunMode>("mode");
        QTest::newRow("once") << Timer::Once;
        QTest::newRow("repeating") << Timer::Repeat;
    }
    void ticksKeepTheirPeriod()
    {
        QFETCH(Timer::RunMode, mode);
        // Snapping is the same at every try; a busy machine's late wake-up is not: three tries.
        QString late;
        for (int attempt = 0; attempt < 3; ++attempt) {
            late = lateTick(mode);
            if (late.isEmpty())
                return;
        }
        QFAIL(qPrintable(late));
    }

private:
    // Runs the timer from 40 ms before a whole second; the first tick off its period by more than
    // 20 ms, or empty when there is none.
    static QString lateTick(Timer::RunMode mode)
    {
        const int period = 1000;
        const int ticks = mode == Timer::Once ? 1 : 3;
        Timer timer(nullptr, period, Timer::Off);
        QElapsedTimer clock;
        QList<qint64> firedAt;
        QObject::connect(&timer, &Timer::Action, [&] { firedAt << clock.elapsed(); });

        for (QElapsedTimer now;;) {
            now.start();
            if (now.msecsSinceReference() % 1000 == 960)
                break;
        }
        clock.start();
        timer.setMode(mode);
        if (!QTest::qWaitFor([&] { return firedAt.size() >= ticks; }, ticks * period + 500))
            return QStringLiteral("%1 of %2 ticks came").arg(firedAt.size()).arg(ticks);
        timer.setMode(Timer::Off);
        if (timer.Mode() != Timer::Off)
            return QStringLiteral("the timer did not stop");
        for (int i = 0; i < ticks; ++i) {
            const qint64 gap = firedAt[i] - (i ? firedAt[i - 1] : 0);
            if (qAbs(gap - period) > 20)
                return QStringLiteral("tick %1 after %2 ms").arg(i + 1).arg(gap);
        }
        return {};
    }
};

QTEST_MAIN(TestTimer)
#include "tst_timer.moc"
