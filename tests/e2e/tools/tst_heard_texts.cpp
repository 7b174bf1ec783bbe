// The comparison behind the voice check: a recording made of a text's samples, with what a sound
// server can do to them, is read back as the server played it.
#include "support/HeardTexts.h"

#include <QtTest>

namespace {

// A stand-in text: no sample is zero but a stretch of its own silence in the middle, as between words.
heard::Samples text(unsigned seed, std::size_t length = 8000)
{
    heard::Samples s(length);
    for (std::size_t i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        s[i] = static_cast<std::int16_t>(1 + (seed >> 16) % 20000);
    }
    std::fill(s.begin() + 5000, s.begin() + 5080, std::int16_t(0));
    return s;
}

heard::Samples silence(std::size_t n) { return heard::Samples(n, 0); }

heard::Samples join(std::initializer_list<heard::Samples> parts)
{
    heard::Samples all;
    for (const heard::Samples& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

heard::Samples part(const heard::Samples& s, std::size_t from, std::size_t to = SIZE_MAX)
{
    return heard::Samples(s.begin() + std::ptrdiff_t(from), s.begin() + std::ptrdiff_t(std::min(to, s.size())));
}

} // namespace

class TestHeardTexts : public QObject {
    Q_OBJECT
private slots:
    void readBack_data()
    {
        const heard::Samples a = text(1);
        heard::Samples changed = a;
        changed[4000] = static_cast<std::int16_t>(-changed[4000]);
        QTest::addColumn<heard::Samples>("recording");
        QTest::addColumn<int>("said");
        QTest::addColumn<int>("missed");
        QTest::addColumn<QList<int>>("hole"); // at, length, lost
        QTest::addColumn<bool>("altered");
        QTest::newRow("whole, its own silence no hole")
            << join({silence(900), a, silence(900)}) << 8000 << 0 << QList<int>{} << false;
        QTest::newRow("its start missed by the monitor")
            << join({silence(900), part(a, 30), silence(900)}) << 8000 << 30 << QList<int>{} << false;
        QTest::newRow("silence inserted, nothing lost")
            << join({part(a, 0, 3000), silence(640), part(a, 3000)}) << 8000 << 0 << QList<int>{3000, 640, 0} << false;
        QTest::newRow("silence inserted, some lost after it")
            << join({part(a, 0, 3000), silence(640), part(a, 3005), silence(100)}) << 8000 << 0
            << QList<int>{3000, 640, 5} << false;
        QTest::newRow("silence in place of the text") << join({part(a, 0, 3000), silence(640), part(a, 3640)}) << 8000
                                                      << 0 << QList<int>{3000, 640, 640} << false;
        QTest::newRow("cut off") << join({part(a, 0, 3000), silence(4000)}) << 3000 << 0 << QList<int>{} << false;
        QTest::newRow("cut off, then another text")
            << join({part(a, 0, 3000), silence(4000), text(2)}) << 3000 << 0 << QList<int>{} << false;
        QTest::newRow("cut off by another text at once")
            << join({part(a, 0, 3000), text(2)}) << 3000 << 0 << QList<int>{} << false;
        QTest::newRow("a sample altered") << changed << 4000 << 0 << QList<int>{} << true;
    }
    void readBack()
    {
        QFETCH(heard::Samples, recording);
        QFETCH(int, said);
        QFETCH(int, missed);
        QFETCH(QList<int>, hole);
        QFETCH(bool, altered);
        const std::vector<heard::Found> found = heard::find(recording, {{"a", text(1)}, {"b", text(2)}});
        QVERIFY(!found.empty());
        const heard::Found& f = found.front();
        QCOMPARE(f.text, std::string("a"));
        QCOMPARE(int(f.said), said);
        QCOMPARE(int(f.missed), missed);
        QCOMPARE(f.altered, altered);
        QCOMPARE(int(f.holes.size()), hole.isEmpty() ? 0 : 1);
        if (!hole.isEmpty()) {
            QCOMPARE(int(f.holes[0].at), hole[0]);
            QCOMPARE(int(f.holes[0].length), hole[1]);
            QCOMPARE(int(f.holes[0].lost), hole[2]);
        }
    }

    // Texts follow one another and each is told apart; a sound that is none of them is passed over.
    void severalTexts()
    {
        const heard::Samples noise(500, 7);
        const auto found
            = heard::find(join({silence(100), text(2), silence(3000), noise, silence(1000), text(1), silence(50)}),
                          {{"a", text(1)}, {"b", text(2)}});
        QCOMPARE(found.size(), std::size_t(3));
        QCOMPARE(found[0].text, std::string("b"));
        QVERIFY(found[0].whole());
        QCOMPARE(found[1].text, std::string());
        QCOMPARE(found[2].text, std::string("a"));
        QVERIFY(found[2].whole());
    }
};

QTEST_GUILESS_MAIN(TestHeardTexts)
#include "tst_heard_texts.moc"
