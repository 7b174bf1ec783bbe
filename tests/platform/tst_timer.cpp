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
        const int period = 1000;
        const int ticks = mode == Timer::Once ? 1 : 3;
        Timer timer(nullptr, period, Timer::Off);
        QElapsedTimer clock;
        QList<qint64> firedAt;
        connect(&timer, &Timer::Action, [&] { firedAt << clock.elapsed(); });

        for (QElapsedTimer now;;) {
            now.start();
            if (now.msecsSinceReference() % 1000 == 960)
                break;
        }
        clock.start();
        timer.setMode(mode);
        QTRY_COMPARE_WITH_TIMEOUT(firedAt.size(), ticks, ticks * period + 500);
        timer.setMode(Timer::Off);
        for (int i = 0; i < ticks; ++i) {
            const qint64 gap = firedAt[i] - (i ? firedAt[i - 1] : 0);
            QVERIFY2(qAbs(gap - period) <= 20, qPrintable(QString("tick %1 after %2 ms").arg(i + 1).arg(gap)));
        }
        QCOMPARE(timer.Mode(), Timer::Off);
    }
};

QTEST_MAIN(TestTimer)
#include "tst_timer.moc"
