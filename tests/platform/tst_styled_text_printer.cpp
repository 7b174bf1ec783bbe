#include "platform/StyledTextPrinter.h"
#include "support/RecordingGraphics.h"

#include <QtTest>

class TestStyledTextPrinter : public QObject {
    Q_OBJECT
private slots:
    // Blocks take whole lines only: every line of the text turns up in exactly one block, in
    // order, and no block is taller than asked for.
    void blocksNeverCutALine()
    {
        QStringList paragraphs;
        for (int i = 1; i <= 120; ++i)
            paragraphs.append(QStringLiteral("Paragraph %1").arg(i));
        paragraphs.insert(50, QStringLiteral("word ").repeated(200).trimmed()); // wraps
        QTextDocument text;
        text.setPlainText(paragraphs.join('\n'));

        PrintRecording rec;
        RecordingGraphics g(rec);
        g.TextFont("Courier");
        g.TextSize(10);
        platform::StyledTextPrinter printer(g, text, 300);
        QVERIFY(!printer.Eof());
        int blocks = 0;
        while (!printer.Eof()) {
            printer.DrawBlock(36, 36, 100);
            QVERIFY(++blocks < 1000);
        }
        const QList<DrawCall> parts = rec.of(DrawCall::Document);
        QCOMPARE(parts.size(), blocks);
        QVERIFY(blocks > 10);
        QStringList printed;
        for (const DrawCall& part : parts) {
            QCOMPARE(QPointF(part.x, part.y), QPointF(36, 36));
            QVERIFY2(part.height <= 100, qPrintable(QString::number(part.height)));
            QVERIFY(part.height > 50); // filled, not one line per block
            printed += part.text.split('\n');
        }
        QCOMPARE(printed.join(' ').simplified(), paragraphs.join(' ').simplified());
    }

    // The surface's style is the text's base; the printer works on its own copy of the text.
    void baseStyleFromTheSurface()
    {
        QTextDocument text;
        text.setPlainText(QStringLiteral("one line"));
        PrintRecording rec;
        RecordingGraphics g(rec);
        g.TextFont("Courier");
        g.TextSize(10);
        g.Bold(true);
        platform::StyledTextPrinter printer(g, text, 492);
        text.setPlainText(QString()); // the window's text may change meanwhile
        printer.DrawBlock(36, 36, 672);
        QVERIFY(printer.Eof());
        const DrawCall part = rec.of(DrawCall::Document).value(0);
        QCOMPARE(part.text, QStringLiteral("one line"));
        QCOMPARE(part.family, QStringLiteral("Courier"));
        QCOMPARE(part.size, 10.0);
        QVERIFY(part.bold);
    }

    void emptyTextIsAtEndAtOnce()
    {
        QTextDocument text;
        PrintRecording rec;
        RecordingGraphics g(rec);
        platform::StyledTextPrinter printer(g, text, 492);
        QVERIFY(printer.Eof());
        printer.DrawBlock(36, 36, 672);
        QVERIFY(rec.calls.isEmpty());
    }
};

QTEST_MAIN(TestStyledTextPrinter)
#include "tst_styled_text_printer.moc"
