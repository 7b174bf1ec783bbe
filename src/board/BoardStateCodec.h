// The board state kept between launches: the 75 cell texts and the draw order as one text,
// scrambled into the persisted value Shabble. No widgets here, so that it can be tested alone.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace boardstate {

// XOR with this byte turns every character that the Base64 encoder emits (its alphabet, "=" and
// the line end) into printable 7-bit text; only the line end becomes a TAB. The scrambled value
// therefore never holds CR or LF and fits on one line of the settings file.
constexpr char ScramblingByte = 0x03;

// The uncalled cell's text: a bullet.
inline const QString& bullet()
{
    static const QString text(QChar(0x2022));
    return text;
}

struct BoardState {
    std::array<QString, 75> cells;          // cell i shows "i+1" once called, the bullet before
    std::array<std::int32_t, 75> pool {};   // the draw order, numbers 1..75 stored as 0..74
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

// The steps undone in reverse; line ends are skipped wherever they stand. Empty when the value
// is not what scrambling makes.
QByteArray unscramble(const QString& shabble);

// Save: the scrambled text of a board.
QString encodeBoardState(const BoardState& board);

// Restore. A whole and consistent board state comes back exactly as saved. A damaged one
// (truncated, edited, not scrambled at all) keeps only the cells that show their own number, all
// other cells empty and the draw order all zeros, so that no bullet is left to draw: the board
// then cannot draw, as after an empty value, and no number can be called twice.
BoardState decodeBoardState(const QString& shabble);

} // namespace boardstate
