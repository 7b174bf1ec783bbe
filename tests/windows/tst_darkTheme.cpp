#include "board/Window1.h"
#include "support/BoardTestCase.h"
#include "windows/AboutBox.h"
#include "windows/Preferences.h"

#include <QtTest>

#include <cmath>

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a caption as drawn: its most common colour is the background, and the pixel
// farthest from it the text.
double measuredContrast(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(background, it.key()));
    return best;
}

// A theme like the dark Fusion schemes of desktop theme tools, with a larger default font.
QPalette darkPalette()
{
    QPalette p(QColor(255, 255, 255), QColor(53, 53, 53), QColor(80, 80, 80), QColor(25, 25, 25), QColor(40, 40, 40),
               QColor(255, 255, 255), QColor(255, 255, 255), QColor(42, 42, 42), QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, QColor(255, 255, 255));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return p;
}

} // namespace

// Under a dark desktop theme with a larger default font, the program's windows keep the design's
// light colours and font: every caption reads at 4.5:1 or more and none is clipped.
class TestDarkTheme : public BoardTestCase {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QApplication::setPalette(darkPalette());
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    }

    void captionsReadable_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << "Window1";
        QTest::newRow("preferences") << "Preferences";
        QTest::newRow("about box") << "AboutBox";
    }
    void captionsReadable()
    {
        QFETCH(QString, window);
        Window1* main = launch();
        Window* w = main;
        if (window == "Preferences")
            w = Preferences::get();
        else if (window == "AboutBox")
            w = AboutBox::get();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QImage shot = w->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        int measured = 0;
        for (QWidget* control : w->content()->findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(control);
            auto* button = qobject_cast<QAbstractButton*>(control);
            auto* field = qobject_cast<QLineEdit*>(control);
            const QString text = label ? label->text() : button ? button->text() : field ? field->text() : QString();
            const QRect place(control->mapTo(w, QPoint(0, 0)), control->size());
            if (text.trimmed().isEmpty() || !control->isVisible() || !w->rect().contains(place))
                continue;
            // A button's caption without its border, a radio button's without its circle.
            QRect area = place;
            if (qobject_cast<QRadioButton*>(control))
                area.setLeft(place.left() + place.width() * 2 / 5);
            else if (button)
                area = place.adjusted(place.width() / 5, place.height() / 4, -place.width() / 5, -place.height() / 4);
            else if (field)
                area = place.adjusted(3, 3, -3, -3);
            const QImage caption = shot.copy(QRectF(QPointF(area.topLeft()) * dpr, QSizeF(area.size()) * dpr).toRect());
            const double ratio = measuredContrast(caption);
            QVERIFY2(ratio >= 4.5,
                     qPrintable(QString("%1 \"%2\": %3:1").arg(control->objectName(), text).arg(ratio, 0, 'f', 2)));
            // The design's font, not the theme's: the caption fits its control.
            if (label && !label->wordWrap())
                QVERIFY2(label->fontMetrics().horizontalAdvance(text.trimmed()) <= label->width(),
                         qPrintable(control->objectName()));
            else if (button && !qobject_cast<QRadioButton*>(control))
                QVERIFY2(button->fontMetrics().horizontalAdvance(text) < button->width(),
                         qPrintable(control->objectName()));
            ++measured;
        }
        QVERIFY(measured >= 5);
    }
};

QTEST_MAIN(TestDarkTheme)
#include "tst_darkTheme.moc"
