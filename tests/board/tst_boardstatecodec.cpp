#include "board/BoardStateCodec.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <numeric>

using namespace boardstate;

namespace {

// A board as play leaves it: a shuffled draw order, and the last `called` entries of it drawn
// (draws run from index 74 down).
BoardState playedBoard(quint32 seed, int called)
{
    BoardState b;
    std::iota(b.pool.begin(), b.pool.end(), 0);
    QRandomGenerator rng(seed);
    std::shuffle(b.pool.begin(), b.pool.end(), rng);
    b.cells.fill(bullet());
    for (int k = 74; k > 74 - called; --k)
        b.cells[std::size_t(b.pool[std::size_t(k)])] = QString::number(b.pool[std::size_t(k)] + 1);
    return b;
}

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
    std::array<bool, 75> seen {};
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
            compareBoards(decodeBoardState(shabble), board);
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

    // Each row edits a played board's plain text (or the stored value itself) and states which
    // cells stay lit; a damaged state never leaves a bullet to draw and its draw order is zeros.
    void damaged_data()
    {
        QTest::addColumn<QString>("shabble");
        QTest::addColumn<QList<int>>("lit");
        QTest::addColumn<bool>("atMost"); // true: only some of `lit` may survive

        const BoardState played = playedBoard(11, 30);
        const QByteArray plain = boardStateText(played);
        const QString good = encodeBoardState(played);
        const QList<int> playedLit = litCells(played);
        const int firstBulletPoolIndex = 0; // pool[0] is a bullet cell (drawn last)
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

        const QByteArray firstEntry = "#" + QByteArray::number(played.pool[0]) + ",";

        QTest::newRow("empty") << QString() << QList<int>{} << false;
        QTest::newRow("not Base64") << QString("hello, world #1,2,3") << QList<int>{} << false;
        QTest::newRow("plain text, unscrambled") << QString::fromUtf8(plain) << QList<int>{} << false;
        QTest::newRow("truncated to half") << good.left(good.size() / 2) << playedLit << true;
        QTest::newRow("last character lost") << good.chopped(1) << playedLit << true;
        QTest::newRow("a character changed") << QString(good).replace(100, 1, good[100] == 'b' ? "c" : "b")
                                             << playedLit << true;
        QTest::newRow("non-ASCII character") << QString(good).insert(40, QChar(0x20ac)) << QList<int>{} << false;
        QTest::newRow("draw entry 75") << edited([](BoardState& b) { b.pool[5] = 75; }) << playedLit << false;
        QTest::newRow("draw entry -1") << edited([](BoardState& b) { b.pool[5] = -1; }) << playedLit << false;
        QTest::newRow("draw entry beyond 32 bits")
            << editedText([&](QByteArray& t) { t.replace(firstEntry, "#99999999999999,"); }) << playedLit << false;
        QTest::newRow("draw entry twice") << edited([](BoardState& b) { b.pool[5] = b.pool[6]; }) << playedLit << false;
        QTest::newRow("74 draw entries")
            << editedText([](QByteArray& t) { t.chop(t.size() - t.lastIndexOf(',', t.size() - 2) - 1); }) << playedLit
            << false;
        QTest::newRow("76 draw entries") << editedText([](QByteArray& t) { t.append("3,"); }) << playedLit << false;
        QTest::newRow("draw entry with leading zero")
            << editedText([&](QByteArray& t) { t.replace(firstEntry, "#0" + firstEntry.mid(1)); }) << playedLit << false;
        QTest::newRow("separator missing") << editedText([](QByteArray& t) { t.replace("#", ""); }) << playedLit << false;
        QTest::newRow("cell text neither number nor bullet")
            << edited([&](BoardState& b) { b.cells[std::size_t(b.pool[firstBulletPoolIndex])] = "x"; }) << playedLit
            << false;
        QTest::newRow("cell shows another number") << edited([&](BoardState& b) {
            b.cells[std::size_t(b.pool[firstBulletPoolIndex])] = "76";
        }) << playedLit << false;
        // A lit cell whose number is still to be drawn would be called a second time.
        QList<int> oneMoreLit = playedLit;
        oneMoreLit.append(played.pool[0]);
        std::sort(oneMoreLit.begin(), oneMoreLit.end());
        QTest::newRow("called number still to draw") << edited([&](BoardState& b) {
            b.cells[std::size_t(b.pool[0])] = QString::number(b.pool[0] + 1);
        }) << oneMoreLit << false;
        QTest::newRow("74 cells") << editedText([](QByteArray& t) { t.remove(0, t.indexOf(',') + 1); }) << QList<int>{}
                                  << false;
        QTest::newRow("invalid UTF-8") << editedText([](QByteArray& t) { t[t.indexOf("\xe2\x80\xa2") + 1] = char(0xff); })
                                       << playedLit << false;
    }
    void damaged()
    {
        QFETCH(QString, shabble);
        QFETCH(QList<int>, lit);
        QFETCH(bool, atMost);
        const BoardState b = decodeBoardState(shabble);
        checkSafe(b);
        if (atMost) {
            for (const int i : litCells(b))
                QVERIFY(lit.contains(i));
        } else {
            QCOMPARE(litCells(b), lit);
        }
        for (const auto& c : b.cells)
            QVERIFY(c != bullet());
        for (const auto e : b.pool)
            QCOMPARE(e, 0);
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
            const BoardState b = decodeBoardState(shabble);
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
