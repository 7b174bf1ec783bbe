#include "board/ScheduleTable.h"
#include "board/Window1.h"

#include <QtTest>

namespace {
// A control's place in window (control-area) coordinates, whatever its parent.
QRect designRect(Window1& w, const QString& name)
{
    auto* control = w.content()->findChild<QWidget*>(name);
    if (!control)
        return {};
    return QRect(control->mapTo(w.content(), QPoint(0, 0)), control->size());
}
} // namespace

class TestWindow1Form : public QObject {
    Q_OBJECT
private slots:
    void controlsAtDesignPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        QTest::newRow("title") << "Label11" << QRect(42, 2, 675, 40) << "Called Numbers";
        QTest::newRow("get number") << "GetNewNumber" << QRect(615, 312, 120, 30) << "Get Number";
        QTest::newRow("start") << "PauseContinue" << QRect(615, 312, 120, 30) << "Start";
        QTest::newRow("test") << "Test" << QRect(22, 312, 120, 30) << "Test";
        QTest::newRow("call back") << "CallBack" << QRect(162, 312, 120, 30) << "Call Back";
        QTest::newRow("manual in group") << "MyManual" << QRect(514, 316, 71, 20) << "Manual";
        QTest::newRow("auto in group") << "MyAuto" << QRect(453, 316, 55, 20) << "Auto";
        QTest::newRow("game in panel") << "ThisGameLabel" << QRect(158, 404, 120, 80) << "4";
        QTest::newRow("prize in panel") << "ThisCall1" << QRect(437, 404, 300, 80) << "$10.50";
        QTest::newRow("games in panel") << "ThisCall2" << QRect(23, 404, 120, 80) << "50";
        QTest::newRow("called in panel") << "ThisCall3" << QRect(292, 404, 130, 80) << "4";
        QTest::newRow("series caption") << "Label5" << QRect(24, 501, 105, 30) << "Game Series: ";
        QTest::newRow("series") << "Label6" << QRect(135, 501, 36, 30) << "200";
        QTest::newRow("speed") << "Speed" << QRect(311, 345, 100, 35) << "10 Sec";
        QTest::newRow("slow") << "StaticText8" << QRect(49, 365, 40, 20) << "Slow";
        QTest::newRow("fast") << "StaticText9" << QRect(216, 365, 40, 20) << "Fast";
        QTest::newRow("speed caption") << "StaticText10" << QRect(311, 317, 100, 20) << "Calling Speed";
        QTest::newRow("billboard") << "Banner" << QRect(23, 4, 712, 280) << "88";
        QTest::newRow("billboard backdrop") << "Rectangle1" << QRect(25, 10, 712, 280) << "";
        QTest::newRow("panel 8 is taller") << "Rectangle8" << QRect(23, 418, 120, 74) << "";
        QTest::newRow("schedule button") << "ZTVSchedule" << QRect(-105, 481, 80, 20) << "Schedule";
        QTest::newRow("log table") << "LB1" << QRect(-325, 0, 300, 195) << "";
        QTest::newRow("schedule table") << "GameSchedule" << QRect(-225, 587, 1187, 451) << "";
        QTest::newRow("speed slider") << "Slider1" << QRect(54, 354, 195, 19) << "";
        QTest::newRow("pace slider") << "Slider2" << QRect(54, 354, 195, 19) << "";
        QTest::newRow("scaler") << "RubberViews1" << QRect(202, 502, 20, 20) << "";
    }
    void controlsAtDesignPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        Window1 w;
        QCOMPARE(designRect(w, name), rect);
        QWidget* control = w.content()->findChild<QWidget*>(name);
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), text);
    }

    void boardCells_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("1") << 1 << QPoint(42, 42);
        QTest::newRow("15") << 15 << QPoint(672, 42);
        QTest::newRow("16") << 16 << QPoint(42, 92);
        QTest::newRow("38") << 38 << QPoint(357, 144);
        QTest::newRow("46") << 46 << QPoint(42, 195);
        QTest::newRow("75") << 75 << QPoint(672, 245);
    }
    void boardCells()
    {
        QFETCH(int, number);
        QFETCH(QPoint, topLeft);
        Window1 w;
        auto* cell = w.Digit(number - 1);
        QCOMPARE(cell->geometry(), QRect(topLeft, QSize(45, 52)));
        QCOMPARE(cell->Text(), QString::number(number));
        QCOMPARE(cell->TextSize(), 30);
        QVERIFY(cell->Bold());
        QCOMPARE(cell->Index(), number - 1);
    }

    void initialStateBeforeOpening()
    {
        Window1 w;
        QCOMPARE(w.windowTitle(), QString("Zentrivo"));
        QVERIFY(!w.Test()->isEnabled());
        QVERIFY(!w.CallBack()->isEnabled());
        for (QWidget* hidden : {static_cast<QWidget*>(w.GetNewNumber()), static_cast<QWidget*>(w.Slider2()),
                                static_cast<QWidget*>(w.Rectangle1()), static_cast<QWidget*>(w.Banner()),
                                static_cast<QWidget*>(w.GameSchedule())})
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
        QVERIFY(!w.StaticText16()->isVisibleTo(w.content()));
        QVERIFY(w.MyAuto()->Value());
        QVERIFY(!w.MyManual()->Value());
        QCOMPARE(w.Slider1()->Value(), 50);
        QCOMPARE(w.Slider2()->Value(), 10);
        QCOMPARE(w.Slider2()->minimum(), 2);
        QCOMPARE(w.Slider2()->maximum(), 15);
        QCOMPARE(w.Slider1()->pageStep(), 20);
        QVERIFY(!w.PauseContinue()->Default() && !w.GetNewNumber()->Default() && !w.Test()->Default());

        // Only the enlargement timer runs from the start.
        const std::pair<Timer*, int> timers[] = {{w.Timer1(), 5000}, {w.Timer5(), 1000}, {w.Timer3(), 3000},
                                                 {w.DelayTimer(), 10000}, {w.Timer9(), 2000}, {w.Timer10(), 3000},
                                                 {w.Timer11(), 100}};
        for (const auto& [timer, period] : timers) {
            QCOMPARE(timer->Mode(), Timer::Off);
            QCOMPARE(timer->Period(), period);
        }
        QCOMPARE(w.BloomTimer()->Mode(), Timer::Once);
        QCOMPARE(w.BloomTimer()->Period(), 1000);
    }

    void creationOrderAndCount()
    {
        Window1 w;
        QList<QWidget*> controls;
        for (QWidget* child : w.content()->findChildren<QWidget*>())
            if (child->property("zentrivoControl").toBool())
                controls.append(child);
        QCOMPARE(controls.size() + 8, 118); // and eight timers
        // The billboard lies above everything else on the window.
        const QObjectList top = w.content()->children();
        QCOMPARE(top.last()->objectName(), QString("Banner"));
        QVERIFY(top.indexOf(w.Label11()) < top.indexOf(w.Digit(74)));
        QVERIFY(top.indexOf(w.Digit(74)) < top.indexOf(w.Digit(0)));
        QVERIFY(top.indexOf(w.Rectangle1()) < top.indexOf(w.Banner()));
    }

    void parentsCarryVisibilityAndEnabling()
    {
        Window1 w;
        w.Rectangle1()->setVisible(true);
        QVERIFY(w.StaticText16()->isVisibleTo(w.content()));
        w.MyManual()->setValue(true);
        w.GroupBox1()->setEnabled(false);
        QVERIFY(!w.MyAuto()->isEnabled());
        QVERIFY(!w.MyManual()->isEnabled());
        QVERIFY(w.MyManual()->Value());
        QVERIFY(!w.MyAuto()->Value());
    }

    void scheduleTableText()
    {
        const QString& text = ::scheduleTableText();
        QCOMPARE(text.size(), 2722);
        QVERIFY(text.startsWith('\r'));
        QVERIFY(!text.endsWith('\r'));
        const QStringList rows = text.split('\r');
        QCOMPARE(rows.size(), 51);
        for (int n = 1; n <= 50; ++n) {
            const QStringList cells = rows[n].split('\t');
            QCOMPARE(cells.size(), n + 1);
            QCOMPARE(cells[0], QString::number(n));
            int sum = 0;
            for (int k = 1; k <= n; ++k) {
                QVERIFY(cells[k].toInt() >= 1);
                sum += cells[k].toInt();
            }
            QCOMPARE(sum, 75);
        }
        Window1 w;
        QCOMPARE(w.GameSchedule()->ListCount(), 51);
        QCOMPARE(w.GameSchedule()->Cell(2, 2), QString("38"));
        QCOMPARE(w.GameSchedule()->Cell(13, 1), QString("6"));
        QCOMPARE(w.GameSchedule()->Cell(2, 3), QString());
    }

    void scalingKeepsProportions()
    {
        Window1 w;
        w.RubberViews1()->Init(&w);
        w.content()->resize(1520, 1080);
        w.RubberViews1()->SizAll(&w);
        QCOMPARE(w.Digit(74)->geometry(), QRect(1344, 490, 90, 104));
        QCOMPARE(w.Digit(74)->TextSize(), 60);
        // The hidden tables stay outside the control area.
        QVERIFY(w.LB1()->geometry().right() < 0);
        QVERIFY(w.ZTVSchedule()->geometry().right() < 0);
        QVERIFY(w.GameSchedule()->geometry().top() > 1080);
    }
};

QTEST_MAIN(TestWindow1Form)
#include "tst_window1_form.moc"
