#include "board/Window1.h"
#include "support/BoardTestCase.h"

#include <QtTest>

namespace {
// Every control's name, place and text size, in the window's order of controls.
QList<std::tuple<QString, QRect, int>> layoutOf(Window1* w)
{
    QList<std::tuple<QString, QRect, int>> layout;
    for (QWidget* control : w->content()->findChildren<QWidget*>()) {
        if (control->property("zentrivoControl").toBool())
            layout.append({control->objectName(), QRect(control->mapTo(w->content(), QPoint()), control->size()),
                           control->font().pixelSize()});
    }
    return layout;
}

QRect placeOf(const QList<std::tuple<QString, QRect, int>>& layout, const QString& name)
{
    for (const auto& [n, place, size] : layout)
        if (n == name)
            return place;
    return {};
}

// The resized event comes from the event loop: the layout is done once the controls are scaled
// to the control area's present width and Start is the size of Test again, Get Number as tall.
bool laidOut(Window1* w)
{
    return qAbs(w->RubberViews1()->scaleX() - w->content()->width() / 760.0) < 1e-9
        && w->PauseContinue()->size() == w->Test()->size() && w->GetNewNumber()->height() == w->Test()->height();
}

void settle(Window1* w, QSize size)
{
    w->resize(size);
    QTRY_COMPARE(w->size(), size);
    QTRY_VERIFY(laidOut(w));
}
} // namespace

// One window size gives one layout, however the window came to that size: shown at its minimum
// size and never resized (a small screen), or resized there from a larger size.
class TestWindow1Layout : public BoardTestCase {
    Q_OBJECT
private slots:
    void shownAtMinimumSizeIsLaidOutForIt()
    {
        Window1* w = launch();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(laidOut(w));
        const QSize shown = w->size();
        // The minimum, menu bar included, so that the window fits an 800 x 600 screen; its control
        // area is still larger than the design.
        QCOMPARE(w->size(), QSize(800, 600));
        QVERIFY(w->content()->width() > 760 && w->content()->height() > 540);
        const auto atShow = layoutOf(w);

        // The board title is centred and the margins match, as in the design.
        const QRect title = placeOf(atShow, "Label11");
        QVERIFY2(qAbs(title.center().x() - w->content()->width() / 2) <= 1,
                 qPrintable(QString::number(title.center().x())));
        const QRect firstCell = w->Digit(0)->geometry(), lastCell = w->Digit(14)->geometry();
        QVERIFY(qAbs(firstCell.left() - (w->content()->width() - 1 - lastCell.right())) <= 1);

        settle(w, shown + QSize(300, 200));
        settle(w, shown);
        QCOMPARE(layoutOf(w), atShow);
        quit(w);
    }
};

QTEST_MAIN(TestWindow1Layout)
#include "tst_window1_layout.moc"
