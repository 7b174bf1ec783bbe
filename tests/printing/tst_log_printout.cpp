/*
 * Checks the printed series log on a recording surface. The table reaches drawLogPages as a row
 * count and a cell lookup over a list of rows. Each recorded page is split into the fixed head,
 * the cell strings and the footer. logCellX is checked on its own for where text starts in each of
 * the five columns, and one case grows the list from the callback drawLogPages runs while
 * printing.
 */
#include "ProductInfo.h"
#include "printing/LogPrintout.h"
#include "support/RecordingGraphics.h"

#include <QtTest>

namespace {

using Rows = QList<QStringList>;

// Row i holds i in its first cell and the same four values after it, so cells on a page can be
// matched to their table row.
Rows numberedRows(int count)
{
    Rows rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QString::number(i), "3/4/24", "5", "61", "$100.00"});
    return rows;
}

printing::LogTable tableOf(const Rows& rows)
{
    // Both lambdas capture the list by reference, so it must outlive the table, and a row appended
    // during printing is seen by the next count.
    return {[&rows] { return int(rows.size()); }, [&rows](int row, int column) { return rows[row][column]; }};
}

PrintRecording print(const Rows& rows)
{
    PrintRecording rec;
    RecordingGraphics g(rec);
    printing::drawLogPages(g, tableOf(rows), [] {});
    return rec;
}

const QStringList Head{"Zentrivo Log", "Game Series", "Date", "Games Played", "Winning Number", "Shared Prize"};

// Every page starts with the head and ends with the footer, in their places and sizes.
void verifyPageFrame(const PrintRecording& rec, int page)
{
    const QList<DrawCall> strings = rec.of(DrawCall::String, page);
    // Six head strings and the footer; anything between them is a cell.
    QVERIFY(strings.size() >= 7);
    const QList<QPointF> headAt{{20, 40}, {20, 70}, {134, 70}, {200, 70}, {320, 70}, {450, 70}};
    for (int i = 0; i < Head.size(); ++i) {
        QCOMPARE(strings[i].text, Head[i]);
        QCOMPARE(QPointF(strings[i].x, strings[i].y), headAt[i]);
        QCOMPARE(strings[i].size, i == 0 ? 16.0 : 12.0);
    }
    const DrawCall& footer = strings.last();
    QCOMPARE(footer.text, product::FooterLine());
    QCOMPARE(QPointF(footer.x, footer.y), QPointF(20, 730));
    QCOMPARE(footer.size, 10.0);
    for (const DrawCall& s : strings) {
        QCOMPARE(s.family, QStringLiteral("Helvetica"));
        QCOMPARE(s.wrap, 500.0);
        QVERIFY(!s.bold);
    }
}

} // namespace

class TestLogPrintout : public QObject {
    Q_OBJECT
private slots:
    void cellX_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("x");
        // In columns 0, 2, 3 and 4 the expected x drops 3 points per character from the empty-text
        // x: 58 - 2 × 3 = 52 for "12".
        QTest::newRow("series of 1") << 0 << "7" << 55;
        QTest::newRow("series of 2") << 0 << "12" << 52;
        QTest::newRow("date of 8") << 1 << "12/31/24" << 129;
        // In the date column the step is half a point: 133 - 8 / 2 = 129 and 133 - 10 / 2 = 128,
        // while 9 characters give 128.5, which goes down to 128.
        QTest::newRow("date of 10") << 1 << "12/31/2024" << 128;
        QTest::newRow("date of 9, lower point") << 1 << "1/31/2024" << 128;
        QTest::newRow("games of 2") << 2 << "12" << 229;
        QTest::newRow("winning number of 2") << 3 << "61" << 348;
        QTest::newRow("prize of 9") << 4 << "$1,000.00" << 443;
        // The emoji takes two UTF-16 units but counts as one character, so with the digit: 470 - 2
        // × 3 = 464.
        QTest::newRow("prize symbol counts once") << 4
                                                  << QString::fromUtf8("\U0001F4B0"
                                                                       "5")
                                                  << 464;
        for (int column = 0; column < 5; ++column)
            QTest::addRow("empty %d", column) << column << "" << QList<int>{58, 133, 235, 354, 470}[column];
    }
    void cellX()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(int, x);
        QCOMPARE(printing::logCellX(column, text), x);
    }

    void rowsAndPageBreaks_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("rowsPerPage");
        QTest::newRow("empty log") << 0 << QList<int>{0};
        QTest::newRow("one") << 1 << QList<int>{1};
        // A page holds 31 rows; once it is full, another page with head and footer follows even
        // when no rows remain.
        QTest::newRow("31: a second page with head and footer only") << 31 << QList<int>{31, 0};
        QTest::newRow("32") << 32 << QList<int>{31, 1};
        QTest::newRow("62") << 62 << QList<int>{31, 31, 0};
    }
    void rowsAndPageBreaks()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, rowsPerPage);
        const Rows table = numberedRows(rows);
        const PrintRecording rec = print(table);
        QCOMPARE(rec.pages(), rowsPerPage.size());
        int next = 0;
        for (int page = 1; page <= rec.pages(); ++page) {
            verifyPageFrame(rec, page);
            const QList<DrawCall> strings = rec.of(DrawCall::String, page);
            // Cells lie between the six head strings and the footer, five per row in column order.
            const QList<DrawCall> cells = strings.mid(Head.size(), strings.size() - Head.size() - 1);
            QCOMPARE(cells.size(), 5 * rowsPerPage[page - 1]);
            for (int k = 0; k < cells.size(); ++k) {
                QCOMPARE(cells[k].text, table[next + k / 5][k % 5]);
                QCOMPARE(cells[k].y, 90.0 + 20 * (k / 5));
                QCOMPARE(cells[k].size, 12.0);
            }
            next += rowsPerPage[page - 1];
        }
        QCOMPARE(rec.calls.last().kind, DrawCall::String); // no page started after the footer
    }

    // A row appended while the printout runs (a series won meanwhile) is printed too.
    void rowAddedWhilePrinting()
    {
        Rows rows = numberedRows(2);
        PrintRecording rec;
        RecordingGraphics g(rec);
        bool added = false;
        // Appends one row on the first call only. The expected total of 6 head strings, 3 rows of
        // 5 cells and one footer shows the new row printed once, on a single page.
        printing::drawLogPages(g, tableOf(rows), [&] {
            if (!added)
                rows.append({"99", "1/2/25", "1", "75", "$5.00"});
            added = true;
        });
        QVERIFY(rec.texts().contains("99"));
        QCOMPARE(rec.of(DrawCall::String).size(), 6 + 3 * 5 + 1);
    }
};

QTEST_MAIN(TestLogPrintout)
#include "tst_log_printout.moc"
