#include "board/ScheduleTable.h"
#include "board/Window1.h"

#include <QtTest>

namespace {
// A control's place in window (control-area) coordinates, whatever its parent.
QRect designRect(Window1& w, QWidget* control)
{
    return QRect(control->mapTo(w.content(), QPoint(0, 0)), control->size());
}

// The part of a control the host can see: a control inside a panel is cut off at the panel's edges.
QRect seenRect(Window1& w, QWidget* control)
{
    QRect r = designRect(w, control);
    for (QWidget* p = control->parentWidget(); p && p != w.content(); p = p->parentWidget())
        r &= designRect(w, p);
    return r;
}

QString textOf(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    return {};
}

// The controls the host sees in the form: not hidden, not off the window's edge.
QList<QWidget*> seenControls(Window1& w)
{
    QList<QWidget*> seen;
    const QRect window(QPoint(0, 0), w.designSize());
    for (QWidget* c : w.content()->findChildren<QWidget*>())
        if (c->property("zentrivoControl").toBool() && c->isVisibleTo(w.content())
            && window.intersects(designRect(w, c)))
            seen.append(c);
    return seen;
}

// The texts of the seen controls whose middle lies between two heights, from left to right.
QStringList textsAcross(Window1& w, int top, int bottom)
{
    QList<QWidget*> row;
    for (QWidget* c : seenControls(w)) {
        const int middle = seenRect(w, c).center().y();
        if (middle >= top && middle <= bottom && !textOf(c).isEmpty())
            row.append(c);
    }
    std::sort(row.begin(), row.end(),
              [&](QWidget* a, QWidget* b) { return seenRect(w, a).left() < seenRect(w, b).left(); });
    QStringList texts;
    for (QWidget* c : row)
        texts.append(textOf(c).trimmed());
    return texts;
}
} // namespace

class TestWindow1Form : public QObject {
    Q_OBJECT
private slots:
    // What the host sees lies inside the window and no two texts cover each other; only code
    // reaches the schedule button and the two tables, which lie wholly outside.
    void seenControlsInsideAndApart()
    {
        Window1 w;
        const QRect window(QPoint(0, 0), w.designSize());
        const QList<QWidget*> seen = seenControls(w);
        QVERIFY(seen.size() > 75);
        for (QWidget* c : seen)
            QVERIFY2(window.contains(designRect(w, c)), qPrintable(c->objectName()));
        for (QWidget* hidden : {static_cast<QWidget*>(w.ZTVSchedule()), static_cast<QWidget*>(w.LB1()),
                                static_cast<QWidget*>(w.GameSchedule())})
            QVERIFY2(!window.intersects(designRect(w, hidden)), qPrintable(hidden->objectName()));

        QList<QWidget*> texts;
        for (QWidget* c : seen)
            if (!textOf(c).isEmpty())
                texts.append(c);
        // The board's rows are unevenly spaced and touch by up to two points: its cells are
        // checked on their own below.
        const auto isCell = [](QWidget* c) { return c->objectName() == QLatin1String("Digit"); };
        for (int i = 0; i < texts.size(); ++i)
            for (int j = i + 1; j < texts.size(); ++j)
                QVERIFY2((isCell(texts[i]) && isCell(texts[j]))
                             || !seenRect(w, texts[i]).intersects(seenRect(w, texts[j])),
                         qPrintable(texts[i]->objectName() + " covers " + texts[j]->objectName()));
    }

    // Read from left to right, top to bottom: the title, the row of controls, the slider's ends,
    // the panel captions over their panels, and the game series line.
    void readingOrder()
    {
        Window1 w;
        QCOMPARE(textsAcross(w, 0, 41), QStringList{"Called Numbers"});
        QCOMPARE(textsAcross(w, 300, 344),
                 (QStringList{"Test", "Call Back", "Calling Speed", "Auto", "Manual", "Start"}));
        QCOMPARE(textsAcross(w, 345, 384), (QStringList{"Slow", "Fast", "10 Sec"}));
        QCOMPARE(textsAcross(w, 385, 416),
                 (QStringList{"Games to Play", "This Game", "Numbers Called", "Prize to Share"}));
        QCOMPARE(textsAcross(w, 420, 495), (QStringList{"50", "4", "4", "$10.50"}));
        QCOMPARE(textsAcross(w, 496, 540), (QStringList{"Game Series:", "200"}));
        // Each caption stands over its panel, and each value inside it.
        const std::tuple<QWidget*, QWidget*, QWidget*> panels[] = {{w.Label4(), w.Rectangle8(), w.ThisCall2()},
                                                                   {w.Label1(), w.Rectangle2(), w.ThisGameLabel()},
                                                                   {w.Label2(), w.Rectangle3(), w.ThisCall3()},
                                                                   {w.Label3(), w.Rectangle7(), w.ThisCall1()}};
        for (const auto& [caption, panel, value] : panels) {
            const QRect c = designRect(w, caption), p = designRect(w, panel);
            QVERIFY(c.bottom() < p.top());
            QVERIFY(c.center().x() >= p.left() && c.center().x() <= p.right());
            QVERIFY(value->parentWidget() == panel);
        }
        // The speed caption over the speed; the slider between its two ends.
        QVERIFY(designRect(w, w.StaticText10()).bottom() < designRect(w, w.Speed()).top());
        QVERIFY(designRect(w, w.StaticText8()).left() < designRect(w, w.Slider1()).left() + 10);
        QVERIFY(designRect(w, w.StaticText9()).right() > designRect(w, w.Slider1()).right() - 10);
    }

    // Start and Get Number share one place, as do the two sliders: only one of each is seen.
    void sharedPlaces()
    {
        Window1 w;
        QCOMPARE(designRect(w, w.GetNewNumber()), designRect(w, w.PauseContinue()));
        QCOMPARE(designRect(w, w.Slider2()), designRect(w, w.Slider1()));
    }

    // 5 rows of 15 cells of one size, numbered in reading order, touching and not overlapping,
    // exactly as wide as the title above them.
    void boardCells()
    {
        Window1 w;
        const QSize size = w.Digit(0)->size();
        for (int i = 0; i < 75; ++i) {
            auto* cell = w.Digit(i);
            QCOMPARE(cell->size(), size);
            QCOMPARE(cell->Text(), QString::number(i + 1));
            QCOMPARE(cell->Index(), i);
            QCOMPARE(cell->TextSize(), 30);
            QVERIFY(cell->Bold());
            if (i % 15 != 0) {
                QCOMPARE(cell->geometry().left(), w.Digit(i - 1)->geometry().right() + 1);
                QCOMPARE(cell->geometry().top(), w.Digit(i - 1)->geometry().top());
            } else if (i > 0) {
                QCOMPARE(cell->geometry().left(), w.Digit(0)->geometry().left());
                QVERIFY(cell->geometry().top() >= w.Digit(i - 15)->geometry().bottom() - 2);
                QVERIFY(cell->geometry().top() > w.Digit(i - 15)->geometry().top());
            }
        }
        QCOMPARE(w.Digit(0)->geometry().left(), w.Label11()->geometry().left());
        QCOMPARE(w.Digit(14)->geometry().right(), w.Label11()->geometry().right());
        QCOMPARE(w.Digit(0)->geometry().top(), w.Label11()->geometry().bottom() + 1);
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
        const std::pair<Timer*, int> timers[]
            = {{w.Timer1(), 5000}, {w.Timer5(), 1000},  {w.Timer3(), 3000}, {w.DelayTimer(), 10000},
               {w.Timer9(), 2000}, {w.Timer10(), 3000}, {w.Timer11(), 100}};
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
