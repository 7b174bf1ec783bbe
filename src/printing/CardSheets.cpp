#include "printing/CardSheets.h"

#include "ProductInfo.h"
#include "platform/Shuffle.h"
#include "settings/PersistedState.h"

#include <algorithm>
#include <array>

namespace printing {

namespace {

struct Origin {
    int x;
    int y;
};

// Grid origins of the four cards, upper left, upper right, lower left, lower right.
constexpr std::array<Origin, 4> Grid{{{10, 100}, {308, 100}, {10, 448}, {308, 448}}};

constexpr int Pitch = 52;
constexpr int Cell = 50;

// The number positions are not a plain offset from the cells: the right-hand cards stand a point
// further left in columns 0 and 2, and the lower cards two points lower. Kept as printed so far.
constexpr std::array<int, 5> LeftCardX{28, 70, 123, 174, 226};
constexpr std::array<int, 5> RightCardX{325, 368, 420, 472, 524};
constexpr int TwoDigitShift = 10; // column 0: 10 to 15 start this much further left
constexpr std::array<int, 5> UpperBaseline{135, 187, 239, 291, 343};
constexpr std::array<int, 5> LowerBaseline{485, 537, 589, 641, 693};

// The largest batch the menu offers. A larger BatchSize (only a hand-edited settings file has one)
// would keep the printer busy for hours with no way to stop it: it prints this many.
constexpr int MostSheets = 100;

// The sheets of the batch, read afresh at each use like BatchSize itself.
int sheetsInBatch() { return std::min(persisted().BatchSize, MostSheets); }

bool rightCard(int card) { return card == 1 || card == 3; }
bool lowerCard(int card) { return card >= 2; }

} // namespace

int cardNumberX(int card, int column, int number)
{
    int x = (rightCard(card) ? RightCardX : LeftCardX)[column];
    if (column == 0 && number >= 10)
        x -= TwoDigitShift;
    return x;
}

int cardNumberBaseline(int card, int row) { return (lowerCard(card) ? LowerBaseline : UpperBaseline)[row]; }

void drawCardSheets(platform::Graphics& g, const std::function<void()>& step)
{
    const QString product = QStringLiteral("Zentrivo");
    for (int sheet = 1; sheet <= sheetsInBatch(); ++sheet) {
        for (const Origin& o : Grid) {
            for (int row = 0; row < 5; ++row) {
                for (int column = 0; column < 5; ++column) {
                    g.DrawRect(o.x + Pitch * column, o.y + Pitch * row, Cell, Cell);
                    step();
                }
                step();
            }
        }

        g.TextFont(QStringLiteral("Helvetica"));
        g.TextSize(12);
        for (const Origin& o : Grid)
            g.DrawString(QStringLiteral("Game Series: ") + QString::number(persisted().GameSeries), o.x + 10, o.y - 60,
                         500);
        g.TextSize(30);
        for (const Origin& o : Grid)
            g.DrawString(product, o.x, o.y - 10, 400);
        g.TextSize(10);
        for (const Origin& o : Grid)
            g.DrawString(product::FooterLine(), o.x + 10, o.y - 45, 300);

        // Every column of every card gets its own freshly filled and shuffled pool, so a
        // column's numbers are distinct and in its range, and cards do not depend on each other.
        std::array<int, 15> pool{};
        g.TextSize(30);
        for (int column = 0; column < 5; ++column) {
            for (int card = 0; card < 4; ++card) {
                for (int j = 0; j < 15; ++j) {
                    pool[j] = 15 * column + 1 + j;
                    step();
                }
                platform::shuffle(pool);
                for (int row = 0; row < 5; ++row)
                    g.DrawString(QString::number(pool[row]), cardNumberX(card, column, pool[row]),
                                 cardNumberBaseline(card, row), 100);
            }
        }

        step();
        // The last sheet ends the job without a page break.
        if (sheet == sheetsInBatch())
            break;
        g.NextPage();
    }
}

} // namespace printing
