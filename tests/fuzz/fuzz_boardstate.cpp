// The board state as it comes from the settings file (the value of Shabble). Whatever the value,
// the board that is restored must be safe to play on, and a board that is saved reads back as
// it was.
#include "FuzzSupport.h"

#include "board/BoardStateCodec.h"
#include "platform/TextFile.h"

#include <array>

namespace {

using boardstate::BoardState;

QString describe(const BoardState& board)
{
    QStringList cells(board.cells.begin(), board.cells.end());
    QStringList pool;
    for (const std::int32_t entry : board.pool)
        pool.append(QString::number(entry));
    return cells.join(QLatin1Char(',')) + QStringLiteral(" # ") + pool.join(QLatin1Char(','));
}

bool sameBoard(const BoardState& a, const BoardState& b) { return a.cells == b.cells && a.pool == b.pool; }

// Plays the restored board to its end as the calling engine does: it draws element
// NumbersLeft - 1 of the draw order, NumbersLeft starting at the number of bullets. Every draw
// must name a number from 1 to 75 whose cell still shows the bullet.
void checkPlayable(const BoardState& board)
{
    std::array<bool, 75> uncalled{};
    int numbersLeft = 0;
    for (std::size_t i = 0; i < 75; ++i) {
        const QString& cell = board.cells[i];
        FUZZ_CHECK(cell.isEmpty() || cell == boardstate::bullet() || cell == QString::number(i + 1),
                   "a cell shows its own number, the bullet or nothing", describe(board));
        if (cell == boardstate::bullet()) {
            uncalled[i] = true;
            ++numbersLeft;
        }
    }
    for (; numbersLeft > 0; --numbersLeft) {
        const std::int32_t k = board.pool[std::size_t(numbersLeft - 1)];
        FUZZ_CHECK(k >= 0 && k <= 74, "no number outside 1 to 75 is drawn", describe(board));
        FUZZ_CHECK(uncalled[std::size_t(k)], "no number is drawn twice", describe(board));
        uncalled[std::size_t(k)] = false;
    }
}

void checkSavedReadsBack(const BoardState& board)
{
    const QString value = boardstate::encodeBoardState(board);
    for (const QChar c : value)
        FUZZ_CHECK(c.unicode() < 0x80 && c != QLatin1Char('\n') && c != QLatin1Char('\r'),
                   "the stored value is 7-bit text on one line", value);
    // Through the settings file's line reader, as the next start-up reads it.
    const QString read = platform::decodeTextLine(value.toUtf8());
    FUZZ_CHECK(read == value, "the stored value reads back from its line", value);
    const BoardState back = boardstate::restoreBoardState(read).board;
    FUZZ_CHECK(sameBoard(back, board), "a saved board reads back identical",
               describe(board) + QStringLiteral("\nread back:\n") + describe(back));
}

// A board as play makes it, from the input's bytes: a shuffled draw order and some numbers
// called, taken from the end of the draw order.
BoardState playedBoard(const QByteArray& input)
{
    BoardState board;
    for (std::int32_t i = 0; i < 75; ++i)
        board.pool[std::size_t(i)] = i;
    qsizetype at = 0;
    const auto nextByte = [&]() -> unsigned { return at < input.size() ? static_cast<unsigned char>(input[at++]) : 0; };
    for (std::size_t i = 74; i > 0; --i)
        std::swap(board.pool[i], board.pool[nextByte() % (i + 1)]);
    const unsigned called = nextByte() % 76;
    board.cells.fill(boardstate::bullet());
    for (unsigned k = 0; k < called; ++k) {
        const std::int32_t drawn = board.pool[74 - k];
        board.cells[std::size_t(drawn)] = QString::number(drawn + 1);
    }
    return board;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);

    // The value as the settings reader hands it over: one line of the file.
    const QString shabble = platform::decodeTextLine(input);
    const BoardState restored = boardstate::restoreBoardState(shabble).board;
    checkPlayable(restored);
    checkSavedReadsBack(restored);

    checkSavedReadsBack(playedBoard(input));
    return 0;
}
