// The board state kept between launches: the 75 cell texts and the draw order as one text,
// scrambled into the persisted value Shabble. No widgets here, so that it can be tested alone.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <vector>

namespace boardstate {

// XOR with this byte turns every character that the Base64 encoder emits (its alphabet, "=" and
// the line end) into printable 7-bit text; only the line end becomes a TAB. The scrambled value
// therefore never holds CR or LF and fits on one line of the settings file.
constexpr char ScramblingByte = 0x03;

// The longest board-state text: 75 uncalled cells (a bullet of three bytes and a comma each), the
// "#", and the draw order (10 one-digit and 65 two-digit entries, each with its comma).
constexpr qsizetype MaxPlainLength = 75 * 4 + 1 + 10 * 2 + 65 * 3;

// The length of a text of `plain` bytes scrambled by the five steps, the Base64 lines ended by
// `lineEnd` characters.
constexpr qsizetype scrambledLength(qsizetype plain, qsizetype lineEnd)
{
    const auto base64 = [](qsizetype n) { return (n + 2) / 3 * 4; };
    const auto inLines = [lineEnd](qsizetype n) { return n + (n + 75) / 76 * lineEnd; };
    return inLines(base64(inLines(base64(plain)))) - 1;
}

// The longest stored value that can hold a whole board: the longest text scrambled with line
// ends of up to two characters (CR LF, as another writer may end its lines), and a blank after
// it. Anything longer is damaged, and is not decoded at all.
constexpr qsizetype MaxStoredLength = scrambledLength(MaxPlainLength, 2) + 1;

// The uncalled cell's text: a bullet.
inline const QString& bullet()
{
    static const QString text(QChar(0x2022));
    return text;
}

struct BoardState {
    std::array<QString, 75> cells;       // cell i shows "i+1" once called, the bullet before
    std::array<std::int32_t, 75> pool{}; // the draw order, numbers 1..75 stored as 0..74
};

// The plain text: each cell text and a comma, "#", each draw-order entry and a comma (UTF-8).
QByteArray boardStateText(const BoardState& board);

// Base64 in lines of 76 characters; every line, the last included, ends with "\n".
QByteArray base64Lines(const QByteArray& bytes);

// Every byte XORed with `key`.
QByteArray xorBytes(QByteArray bytes, char key);

// The five scrambling steps: Base64, XOR, Base64 again, XOR again, the last byte (the final line
// end) dropped.
QString scramble(const QByteArray& plain);

// Every byte that the rule above allows a writer to scramble with (48 of them), ours first. A
// board saved by a program that chose another one restores as well.
const std::vector<char>& allowedScramblingBytes();

// The steps undone in reverse with the given byte; line ends are skipped wherever they stand.
// Empty when the value is not what scrambling makes.
QByteArray unscramble(const QString& shabble, char key = ScramblingByte);

// Save: the scrambled text of a board.
QString encodeBoardState(const BoardState& board);

// What a restore could make of a saved value.
enum class Restore {
    Whole,        // the board and the draw order exactly as saved
    OrderRebuilt, // the 75 cells as saved; the draw order was damaged and is a fresh shuffle of
                  // the uncalled cells, so no number can be called twice
    Unreadable,   // the cells cannot be trusted: nothing is restored
};

struct RestoredBoard {
    BoardState board;
    Restore outcome = Restore::Unreadable;
};

// Restore, trying every allowed scrambling byte, and the value without one blank after it. An
// unreadable value gives empty cells and a draw order of zeros: nothing that could be drawn.
RestoredBoard restoreBoardState(const QString& shabble);

} // namespace boardstate
