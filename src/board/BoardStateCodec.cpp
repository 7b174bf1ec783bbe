#include "board/BoardStateCodec.h"

#include "platform/Numbers.h"

#include <utility>

namespace boardstate {

namespace {

constexpr qsizetype LineLength = 76;

// Base64 decoding that skips line ends wherever they are and rejects anything else that is not
// Base64 (an empty result).
QByteArray decodeBase64(QByteArray bytes)
{
    bytes.removeIf([](char c) { return c == '\r' || c == '\n'; });
    auto result = QByteArray::fromBase64Encoding(std::move(bytes), QByteArray::AbortOnBase64DecodingErrors);
    return result ? *result : QByteArray();
}

// The next item of the working text: the text before its first comma, or all of it.
QString takeItem(QString& working)
{
    const qsizetype comma = working.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::exchange(working, QString());
    QString item = working.left(comma);
    working.remove(0, comma + 1);
    return item;
}

// Reads the plain text as the restore reads it: 75 cell items, the separator, 75 draw-order
// entries, each taken by the number it starts with.
BoardState parse(const QByteArray& plain)
{
    BoardState board;
    // The last byte is the comma after the last draw-order entry.
    QString working = plain.isEmpty() ? QString() : QString::fromUtf8(plain.first(plain.size() - 1));
    for (QString& cell : board.cells)
        cell = takeItem(working);
    working.remove(0, 1); // the "#"
    for (std::int32_t& entry : board.pool)
        entry = platform::numberAtStart(takeItem(working));
    return board;
}

// Whether the board can be played on: every cell shows its own number or the bullet, the draw
// order holds each of 0..74 once, and the entries still to be drawn (the first as many as there
// are bullets, drawn from the top down) are exactly the bullet cells.
bool consistent(const BoardState& board)
{
    std::array<bool, 75> seen {};
    for (const std::int32_t entry : board.pool) {
        if (entry < 0 || entry > 74 || seen[std::size_t(entry)])
            return false;
        seen[std::size_t(entry)] = true;
    }
    std::size_t bullets = 0;
    for (std::size_t i = 0; i < 75; ++i) {
        if (board.cells[i] == bullet())
            ++bullets;
        else if (board.cells[i] != QString::number(i + 1))
            return false;
    }
    for (std::size_t k = 0; k < bullets; ++k) {
        if (board.cells[std::size_t(board.pool[k])] != bullet())
            return false;
    }
    return true;
}

} // namespace

QByteArray boardStateText(const BoardState& board)
{
    QByteArray text;
    for (const QString& cell : board.cells)
        text += cell.toUtf8() + ',';
    text += '#';
    for (const std::int32_t entry : board.pool)
        text += QByteArray::number(entry) + ',';
    return text;
}

QByteArray base64Lines(const QByteArray& bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    lines.reserve(encoded.size() + encoded.size() / LineLength + 1);
    for (qsizetype at = 0; at < encoded.size(); at += LineLength)
        lines += encoded.mid(at, LineLength) + '\n';
    return lines;
}

QByteArray xorBytes(QByteArray bytes, char key)
{
    for (char& c : bytes)
        c = char(c ^ key);
    return bytes;
}

QString scramble(const QByteArray& plain)
{
    QByteArray bytes = xorBytes(base64Lines(plain), ScramblingByte);
    bytes = xorBytes(base64Lines(bytes), ScramblingByte);
    bytes.chop(1);
    return QString::fromLatin1(bytes);
}

QByteArray unscramble(const QString& shabble)
{
    QByteArray bytes = decodeBase64(xorBytes(shabble.toUtf8(), ScramblingByte));
    return decodeBase64(xorBytes(bytes, ScramblingByte));
}

QString encodeBoardState(const BoardState& board) { return scramble(boardStateText(board)); }

BoardState decodeBoardState(const QString& shabble)
{
    const QByteArray plain = unscramble(shabble);
    BoardState board = parse(plain);
    // Only an exact board state counts: the text it makes again must be the one read.
    if (boardStateText(board) == plain && consistent(board))
        return board;

    for (std::size_t i = 0; i < 75; ++i) {
        if (board.cells[i] != QString::number(i + 1))
            board.cells[i].clear();
    }
    board.pool.fill(0);
    return board;
}

} // namespace boardstate
