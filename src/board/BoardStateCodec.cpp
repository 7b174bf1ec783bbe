#include "board/BoardStateCodec.h"

#include "platform/Numbers.h"
#include "platform/Shuffle.h"

#include <QList>

#include <algorithm>
#include <optional>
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

// Base64 decoding for a damaged value: a character that is not Base64 counts as "A", so that one
// changed character damages only the bytes it encodes and not all that follow. Nothing when more
// than a few of the first characters (those that carry the board's cells) need it: then the value
// is not this kind of text at all, or was read with the wrong scrambling byte.
std::optional<QByteArray> decodeBase64Leniently(QByteArray bytes)
{
    constexpr int MostRepairs = 8;
    constexpr qsizetype CheckedChars = 400;
    bytes.removeIf([](char c) { return c == '\r' || c == '\n'; });
    qsizetype end = bytes.size();
    while (end > 0 && bytes[end - 1] == '=')
        --end;
    int repairs = 0;
    for (qsizetype i = 0; i < end; ++i) {
        const char c = bytes[i];
        const bool base64
            = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (!base64) {
            if (i < CheckedChars && ++repairs > MostRepairs)
                return std::nullopt;
            bytes[i] = 'A';
        }
    }
    return QByteArray::fromBase64(bytes);
}

// The stored value's characters as bytes; a character beyond 7 bits stays one (invalid) byte.
QByteArray storedBytes(const QString& shabble)
{
    QByteArray bytes(shabble.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < shabble.size(); ++i)
        bytes[i] = shabble[i].unicode() < 0x80 ? char(shabble[i].unicode()) : char(0xff);
    return bytes;
}

// The cell texts at the front of the plain text, when all 75 are there as saving writes them
// (each the bullet or the cell's own number, followed by a comma) and the separator follows.
bool readCells(const QByteArray& plain, std::array<QString, 75>& cells)
{
    static const QByteArray bulletBytes = bullet().toUtf8();
    qsizetype at = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const qsizetype comma = plain.indexOf(',', at);
        if (comma < 0)
            return false;
        const QByteArrayView item(plain.constData() + at, comma - at);
        if (item == bulletBytes)
            cells[i] = bullet();
        else if (item == QByteArray::number(qsizetype(i) + 1))
            cells[i] = QString::number(i + 1);
        else
            return false;
        at = comma + 1;
    }
    return at < plain.size() && plain[at] == '#';
}

// A draw order for intact cells: the uncalled cells in a fresh random order where draws take
// them (from the top of that part down), the called ones after them.
std::array<std::int32_t, 75> drawOrderFor(const std::array<QString, 75>& cells)
{
    std::vector<std::int32_t> uncalled;
    std::vector<std::int32_t> called;
    for (std::size_t i = 0; i < cells.size(); ++i)
        (cells[i] == bullet() ? uncalled : called).push_back(std::int32_t(i));
    platform::shuffle(uncalled);
    std::array<std::int32_t, 75> pool{};
    std::copy(called.begin(), called.end(), std::copy(uncalled.begin(), uncalled.end(), pool.begin()));
    return pool;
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
    std::array<bool, 75> seen{};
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

const std::vector<char>& allowedScramblingBytes()
{
    static const std::vector<char> bytes = [] {
        const QByteArray emitted = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\r\n";
        std::vector<char> allowed{ScramblingByte};
        for (int key = 0; key < 256; ++key) {
            const bool keepsOneLine = std::all_of(emitted.begin(), emitted.end(), [key](char c) {
                const int x = (static_cast<unsigned char>(c) ^ key);
                return x < 0x80 && x != '\r' && x != '\n';
            });
            if (keepsOneLine && char(key) != ScramblingByte)
                allowed.push_back(char(key));
        }
        return allowed;
    }();
    return bytes;
}

QByteArray unscramble(const QString& shabble, char key)
{
    QByteArray bytes = decodeBase64(xorBytes(shabble.toUtf8(), key));
    return decodeBase64(xorBytes(bytes, key));
}

QString encodeBoardState(const BoardState& board) { return scramble(boardStateText(board)); }

RestoredBoard restoreBoardState(const QString& shabble)
{
    if (shabble.size() > MaxStoredLength)
        return {BoardState{}, Restore::Unreadable};
    // A blank after the value (a hand-edited file) is no damage.
    QList<QString> values{shabble};
    if (shabble.endsWith(QLatin1Char(' ')))
        values.append(shabble.chopped(1));
    const auto whole = [](const QByteArray& plain, BoardState& board) {
        board = parse(plain);
        // Only an exact board state counts: the text it makes again must be the one read.
        return !plain.isEmpty() && boardStateText(board) == plain && consistent(board);
    };

    // The writer's scrambling byte is the one with which the value reads as a whole board; no
    // other byte can give one.
    RestoredBoard restored;
    for (const QString& value : values) {
        for (const char key : allowedScramblingBytes()) {
            if (whole(unscramble(value, key), restored.board)) {
                restored.outcome = Restore::Whole;
                return restored;
            }
        }
    }

    // Damaged: what the cells say can still be trusted when all 75 read as saving writes them.
    for (const QString& value : values) {
        const QByteArray bytes = storedBytes(value);
        for (const char key : allowedScramblingBytes()) {
            const std::optional<QByteArray> inner = decodeBase64Leniently(xorBytes(bytes, key));
            const std::optional<QByteArray> plain = inner ? decodeBase64Leniently(xorBytes(*inner, key)) : std::nullopt;
            BoardState board;
            if (!plain || !readCells(*plain, board.cells))
                continue;
            if (whole(*plain, restored.board)) {
                restored.outcome = Restore::Whole;
                return restored;
            }
            board.pool = drawOrderFor(board.cells);
            return {board, Restore::OrderRebuilt};
        }
    }
    return {BoardState{}, Restore::Unreadable};
}

} // namespace boardstate
