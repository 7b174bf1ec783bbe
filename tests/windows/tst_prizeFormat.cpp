/*
 * Checks formatPrize against a table of amounts: above 9999.99 it shows whole units with thousands
 * separators, and up to 9999.99 it shows two decimals, with halves rounded away from zero.
 */
#include "windows/PrizeFormat.h"

#include <QtTest>

class TestPrizeFormat : public QObject {
    Q_OBJECT
private slots:
    void format_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Above 9999.99: whole units.
        QTest::newRow("12345.67") << 12345.67 << "12,346";
        QTest::newRow("10000") << 10000.0 << "10,000";
        QTest::newRow("half up to whole") << 12345.5 << "12,346";
        QTest::newRow("millions") << 1234567.0 << "1,234,567";
        // 9999.991 lies above the bound, so it is rounded to a whole unit and never shown as
        // 9,999.99.
        QTest::newRow("just above the bound") << 9999.991 << "10,000";
        // Up to 9999.99: two decimals; below one the zero before the point stays.
        QTest::newRow("9999.99") << 9999.99 << "9,999.99";
        QTest::newRow("1234.5") << 1234.5 << "1,234.50";
        QTest::newRow("250") << 250.0 << "250.00";
        QTest::newRow("0") << 0.0 << "0.00";
        QTest::newRow("0.5") << 0.5 << "0.50";
        // 0.125 is exact in binary, so this is a true tie, and it rounds up.
        QTest::newRow("exact half in binary") << 0.125 << "0.13";
        QTest::newRow("rounding up to one") << 0.995 << "1.00";
        QTest::newRow("negative below one") << -0.5 << "-0.50";
        // In binary, 1.005 lies just below the half, yet it still rounds to 1.01, as if the
        // decimal value were used.
        QTest::newRow("decimal half") << 1.005 << "1.01";
        QTest::newRow("carry into thousands") << 999.995 << "1,000.00";
        QTest::newRow("below a half") << 2.004 << "2.00";
        QTest::newRow("negative half away from zero") << -2.005 << "-2.01";
        // A negative amount that rounds to zero loses its minus sign.
        QTest::newRow("negative rounding to zero") << -0.004 << "0.00";
    }
    void format()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(formatPrize(value), expected);
    }
};

QTEST_MAIN(TestPrizeFormat)
#include "tst_prizeFormat.moc"
