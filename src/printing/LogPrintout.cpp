#include "printing/LogPrintout.h"

#include "ProductInfo.h"
#include "platform/Numbers.h"

namespace printing {

namespace {

constexpr double WrapWidth = 500;
constexpr int FirstRow = 90;
constexpr int RowPitch = 20;
constexpr int PageBottom = 700; // no row below this: 31 rows (90 to 690) to a page

void drawHead(platform::Graphics& g)
{
    g.TextSize(16);
    g.DrawString(QStringLiteral("Zentrivo Log"), 20, 40, WrapWidth);
    g.TextSize(12);
    g.DrawString(QStringLiteral("Game Series"), 20, 70, WrapWidth);
    g.DrawString(QStringLiteral("Date"), 134, 70, WrapWidth);
    g.DrawString(QStringLiteral("Games Played"), 200, 70, WrapWidth);
    g.DrawString(QStringLiteral("Winning Number"), 320, 70, WrapWidth);
    g.DrawString(QStringLiteral("Shared Prize"), 450, 70, WrapWidth);
}

void drawFooter(platform::Graphics& g)
{
    g.TextSize(10);
    g.DrawString(product::FooterLine(), 20, 730, WrapWidth);
}

} // namespace

int logCellX(int column, const QString& text)
{
    // Characters, not UTF-16 units: a symbol outside the basic plane counts once.
    const auto length = static_cast<int>(QStringView(text).toUcs4().size());
    switch (column) {
    case 0:
        return 58 - 3 * length;
    case 1:
        return platform::toInteger(133 - length / 2.0);
    case 2:
        return 235 - 3 * length;
    case 3:
        return 354 - 3 * length;
    default:
        return platform::toInteger(470 - (6 * length) / 2.0);
    }
}

void drawLogPages(platform::Graphics& g, const LogTable& table, const std::function<void()>& step)
{
    g.TextFont(QStringLiteral("Helvetica"));
    drawHead(g);
    int y = FirstRow;
    for (int i = 0; i <= table.ListCount() - 1; ++i) {
        for (int column = 0; column < 5; ++column) {
            const QString text = table.Cell(i, column);
            g.DrawString(text, logCellX(column, text), y, WrapWidth);
        }
        y += RowPitch;
        if (y > PageBottom) {
            drawFooter(g);
            g.NextPage();
            g.TextFont(QStringLiteral("Helvetica"));
            drawHead(g);
            y = FirstRow;
        }
        step();
    }
    drawFooter(g);
}

} // namespace printing
