#include "platform/ControlDesign.h"
#include "platform/Controls.h"

#include <QtTest>

// Rescaling a window's controls from their recorded design: the main window follows its size
// with it and a fixed window shrinks to a small screen with it.
class TestControlDesign : public QObject {
    Q_OBJECT
private slots:
    void scalesFromTheDesign_data()
    {
        QTest::addColumn<qreal>("sx");
        QTest::addColumn<qreal>("sy");
        QTest::addColumn<qreal>("textScale");
        QTest::newRow("larger, wider than tall") << 1.37 << 1.11 << 1.11;
        QTest::newRow("smaller, to fit a screen") << 0.61 << 0.61 << 0.61;
        QTest::newRow("back to the design") << 1.0 << 1.0 << 1.0;
    }
    void scalesFromTheDesign()
    {
        QFETCH(qreal, sx);
        QFETCH(qreal, sy);
        QFETCH(qreal, textScale);
        QWidget area;
        // Two cells side by side and a panel with a label inside it, as the board places them.
        auto* left = new Label(&area, "left");
        auto* right = new Label(&area, "right");
        auto* panel = new Rectangle(&area, "panel");
        auto* inner = new Label(panel, "inner");
        auto* plain = new QWidget(&area); // not a control: left alone
        auto* gone = new Label(&area, "gone");
        left->setGeometry(42, 42, 45, 52);
        right->setGeometry(87, 42, 45, 52);
        panel->setGeometry(23, 404, 120, 80);
        platform::placeControl(inner, 30, 410, 100, 60);
        plain->setGeometry(5, 5, 10, 10);
        left->setTextSize(30);
        QFont points = right->font();
        points.setPointSizeF(12);
        right->setFont(points);

        ControlDesign design;
        design.record(&area);
        // A control gone since the recording is passed over.
        delete gone;
        // Scaling twice gives the same result: each scaling starts from the design, not from the last.
        design.apply(1.9, 0.4, 0.4);
        design.apply(sx, sy, textScale);

        const auto edge = [](int v, qreal s) { return int(std::lround(v * s)); };
        QCOMPARE(left->geometry(),
                 QRect(QPoint(edge(42, sx), edge(42, sy)), QPoint(edge(87, sx) - 1, edge(94, sy) - 1)));
        // Neighbours still meet: no gap and no overlap, whatever the rounding.
        QCOMPARE(right->x(), left->geometry().right() + 1);
        QCOMPARE(panel->geometry(),
                 QRect(QPoint(edge(23, sx), edge(404, sy)), QPoint(edge(143, sx) - 1, edge(484, sy) - 1)));
        QCOMPARE(inner->geometry(),
                 QRect(QPoint(edge(7, sx), edge(6, sy)), QPoint(edge(107, sx) - 1, edge(66, sy) - 1)));
        QCOMPARE(plain->geometry(), QRect(5, 5, 10, 10));
        QCOMPARE(left->font().pixelSize(), int(std::lround(30 * textScale)));
        QCOMPARE(right->font().pointSizeF(), 12 * textScale);
    }
};

QTEST_MAIN(TestControlDesign)
#include "tst_controlDesign.moc"
