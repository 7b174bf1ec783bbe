#include "platform/Controls.h"

#include <QImage>
#include <QtTest>

// The white panels keep a black line on all four sides at every scaling: rendered at a fractional
// device pixel ratio, a panel that starts part-way into a device pixel must not lose its edge.
class TestRectangle : public QObject {
    Q_OBJECT
private slots:
    void bordersAtEveryScaling_data()
    {
        QTest::addColumn<qreal>("ratio");
        for (qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0})
            QTest::newRow(qPrintable(QString::number(ratio))) << ratio;
    }
    void bordersAtEveryScaling()
    {
        QFETCH(qreal, ratio);
        QWidget parent;
        parent.resize(400, 300);
        QPalette pal = parent.palette();
        pal.setColor(QPalette::Window, QColor(200, 200, 200));
        parent.setPalette(pal);
        parent.setAutoFillBackground(true);
        // Places and sizes at every quarter of a pixel, as a rescaled window gives them.
        QList<Rectangle*> panels;
        for (int i = 0; i < 12; ++i) {
            auto* r = new Rectangle(&parent);
            r->setGeometry(3 + 31 * i + i % 4, 5 + 23 * i + (i / 4) % 4, 21 + i % 4, 15 + i % 3);
            panels.append(r);
        }
        QImage image((parent.size() * ratio), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::red);
        parent.render(&image);

        // From outside each side towards the middle: the first pixel of the panel is black, and
        // the black line is as thick as one point, at least one pixel.
        const int line = qMax(1, qRound(ratio));
        for (const Rectangle* r : panels) {
            const QRectF exact(r->geometry().topLeft() * ratio, r->geometry().size() * ratio);
            const QPoint mid = exact.center().toPoint();
            const QString at = QStringLiteral("panel at %1,%2").arg(r->x()).arg(r->y());
            const QPoint outside[] = {{int(exact.left()) - 2, mid.y()},
                                      {int(exact.right()) + 2, mid.y()},
                                      {mid.x(), int(exact.top()) - 2},
                                      {mid.x(), int(exact.bottom()) + 2}};
            const char* side[] = {"left", "right", "top", "bottom"};
            for (int s = 0; s < 4; ++s) {
                const QPoint step = (mid - outside[s]) / qMax(1, (mid - outside[s]).manhattanLength());
                QPoint p = outside[s];
                while (image.pixelColor(p) == QColor(200, 200, 200) && p != mid)
                    p += step;
                int thickness = 0;
                for (; image.pixelColor(p) == QColor(Qt::black); p += step)
                    ++thickness;
                QVERIFY2(thickness == line,
                         qPrintable(QStringLiteral("%1: %2 side %3 px").arg(at, side[s]).arg(thickness)));
                QCOMPARE(image.pixelColor(p), QColor(Qt::white));
            }
        }
    }
};

QTEST_MAIN(TestRectangle)
#include "tst_rectangle.moc"
