/*
 * Tests the series log reader and writer on their own: how tab-separated lines of ztvlog.txt
 * become five-field rows, the exact bytes a write produces and that they read back the same, and
 * that a failed write leaves the old file as it was. Each test creates TempPreferences first, so
 * seriesLogFilePath() names that folder's ztvlog.txt. Rows are compared as '|'-joined texts built
 * by show().
 */
#include "board/SeriesLogFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Rows as "a|b|c|d|e" texts, so that a table row states them briefly.
QStringList show(const QList<SeriesLogRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out.append(QStringList(r.begin(), r.end()).join('|'));
    return out;
}

} // namespace

class TestSeriesLogFile : public QObject {
    Q_OBJECT
private slots:
    void reading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("three lines in file order")
            << QByteArray("1\t1/2/24\t2\t17\t$100\n2\t2/2/24\t5\t3\t$0\n3\t3/2/24\t50\t75\t$1,000\n")
            << QStringList{"1|1/2/24|2|17|$100", "2|2/2/24|5|3|$0", "3|3/2/24|50|75|$1,000"};
        // A line of only blanks and a lone "\r\n" are dropped as well as empty lines, so three
        // rows remain.
        QTest::newRow("empty lines and lines of blanks are skipped")
            << QByteArray("1\td\t2\t17\t$5\n\n2\td\t2\t4\t$5\n   \n\r\n3\td\t2\t9\t$5\n\n")
            << QStringList{"1|d|2|17|$5", "2|d|2|4|$5", "3|d|2|9|$5"};
        // Rows are padded with empty fields up to five and cut at five: "4\t1/2/24\t2" reads as
        // "4|1/2/24|2||", and the sixth field "e" is lost.
        QTest::newRow("three fields, six fields")
            << QByteArray("4\t1/2/24\t2\n5\ta\tb\tc\td\te\n") << QStringList{"4|1/2/24|2||", "5|a|b|c|d"};
        // A line of four tabs is not skipped although every field is empty: it holds more than
        // blanks, so it yields "||||".
        QTest::newRow("empty date, empty fields")
            << QByteArray("4\t\t2\t17\t$5\n\t\t\t\t\n") << QStringList{"4||2|17|$5", "||||"};
        QTest::newRow("UTF-8 prize, no final line end") << QByteArray("7\td\t3\t9\t\xe2\x82\xac"
                                                                      "25.00")
                                                        << QStringList{"7|d|3|9|€25.00"};
        // Lines of one file are decoded each on its own: bytes that are not UTF-8 read as
        // Windows-1252, so A3 gives £ and 80 gives €, while the UTF-8 euro still reads right.
        QTest::newRow("Latin-1 and Windows-1252 prizes beside a UTF-8 one")
            << QByteArray("1\td\t2\t5\t\xa3"
                          "5\n2\td\t2\t6\t\x80"
                          "6\n3\td\t2\t7\t\xe2\x82\xac"
                          "7\n")
            << QStringList{"1|d|2|5|£5", "2|d|2|6|€6", "3|d|2|7|€7"};
        QTest::newRow("CRLF and CR line ends")
            << QByteArray("1\ta\tb\tc\td\r\n2\te\tf\tg\th\r") << QStringList{"1|a|b|c|d", "2|e|f|g|h"};
        QTest::newRow("empty file") << QByteArray("") << QStringList{};
        QTest::newRow("empty first line") << QByteArray("\n1\ta\tb\tc\td\n") << QStringList{"1|a|b|c|d"};
        // Only lines of nothing but blanks are skipped; a leading blank in a line with fields
        // stays in its first field.
        QTest::newRow("a blank starts a row that holds more")
            << QByteArray(" 1\ta\tb\tc\td\n") << QStringList{" 1|a|b|c|d"};
    }
    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, rows);
        TempPreferences prefs;
        writeFileBytes(seriesLogFilePath(), file);
        QCOMPARE(show(readSeriesLogFile(seriesLogFilePath())), rows);
    }

    void noFileNoRows()
    {
        TempPreferences prefs;
        QCOMPARE(seriesLogFilePath(), prefs.file("ztvlog.txt"));
        QVERIFY(readSeriesLogFile(seriesLogFilePath()).isEmpty());
    }

    void writesTheExactFormatAndReadsItBack()
    {
        TempPreferences prefs;
        const QList<SeriesLogRow> rows{
            {"1", "1/2/24", "2", "17", "$100.00"},
            {"2", "", "13", "75", "€1,000"},
            {"3", "3/2/24", "5", "4", ""},
            {"4", "a\tb", "c\nd", "e\r\n", "Fr. 5"}, // separators inside a field
        };
        QVERIFY(writeSeriesLogFile(seriesLogFilePath(), rows));
        QCOMPARE(readFileBytes(prefs.file("ztvlog.txt")),
                 QByteArray("1\t1/2/24\t2\t17\t$100.00\n2\t\t13\t75\t\xe2\x82\xac"
                            "1,000\n3\t3/2/24\t5\t4\t\n"
                            "4\ta b\tc d\te  \tFr. 5\n"));
        QList<SeriesLogRow> expected = rows;
        // A tab, LF or CR inside a field is written as one space each, so "e\r\n" becomes "e  "
        // and the line still holds exactly five fields.
        expected[3] = {"4", "a b", "c d", "e  ", "Fr. 5"};
        QCOMPARE(show(readSeriesLogFile(seriesLogFilePath())), show(expected));
    }

    // The old log stays whole until the new one is complete.
    void failedWriteKeepsTheOldLog_data()
    {
        QTest::addColumn<int>("cause");
        QTest::newRow("read-only folder") << int(FailingWrites::Cause::ReadOnlyFolder);
        QTest::newRow("full disk") << int(FailingWrites::Cause::FullDisk);
    }
    void failedWriteKeepsTheOldLog()
    {
        QFETCH(int, cause);
        TempPreferences prefs;
        const QList<SeriesLogRow> old{{"1", "1/2/24", "2", "17", "$100.00"}};
        QVERIFY(writeSeriesLogFile(seriesLogFilePath(), old));
        const QByteArray before = readFileBytes(seriesLogFilePath());
        {
            FailingWrites failing(FailingWrites::Cause(cause), prefs.path());
            // bites() is false when the cause cannot stop writes for the user running the test, so
            // the case is skipped rather than failed.
            if (!failing.bites())
                QSKIP("a read-only folder does not stop this user's writes");
            // Two rows instead of one, so any partial write would change the file's bytes.
            QVERIFY(!writeSeriesLogFile(seriesLogFilePath(), old + old));
        }
        QCOMPARE(readFileBytes(seriesLogFilePath()), before);
        // No other file is left beside the log after the failed write.
        QCOMPARE(QDir(prefs.path()).entryList(QDir::Files), QStringList{"ztvlog.txt"});
    }
};

QTEST_MAIN(TestSeriesLogFile)
#include "tst_serieslogfile.moc"
