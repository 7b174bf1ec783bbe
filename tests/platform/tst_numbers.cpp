#include "platform/Numbers.h"
#include "platform/TextFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtTest>

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void numberAtStart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << "42" << 42;
        QTest::newRow("leading blanks") << "  7" << 7;
        QTest::newRow("sign") << "-12abc" << -12;
        QTest::newRow("plus") << "+5" << 5;
        QTest::newRow("fraction dropped") << "2.6" << 2;
        QTest::newRow("no number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("sign only") << "-" << 0;
        QTest::newRow("too large") << "99999999999999999999" << 2147483647;
        QTest::newRow("too small") << "-99999999999999999999" << int(-2147483647 - 1);
    }
    void numberAtStart()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(platform::numberAtStart(text), expected);
    }

    void toIntegerDropsFraction()
    {
        QCOMPARE(platform::toInteger(198.5), 198);
        QCOMPARE(platform::toInteger(-30.5), -30);
        QCOMPARE(platform::toInteger(1e12), 2147483647);
    }

    void textFileLineEndsAndAtomicWrite()
    {
        TempPreferences prefs;
        const QString path = prefs.file("sub/folder/a.txt");
        QVERIFY(platform::writeTextFileAtomically(path, QStringLiteral("one\r\ntwo\rthree\n€\n")));
        const auto lines = platform::readTextLines(path);
        QVERIFY(lines.has_value());
        QCOMPARE(*lines, QStringList({"one", "two", "three", "€"}));
        QVERIFY(!platform::readTextLines(prefs.file("missing.txt")).has_value());
    }
};

QTEST_MAIN(TestNumbers)
#include "tst_numbers.moc"
