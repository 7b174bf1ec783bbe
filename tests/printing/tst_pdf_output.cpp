// Prints to PDF files through the real printer surface and reads them back with poppler's tools.
#include "platform/PrinterGraphics.h"
#include "printing/CardSheets.h"
#include "printing/HelpPrintout.h"
#include "settings/PersistedState.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

namespace {

// A surface on a PDF file whose printable page is the whole sheet, so page and PDF coordinates agree.
std::unique_ptr<platform::PrinterGraphics> pdfGraphics(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    return std::make_unique<platform::PrinterGraphics>(std::move(printer));
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Word {
    QString text;
    QRectF box;
};

// The words of the first page, with their boxes in points from the page's top-left corner.
QList<Word> firstPageWords(const QString& pdf)
{
    const QString html = run("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<Word> words;
    for (const auto& m : word.globalMatch(html)) {
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.append({m.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

} // namespace

class TestPdfOutput : public QObject {
    Q_OBJECT
private slots:
    void cardSheetOnPaper()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("cards.pdf");
        persisted() = {};
        persisted().BatchSize = 2;
        persisted().GameSeries = 12;
        {
            auto g = pdfGraphics(pdf);
            QVERIFY(g->isActive());
            printing::drawCardSheets(*g, [] {});
        }
        QCOMPARE(run("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+2\\n")), true);

        const QList<Word> words = firstPageWords(pdf);
        QVERIFY(words.size() >= 3);
        // The first words are the series line of card A: "Game Series: 12" starting at x 20
        // with its baseline at y 40 (the box reaches from above the baseline to just below it).
        QCOMPARE(words[0].text, QStringLiteral("Game"));
        QCOMPARE(words[1].text, QStringLiteral("Series:"));
        QCOMPARE(words[2].text, QStringLiteral("12"));
        QVERIFY2(qAbs(words[0].box.left() - 20) < 1.5, qPrintable(QString::number(words[0].box.left())));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(words[i].box.top() < 32);
            QVERIFY2(words[i].box.bottom() > 40 && words[i].box.bottom() < 44,
                     qPrintable(QString::number(words[i].box.bottom())));
        }
        // Helvetica comes out in its metric-compatible stand-in.
        QVERIFY(run("pdffonts", {pdf}).contains("NimbusSans"));
        persisted() = {};
    }

    // A text wider than its wrap width goes on below; without a wrap width it stays on one line.
    void wrapping()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("wrap.pdf");
        {
            auto g = pdfGraphics(pdf);
            g->TextSize(12);
            g->DrawString(QStringLiteral("alpha beta gamma"), 20, 100, 60);
            g->DrawString(QStringLiteral("delta epsilon zeta"), 20, 300, 0);
        }
        QHash<QString, QRectF> at;
        for (const Word& w : firstPageWords(pdf))
            at.insert(w.text, w.box);
        QVERIFY(at.size() == 6);
        QVERIFY(qAbs(at["alpha"].left() - 20) < 1.5);
        QVERIFY(at["alpha"].bottom() > 100 && at["alpha"].bottom() < 104);
        QVERIFY(qAbs(at["gamma"].left() - 20) < 1.5);
        QVERIFY(at["gamma"].top() > at["alpha"].bottom() - 1);
        QCOMPARE(at["zeta"].top(), at["delta"].top());
    }

    void helpFontsOnPaper()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("help.pdf");
        QTextDocument text;
        text.setPlainText(QStringLiteral("Introduction:\n\nSome help."));
        {
            auto g = pdfGraphics(pdf);
            printing::drawHelpPages(*g, text, QStringLiteral("9:41 AM, 1/2/25"), [] {});
        }
        const QString fonts = run("pdffonts", {pdf});
        QVERIFY2(fonts.contains("NimbusMonoPS-Bold"), qPrintable(fonts)); // Courier, bold
        QVERIFY2(fonts.contains("LiberationSans"), qPrintable(fonts));    // Arial
        const QList<Word> words = firstPageWords(pdf);
        const auto page = std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == "page"; });
        QVERIFY(page != words.end());
        QVERIFY(qAbs(page->box.left() - 40) < 1.5);
    }
};

QTEST_MAIN(TestPdfOutput)
#include "tst_pdf_output.moc"
