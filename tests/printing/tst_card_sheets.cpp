#include "ProductInfo.h"
#include "printing/CardSheets.h"
#include "settings/PersistedState.h"
#include "support/RecordingGraphics.h"

#include <QSet>
#include <QtTest>

namespace {

// Numbers of one sheet, in drawing order: column by column, within a column card A to D, within
// a card row 0 to 4.
struct Number {
    int card, column, row, value;
    DrawCall call;
};

QList<Number> numbersOf(const PrintRecording& rec, int page)
{
    QList<Number> numbers;
    int k = 0;
    for (const DrawCall& call : rec.of(DrawCall::String, page)) {
        if (call.size != 30 || call.text == QLatin1String("Zentrivo"))
            continue;
        numbers.append({(k % 20) / 5, k / 20, k % 5, call.text.toInt(), call});
        ++k;
    }
    return numbers;
}

PrintRecording print(int batchSize, int series)
{
    persisted() = {};
    persisted().BatchSize = batchSize;
    persisted().GameSeries = series;
    PrintRecording rec;
    RecordingGraphics g(rec);
    printing::drawCardSheets(g, [] {});
    return rec;
}

} // namespace

class TestCardSheets : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { persisted() = {}; }

    void sheetLayout()
    {
        const PrintRecording rec = print(1, 12);
        const QList<DrawCall> rects = rec.of(DrawCall::Rect);
        QCOMPARE(rects.size(), 100);
        // Outlines come first: card by card, row by row, left to right.
        for (int i = 0; i < 100; ++i)
            QCOMPARE(rec.calls[i].kind, DrawCall::Rect);
        struct Cell {
            int index;
            double x, y;
        };
        for (const Cell& c : {Cell{0, 10, 100}, Cell{1, 62, 100}, Cell{5, 10, 152}, Cell{24, 218, 308},
                              Cell{25, 308, 100}, Cell{50, 10, 448}, Cell{99, 516, 656}}) {
            QCOMPARE(rects[c.index].x, c.x);
            QCOMPARE(rects[c.index].y, c.y);
        }
        for (const DrawCall& r : rects)
            QVERIFY(r.width == 50 && r.height == 50);

        // Then the three text lines of every card, each group in card order A, B, C, D.
        struct Line {
            QString text;
            double size, wrap;
            QList<QPointF> at;
        };
        const QList<Line> lines{
            {"Game Series: 12", 12, 500, {{20, 40}, {318, 40}, {20, 388}, {318, 388}}},
            {"Zentrivo", 30, 400, {{10, 90}, {308, 90}, {10, 438}, {308, 438}}},
            {product::FooterLine(), 10, 300, {{20, 55}, {318, 55}, {20, 403}, {318, 403}}},
        };
        const QList<DrawCall> strings = rec.of(DrawCall::String);
        QCOMPARE(strings.size(), 12 + 100);
        for (int l = 0; l < lines.size(); ++l) {
            for (int card = 0; card < 4; ++card) {
                const DrawCall& s = strings[l * 4 + card];
                QCOMPARE(s.text, lines[l].text);
                QCOMPARE(QPointF(s.x, s.y), lines[l].at[card]);
                QCOMPARE(s.size, lines[l].size);
                QCOMPARE(s.wrap, lines[l].wrap);
            }
        }
        for (const DrawCall& s : strings) {
            QCOMPARE(s.family, QStringLiteral("Helvetica"));
            QVERIFY(!s.bold);
            QCOMPARE(s.color, QColor(Qt::black));
        }
        QCOMPARE(rec.of(DrawCall::NewPage).size(), 0);
    }

    // The x of every number by card, column and digits, and its baseline by card and row.
    void numberPlaces()
    {
        const int leftX[5] = {28, 70, 123, 174, 226};
        const int rightX[5] = {325, 368, 420, 472, 524};
        const int upperY[5] = {135, 187, 239, 291, 343};
        const int lowerY[5] = {485, 537, 589, 641, 693};
        bool sawOneDigit = false, sawTwoDigits = false;
        const PrintRecording rec = print(20, 1);
        for (int page = 1; page <= 20; ++page) {
            const QList<Number> numbers = numbersOf(rec, page);
            QCOMPARE(numbers.size(), 100);
            for (const Number& n : numbers) {
                const bool right = n.card == 1 || n.card == 3;
                int x = (right ? rightX : leftX)[n.column];
                if (n.column == 0 && n.value >= 10) {
                    x -= 10;
                    sawTwoDigits = true;
                } else if (n.column == 0) {
                    sawOneDigit = true;
                }
                QCOMPARE(n.call.x, double(x));
                QCOMPARE(n.call.y, double((n.card >= 2 ? lowerY : upperY)[n.row]));
                QCOMPARE(n.call.wrap, 100.0);
                QCOMPARE(n.call.text, QString::number(n.value)); // no leading zeros or blanks
            }
        }
        QVERIFY(sawOneDigit && sawTwoDigits);
    }

    // Over many sheets: every column holds five distinct numbers of its range in shuffled order,
    // every card carries the series, and a page break follows every sheet but the last.
    void cardInvariants()
    {
        const int sheets = 50;
        const PrintRecording rec = print(sheets, 7);
        QCOMPARE(rec.pages(), sheets);
        QCOMPARE(rec.of(DrawCall::NewPage).size(), sheets - 1);
        int sortedColumns = 0;
        QSet<QList<int>> distinctCards;
        for (int page = 1; page <= sheets; ++page) {
            QCOMPARE(rec.of(DrawCall::Rect, page).size(), 100);
            QCOMPARE(rec.texts(page).count(QStringLiteral("Game Series: 7")), 4);
            QList<int> grid[4];
            for (const Number& n : numbersOf(rec, page))
                grid[n.card].append(n.value);
            for (const QList<int>& card : grid) {
                QCOMPARE(card.size(), 25);
                QCOMPARE(QSet<int>(card.begin(), card.end()).size(), 25);
                for (int column = 0; column < 5; ++column) {
                    const QList<int> values = card.mid(column * 5, 5);
                    for (int v : values)
                        QVERIFY2(v >= 15 * column + 1 && v <= 15 * column + 15, qPrintable(QString::number(v)));
                    sortedColumns += std::is_sorted(values.begin(), values.end());
                }
                distinctCards.insert(card);
            }
        }
        // 1000 columns: about 8 come out ascending by chance; a sorted column each time would be 1000.
        QVERIFY2(sortedColumns < 40, qPrintable(QString::number(sortedColumns)));
        QCOMPARE(distinctCards.size(), sheets * 4);
    }

    // Up to the menu's largest batch a BatchSize prints as it stands; beyond it, 100 sheets.
    void batchSizeTakenLiterally_data()
    {
        QTest::addColumn<int>("batchSize");
        QTest::addColumn<int>("pages");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("negative") << -4 << 0;
        QTest::newRow("the menu's largest") << 100 << 100;
        QTest::newRow("one more") << 101 << 100;
        QTest::newRow("a million") << 1000000 << 100;
        QTest::newRow("the largest integer") << 2147483647 << 100;
    }
    void batchSizeTakenLiterally()
    {
        QFETCH(int, batchSize);
        QFETCH(int, pages);
        const PrintRecording rec = print(batchSize, 3);
        if (pages == 0) {
            QVERIFY(rec.calls.isEmpty());
            return;
        }
        QCOMPARE(rec.of(DrawCall::NewPage).size(), pages - 1);
        QCOMPARE(rec.of(DrawCall::Rect).size(), 100 * pages);
        QCOMPARE(rec.calls.last().kind, DrawCall::String); // no page break after the last sheet
    }
};

QTEST_MAIN(TestCardSheets)
#include "tst_card_sheets.moc"
