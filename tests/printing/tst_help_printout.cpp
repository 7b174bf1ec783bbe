/*
 * Checks how the help text is paged. printPages puts a plain text into a QTextDocument and records
 * drawHelpPages on it. Each recorded page must then hold a footer with its page number and the
 * fixed stamp, plus one document block with the next part of the text. No page break may follow
 * the last footer.
 */
#include "printing/HelpPrintout.h"
#include "support/RecordingGraphics.h"

#include <QTextDocument>
#include <QtTest>

namespace {

// Passed to drawHelpPages as it stands; the footer check expects it back unchanged as the second
// footer string.
const QString Stamp = QStringLiteral("9:41 AM, 1/2/25");

PrintRecording printPages(const QString& plainText)
{
    QTextDocument text;
    text.setPlainText(plainText);
    PrintRecording rec;
    RecordingGraphics g(rec);
    printing::drawHelpPages(g, text, Stamp, [] {});
    return rec;
}

// The footer of a page: "page N" and the stamp, Arial 10 plain black, unwrapped, at y 720.
void verifyFooter(const PrintRecording& rec, int page)
{
    const QList<DrawCall> strings = rec.of(DrawCall::String, page);
    QCOMPARE(strings.size(), 2);
    QCOMPARE(strings[0].text, QStringLiteral("page %1").arg(page));
    QCOMPARE(QPointF(strings[0].x, strings[0].y), QPointF(40, 720));
    QCOMPARE(strings[1].text, Stamp);
    QCOMPARE(QPointF(strings[1].x, strings[1].y), QPointF(100, 720));
    for (const DrawCall& s : strings) {
        QCOMPARE(s.family, QStringLiteral("Arial"));
        QCOMPARE(s.size, 10.0);
        QVERIFY(!s.bold);
        QCOMPARE(s.color, QColor(Qt::black));
        QCOMPARE(s.wrap, 0.0);
    }
}

} // namespace

class TestHelpPrintout : public QObject {
    Q_OBJECT
private slots:
    void pagesAndFooters_data()
    {
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<int>("pages");
        QTest::newRow("empty text: the footer alone") << 0 << 1;
        QTest::newRow("fits one block") << 20 << 1;
        // A pages value of 0 marks the case whose page count depends on the font; the test then
        // only requires more than one page and takes the recorded count.
        QTest::newRow("several blocks") << 150 << 0; // as many as the font needs, more than one
    }
    void pagesAndFooters()
    {
        QFETCH(int, paragraphs);
        QFETCH(int, pages);
        QStringList lines;
        for (int i = 1; i <= paragraphs; ++i)
            lines.append(QStringLiteral("Line %1").arg(i));
        const PrintRecording rec = printPages(lines.join('\n'));
        if (pages == 0) {
            QVERIFY(rec.pages() > 1);
            pages = rec.pages();
        }
        QCOMPARE(rec.pages(), pages);
        QCOMPARE(rec.of(DrawCall::NewPage).size(), pages - 1);
        QStringList printed;
        for (int page = 1; page <= pages; ++page) {
            verifyFooter(rec, page);
            const QList<DrawCall> blocks = rec.of(DrawCall::Document, page);
            // With no text a page carries the footer alone; otherwise each page draws exactly one
            // block.
            QCOMPARE(blocks.size(), paragraphs ? 1 : 0);
            for (const DrawCall& block : blocks) {
                QCOMPARE(QPointF(block.x, block.y), QPointF(36, 36));
                QVERIFY(block.height <= 672);
                QCOMPARE(block.family, QStringLiteral("Courier")); // the base style: Courier 10 bold
                QCOMPARE(block.size, 10.0);
                QVERIFY(block.bold);
                // Joined in page order, the block lines must give back the input, so no line is
                // lost or repeated at a page break.
                printed += block.text.split('\n');
            }
        }
        if (paragraphs)
            QCOMPARE(printed, lines);
        QCOMPARE(rec.calls.last().kind, DrawCall::String); // no page after the last footer
    }
};

QTEST_MAIN(TestHelpPrintout)
#include "tst_help_printout.moc"
