// The list box filled row by row with the event loop running after each row, as the log viewer is.
#include "platform/Controls.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QtTest>

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class TestListbox : public QObject {
    Q_OBJECT
private slots:
    // Every row is there at once, the list repaints at most once a frame while rows come in, and
    // the last rows are painted within a frame of the fill's end.
    void fillRepaintsOncePerFrame()
    {
        QWidget window;
        window.resize(320, 220);
        Listbox list(&window, QStringLiteral("LB1"), 5);
        list.setGeometry(10, 10, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PaintCounter counter;
        list.viewport()->installEventFilter(&counter);

        constexpr int Rows = 400;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < Rows; ++i) {
            list.AddRow({QString::number(i)});
            list.setCell(list.ListCount() - 1, 4, QStringLiteral("$%1").arg(i));
            QCOMPARE(list.Cell(i, 4), QStringLiteral("$%1").arg(i));
            QCoreApplication::processEvents();
        }
        const qint64 frames = clock.elapsed() / 16;
        QCOMPARE(list.ListCount(), Rows);
        QVERIFY2(counter.paints <= frames + 2,
                 qPrintable(QStringLiteral("%1 paints in %2 frames").arg(counter.paints).arg(frames)));

        const int duringFill = counter.paints;
        QTRY_VERIFY_WITH_TIMEOUT(counter.paints > duringFill, 500);
        QVERIFY(list.updatesEnabled());
        list.AddRow({QStringLiteral("later")}); // a row on its own shows within a frame too
        const int beforeLater = counter.paints;
        QTRY_VERIFY_WITH_TIMEOUT(counter.paints > beforeLater, 500);
    }

    // Updates paused by the list's owner stay paused: new rows do not turn them back on.
    void ownersPauseIsKept()
    {
        QWidget window;
        Listbox list(&window, QStringLiteral("LB1"), 5);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Once every timer of the list has run out, a pause the list took on itself would have ended
        // and turned updates back on.
        const auto timersRunOut
            = [&list] { return QAbstractEventDispatcher::instance()->registeredTimers(&list).isEmpty(); };
        list.setUpdatesEnabled(false);
        list.AddRow({QStringLiteral("1")});
        QTRY_VERIFY_WITH_TIMEOUT(timersRunOut(), 3000);
        QVERIFY(!list.updatesEnabled());
        list.setUpdatesEnabled(true);
        window.setUpdatesEnabled(false); // paused from above
        list.AddRow({QStringLiteral("2")});
        QTRY_VERIFY_WITH_TIMEOUT(timersRunOut(), 3000);
        QVERIFY(!list.updatesEnabled());
        window.setUpdatesEnabled(true);
        QVERIFY(list.updatesEnabled());
    }
};

QTEST_MAIN(TestListbox)
#include "tst_listbox.moc"
