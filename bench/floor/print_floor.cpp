// The floor of the card-sheet benchmark: a bare QPainter on a QPrinter writing the same 100 sheets
// to a PDF file: per sheet the same 100 one-point cell outlines, the same three texts on each of
// the four cards and 100 shuffled numbers, in the same fonts and places, with no layer of the
// program's and no event loop. Prints the milliseconds the drawing took.
//
//   bench_print_floor PDF-FILE [sheets]
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const int sheets = argc > 2 ? std::atoi(argv[2]) : 100;
    QElapsedTimer clock;
    clock.start();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(argv[1]));
    QPainter painter(&printer);
    const double dot = printer.logicalDpiY() / 72.0;
    QPen pen(Qt::black);
    pen.setWidthF(dot);
    painter.setPen(pen);
    auto font = [](double points) {
        QFont f(QStringLiteral("Helvetica"));
        f.setPointSizeF(points);
        return f;
    };
    const QFont series = font(12), large = font(30), footer = font(10);
    const std::array<QPoint, 4> grid{{{10, 100}, {308, 100}, {10, 448}, {308, 448}}};
    const QString footerLine = QStringLiteral("Zentrivo  https://www.zentrivo.example");
    std::array<int, 15> pool{};
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        for (const QPoint& o : grid)
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 5; ++c)
                    painter.drawRect(
                        QRectF((o.x() + 52 * c) * dot + dot / 2, (o.y() + 52 * r) * dot + dot / 2, 49 * dot, 49 * dot));
        painter.setFont(series);
        for (const QPoint& o : grid)
            painter.drawText(QPointF((o.x() + 10) * dot, (o.y() - 60) * dot), QStringLiteral("Game Series: 12"));
        painter.setFont(large);
        for (const QPoint& o : grid)
            painter.drawText(QPointF(o.x() * dot, (o.y() - 10) * dot), QStringLiteral("Zentrivo"));
        painter.setFont(footer);
        for (const QPoint& o : grid)
            painter.drawText(QPointF((o.x() + 10) * dot, (o.y() - 45) * dot), footerLine);
        painter.setFont(large);
        for (int c = 0; c < 5; ++c)
            for (const QPoint& o : grid) {
                for (int j = 0; j < 15; ++j)
                    pool[j] = 15 * c + 1 + j;
                std::shuffle(pool.begin(), pool.end(), *QRandomGenerator::global());
                for (int r = 0; r < 5; ++r)
                    painter.drawText(QPointF((o.x() + 18 + 52 * c) * dot, (o.y() + 35 + 52 * r) * dot),
                                     QString::number(pool[r]));
            }
        if (sheet < sheets)
            printer.newPage();
    }
    painter.end();
    std::printf("%lld\n", static_cast<long long>(clock.elapsed()));
    return 0;
}
