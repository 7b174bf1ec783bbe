#include "board/BoardStateCodec.h"
#include "support/PlayedBoard.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <numeric>

using namespace boardstate;

namespace {

QList<int> litCells(const BoardState& b)
{
    QList<int> lit;
    for (int i = 0; i < 75; ++i) {
        if (!b.cells[std::size_t(i)].isEmpty() && b.cells[std::size_t(i)] != bullet())
            lit.append(i);
    }
    return lit;
}

// What must hold for anything the decoder returns: every cell shows its own number, the bullet
// or nothing; and either the draw order is a permutation whose part still to be drawn is exactly
// the bullet cells, or there is no bullet at all (nothing can be drawn).
void checkSafe(const BoardState& b)
{
    int bullets = 0;
    for (int i = 0; i < 75; ++i) {
        const QString& c = b.cells[std::size_t(i)];
        QVERIFY2(c.isEmpty() || c == bullet() || c == QString::number(i + 1), qPrintable(c));
        bullets += c == bullet();
    }
    if (bullets == 0)
        return;
    std::array<bool, 75> seen{};
    for (const auto e : b.pool) {
        QVERIFY(e >= 0 && e <= 74);
        QVERIFY(!seen[std::size_t(e)]);
        seen[std::size_t(e)] = true;
    }
    for (int k = 0; k < bullets; ++k)
        QCOMPARE(b.cells[std::size_t(b.pool[std::size_t(k)])], bullet());
}

void compareBoards(const BoardState& actual, const BoardState& expected)
{
    for (std::size_t i = 0; i < 75; ++i)
        QCOMPARE(actual.cells[i], expected.cells[i]);
    for (std::size_t i = 0; i < 75; ++i)
        QCOMPARE(actual.pool[i], expected.pool[i]);
}

} // namespace

class TestBoardStateCodec : public QObject {
    Q_OBJECT
private slots:
    // The rule that keeps the stored value on one line: every character the Base64 encoder can
    // emit turns into a 7-bit character that is neither CR nor LF.
    void scramblingByteRule()
    {
        const QByteArray emitted = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\r\n";
        for (const char c : emitted) {
            const auto x = static_cast<unsigned char>(c ^ ScramblingByte);
            QVERIFY2(x < 0x80 && x != '\r' && x != '\n', qPrintable(QString("0x%1").arg(int(c), 2, 16)));
        }
        // ...and the encoder emits nothing else.
        QByteArray all(256, 0);
        std::iota(all.begin(), all.end(), 0);
        for (const char c : base64Lines(all + all + all))
            QVERIFY(emitted.contains(c));
    }

    void base64LinesEndEveryLine()
    {
        QCOMPARE(base64Lines(QByteArray(57, 'a')).size(), 77); // exactly one full line
        const QByteArray two = base64Lines(QByteArray(58, 'a'));
        QCOMPARE(two.indexOf('\n'), 76);
        QVERIFY(two.endsWith("\n") && !two.endsWith("\n\n"));
        QCOMPARE(two.count('\n'), 2);
        QCOMPARE(base64Lines(QByteArray()), QByteArray());
    }

    void plainTextOfAFreshBoard()
    {
        const BoardState fresh = playedBoard(7, 0);
        const QByteArray text = boardStateText(fresh);
        QCOMPARE(text.size(), 516);
        QVERIFY(text.startsWith("\xe2\x80\xa2,\xe2\x80\xa2,"));
        QCOMPARE(text.indexOf('#'), 300);
        QVERIFY(text.endsWith(','));

        BoardState b;
        b.cells.fill(bullet());
        b.cells[0] = "1";
        b.cells[74] = "75";
        std::iota(b.pool.begin(), b.pool.end(), 0);
        const QByteArray t = boardStateText(b);
        QVERIFY(t.startsWith("1,\xe2\x80\xa2,"));
        QVERIFY(t.contains(",75,#0,1,2,3,"));
        QVERIFY(t.endsWith(",73,74,"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("called");
        QTest::newRow("fresh") << 0;
        QTest::newRow("one called") << 1;
        QTest::newRow("some called") << 23;
        QTest::newRow("74 called") << 74;
        QTest::newRow("all 75 called") << 75;
    }
    void roundTrip()
    {
        QFETCH(int, called);
        for (quint32 seed = 1; seed <= 20; ++seed) {
            const BoardState board = playedBoard(seed, called);
            const QString shabble = encodeBoardState(board);
            for (const QChar c : shabble)
                QVERIFY(c.unicode() < 0x80 && c != '\r' && c != '\n');
            QCOMPARE(unscramble(shabble), boardStateText(board));
            compareBoards(restoreBoardState(shabble).board, board);
        }
    }

    // The scrambling steps by hand, so that the stored form itself is pinned down.
    void scrambledForm()
    {
        const QByteArray plain = boardStateText(playedBoard(3, 10));
        QByteArray expected = base64Lines(plain);
        for (char& c : expected)
            c ^= ScramblingByte;
        expected = base64Lines(expected);
        for (char& c : expected)
            c ^= ScramblingByte;
        QVERIFY(expected.endsWith(char('\n' ^ ScramblingByte)));
        expected.chop(1);
        QCOMPARE(scramble(plain).toLatin1(), expected);
    }

    // Each row edits a played board's plain text (or the stored value itself). Where all 75 cells
    // still read as saved, they are kept and the draw order is rebuilt from the bullets; where
    // they do not, nothing is restored.
    void damaged_data()
    {
        QTest::addColumn<QString>("shabble");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("cells"); // those kept, when any are

        const BoardState played = playedBoard(11, 30);
        const QByteArray plain = boardStateText(played);
        const QString good = encodeBoardState(played);
        const QStringList playedCells(played.cells.begin(), played.cells.end());
        const auto edited = [&](auto change) {
            BoardState b = played;
            change(b);
            return encodeBoardState(b);
        };
        const auto editedText = [&](auto change) {
            QByteArray t = plain;
            change(t);
            return scramble(t);
        };
        const int whole = int(Restore::Whole);
        const int rebuilt = int(Restore::OrderRebuilt);
        const int unreadable = int(Restore::Unreadable);
        const QByteArray firstEntry = "#" + QByteArray::number(played.pool[0]) + ",";

        QTest::newRow("a blank after the value") << good + " " << whole << playedCells;
        QTest::newRow("last character lost") << good.chopped(1) << whole << playedCells;
        QTest::newRow("two blanks after the value") << good + "  " << rebuilt << playedCells;
        QTest::newRow("draw entry 75") << edited([](BoardState& b) { b.pool[5] = 75; }) << rebuilt << playedCells;
        QTest::newRow("draw entry -1") << edited([](BoardState& b) { b.pool[5] = -1; }) << rebuilt << playedCells;
        QTest::newRow("draw entry beyond 32 bits")
            << editedText([&](QByteArray& t) { t.replace(firstEntry, "#99999999999999,"); }) << rebuilt << playedCells;
        QTest::newRow("draw entry twice")
            << edited([](BoardState& b) { b.pool[5] = b.pool[6]; }) << rebuilt << playedCells;
        QTest::newRow("74 draw entries") << editedText([](QByteArray& t) {
            t.chop(t.size() - t.lastIndexOf(',', t.size() - 2) - 1);
        }) << rebuilt << playedCells;
        QTest::newRow("76 draw entries") << editedText([](QByteArray& t) { t.append("3,"); }) << rebuilt << playedCells;
        QTest::newRow("draw entry with leading zero")
            << editedText([&](QByteArray& t) { t.replace(firstEntry, "#0" + firstEntry.mid(1)); }) << rebuilt
            << playedCells;
        QTest::newRow("draw order gone") << editedText([](QByteArray& t) { t.truncate(t.indexOf('#') + 1); }) << rebuilt
                                         << playedCells;
        // A lit cell whose number is still to be drawn stays lit and is not drawn again.
        BoardState oneMoreLit = played;
        oneMoreLit.cells[std::size_t(played.pool[0])] = QString::number(played.pool[0] + 1);
        QTest::newRow("called number still to draw")
            << encodeBoardState(oneMoreLit) << rebuilt << QStringList(oneMoreLit.cells.begin(), oneMoreLit.cells.end());

        QTest::newRow("empty") << QString() << unreadable << QStringList();
        QTest::newRow("not Base64") << QString("hello, world #1,2,3") << unreadable << QStringList();
        QTest::newRow("plain text, unscrambled") << QString::fromUtf8(plain) << unreadable << QStringList();
        QTest::newRow("truncated to half") << good.left(good.size() / 2) << unreadable << QStringList();
        QTest::newRow("character inserted") << QString(good).insert(40, QChar(0x20ac)) << unreadable << QStringList();
        QTest::newRow("separator missing")
            << editedText([](QByteArray& t) { t.replace("#", ""); }) << unreadable << QStringList();
        QTest::newRow("cell text neither number nor bullet")
            << edited([&](BoardState& b) { b.cells[std::size_t(b.pool[0])] = "x"; }) << unreadable << QStringList();
        QTest::newRow("cell shows another number")
            << edited([&](BoardState& b) { b.cells[std::size_t(b.pool[0])] = "76"; }) << unreadable << QStringList();
        QTest::newRow("74 cells") << editedText([](QByteArray& t) { t.remove(0, t.indexOf(',') + 1); }) << unreadable
                                  << QStringList();
        QTest::newRow("invalid UTF-8") << editedText([](QByteArray& t) {
            t[t.indexOf("\xe2\x80\xa2") + 1] = char(0xff);
        }) << unreadable << QStringList();
    }
    void damaged()
    {
        QFETCH(QString, shabble);
        QFETCH(int, outcome);
        QFETCH(QStringList, cells);
        const RestoredBoard restored = restoreBoardState(shabble);
        QCOMPARE(int(restored.outcome), outcome);
        const BoardState& b = restored.board;
        checkSafe(b);
        if (outcome == int(Restore::Unreadable)) {
            for (const auto& c : b.cells)
                QVERIFY(c.isEmpty());
            for (const auto e : b.pool)
                QCOMPARE(e, 0);
        } else {
            QCOMPARE(QStringList(b.cells.begin(), b.cells.end()), cells);
        }
        if (outcome == int(Restore::Whole))
            compareBoards(b, playedBoard(11, 30));
        if (outcome != int(Restore::OrderRebuilt)) // a rebuilt order is shuffled afresh each time
            compareBoards(restoreBoardState(shabble).board, b);
    }

    // The longest stored value that can hold a whole board is the fresh board (all bullets) in
    // another writer's CR LF lines with a blank after it: it restores, and one character more
    // is damage that is not decoded at all (not even leniently, as for the two blanks above).
    void longestWholeBoard()
    {
        const BoardState fresh = playedBoard(5, 0);
        const QByteArray plain = boardStateText(fresh);
        QCOMPARE(plain.size(), MaxPlainLength);
        QCOMPARE(encodeBoardState(fresh).size(), scrambledLength(MaxPlainLength, 1));
        const auto crlfLines = [](const QByteArray& bytes) { return base64Lines(bytes).replace("\n", "\r\n"); };
        QByteArray stored = xorBytes(crlfLines(xorBytes(crlfLines(plain), ScramblingByte)), ScramblingByte);
        stored.chop(1);
        const QString longest = QString::fromLatin1(stored) + ' ';
        QCOMPARE(longest.size(), MaxStoredLength);
        QCOMPARE(int(restoreBoardState(longest).outcome), int(Restore::Whole));
        compareBoards(restoreBoardState(longest).board, fresh);
        QCOMPARE(int(restoreBoardState(longest + ' ').outcome), int(Restore::Unreadable));
    }

    // One character of the stored value changed, at every place in turn: a restore is exact, or
    // keeps the exact cells with a safe draw order, or restores nothing. A change in the part
    // that carries the draw order never loses the cells.
    void everyChangedCharacter()
    {
        const BoardState played = playedBoard(5, 40);
        const QString good = encodeBoardState(played);
        int rebuilt = 0;
        for (qsizetype at = 0; at < good.size(); ++at) {
            for (const QChar c : {QChar(good[at] == 'b' ? 'c' : 'b'), QChar('!'), QChar(0xe9)}) {
                QString shabble = good;
                shabble[at] = c;
                const RestoredBoard restored = restoreBoardState(shabble);
                checkSafe(restored.board);
                if (restored.outcome == Restore::Whole)
                    compareBoards(restored.board, played);
                if (restored.outcome == Restore::OrderRebuilt) {
                    ++rebuilt;
                    for (std::size_t i = 0; i < 75; ++i)
                        QCOMPARE(restored.board.cells[i], played.cells[i]);
                }
                if (at > good.size() * 2 / 3)
                    QVERIFY2(restored.outcome != Restore::Unreadable, qPrintable(QString("at %1").arg(at)));
                if (QTest::currentTestFailed())
                    return;
            }
        }
        QVERIFY(rebuilt > 0);
    }

    // A board saved by another program with any allowed scrambling byte and either line end
    // restores exactly; no other byte reads it as a board.
    void everyAllowedScramblingByte()
    {
        const std::vector<char>& keys = allowedScramblingBytes();
        QCOMPARE(keys.size(), std::size_t(48));
        QCOMPARE(keys.front(), ScramblingByte);
        for (const char key : keys) {
            for (const QByteArray& lineEnd : {QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r")}) {
                const BoardState board = playedBoard(quint32(key) + 100, (key * 7) % 76);
                const auto lines
                    = [&](const QByteArray& bytes) { return QByteArray(base64Lines(bytes)).replace("\n", lineEnd); };
                QByteArray bytes = xorBytes(lines(xorBytes(lines(boardStateText(board)), key)), key);
                bytes.chop(1);
                for (const char c : bytes)
                    QVERIFY(c != '\r' && c != '\n' && (c & 0x80) == 0);
                const RestoredBoard restored = restoreBoardState(QString::fromLatin1(bytes));
                QCOMPARE(int(restored.outcome), int(Restore::Whole));
                compareBoards(restored.board, board);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // Random and mutated values: the decoder never crashes and what it returns is always safe.
    void randomValues()
    {
        QRandomGenerator rng(424242);
        const QByteArray symbols = "0123456789,#-+ abcAB/=\t\r\n\xe2\x80\xa2\xff";
        int restored = 0;
        for (int round = 0; round < 3000; ++round) {
            const BoardState board = playedBoard(rng.generate(), rng.bounded(76));
            QString shabble;
            switch (round % 3) {
            case 0: { // edit the plain text, then scramble it properly
                QByteArray t = boardStateText(board);
                for (int e = rng.bounded(1, 4); e > 0; --e) {
                    const int pos = rng.bounded(int(t.size()));
                    const char c = symbols[rng.bounded(int(symbols.size()))];
                    if (rng.bounded(2))
                        t[pos] = c;
                    else
                        t.insert(pos, c);
                }
                shabble = scramble(t);
                break;
            }
            case 1: { // edit the stored value
                shabble = encodeBoardState(board);
                for (int e = rng.bounded(1, 4); e > 0; --e) {
                    const int pos = rng.bounded(int(shabble.size()));
                    shabble[pos] = QChar(rng.bounded(1, 128));
                }
                break;
            }
            default: { // anything at all
                QByteArray junk(rng.bounded(0, 2000), 0);
                for (char& c : junk)
                    c = char(rng.bounded(256));
                shabble = QString::fromLatin1(junk);
                break;
            }
            }
            const BoardState b = restoreBoardState(shabble).board;
            checkSafe(b);
            if (QTest::currentTestFailed())
                return;
            restored += b.cells[0] == bullet() || !litCells(b).isEmpty();
        }
        QVERIFY(restored > 0); // the mutations do not all miss the decoder's parsing
    }
};

QTEST_MAIN(TestBoardStateCodec)
#include "tst_boardstatecodec.moc"
