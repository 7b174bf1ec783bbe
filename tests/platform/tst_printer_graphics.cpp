// The printer surface remembers whether a text fits its wrap width; these draw the same texts again
// under other styles and widths and read the lines back from the PDF file.
#include "platform/PrinterGraphics.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Word {
    QString text;
    QRectF box;
};

QList<Word> pageWords(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"});
    if (!process.waitForFinished(30000))
        return {};
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<Word> words;
    for (const auto& m : word.globalMatch(QString::fromUtf8(process.readAllStandardOutput())))
        words.append({m.captured(5),
                      QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    return words;
}

struct Draw {
    double size;
    double wrapWidth;
    QString text;
    int lines; // as the wrapping layout breaks it
};

} // namespace

class TestPrinterGraphics : public QObject {
    Q_OBJECT
private slots:
    void repeatedTextsWrapAsTheFirstTime()
    {
        const QString text = QStringLiteral("alpha beta gamma");
        // About 90 points wide at size 12 and 225 at size 30.
        const QList<Draw> draws = {
            {12, 200, text, 1},
            {12, 200, text, 1}, // the second one from memory
            {12, 60, text, 2},
            {12, 60, text, 2},  // same text, narrower: wraps, also remembered
            {30, 200, text, 2}, // same width, larger: wraps
            {12, 200, text, 1},
            {12, 200, QStringLiteral("alpha beta gamma   "), 1}, // trailing blanks are not drawn
            {12, 200, QStringLiteral("alpha beta gamma   "), 1},
        };
        QTemporaryDir dir;
        const QString pdf = dir.filePath("wrap.pdf");
        constexpr double Pitch = 90; // each draw in a band of its own, from 35 points above its baseline
        {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setPageSize(QPageSize(QPageSize::Letter));
            printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
            platform::PrinterGraphics g(std::move(printer));
            for (int i = 0; i < draws.size(); ++i) {
                g.TextSize(draws[i].size);
                g.DrawString(draws[i].text, 20, 40 + Pitch * i, draws[i].wrapWidth);
            }
        }
        QList<QList<Word>> bands(draws.size());
        for (const Word& w : pageWords(pdf))
            bands[qBound(0, int((w.box.top() - 5) / Pitch), int(draws.size()) - 1)].append(w);
        for (int i = 0; i < draws.size(); ++i) {
            QSet<int> tops;
            for (const Word& w : bands[i])
                tops.insert(qRound(w.box.top()));
            QCOMPARE(bands[i].size(), 3);
            QVERIFY2(tops.size() == draws[i].lines,
                     qPrintable(QStringLiteral("draw %1: %2 lines").arg(i).arg(tops.size())));
        }
        // Drawn from memory, a text stands exactly where its first drawing put it, a band lower.
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(bands[1][k].box.left(), bands[0][k].box.left());
            QCOMPARE(bands[1][k].box.right(), bands[0][k].box.right());
            QVERIFY(qAbs(bands[1][k].box.top() - bands[0][k].box.top() - Pitch) < 0.01);
        }
    }
};

QTEST_MAIN(TestPrinterGraphics)
#include "tst_printer_graphics.moc"
