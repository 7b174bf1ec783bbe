#include "board/BoardStateCodec.h"
#include "board/RunState.h"
#include "board/Window1.h"
#include "settings/PersistedState.h"
#include "settings/SettingsStore.h"
#include "support/TestSupport.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <numeric>

using boardstate::bullet;

namespace {

// Puts a played board on the window: a shuffled draw order whose last `called` entries have
// been drawn, their cells lit, the others bullets.
void playBoard(Window1& w, int called, quint32 seed = 5)
{
    auto& pool = runState().NumberPool;
    std::iota(pool.begin(), pool.end(), 0);
    QRandomGenerator rng(seed);
    std::shuffle(pool.begin(), pool.end(), rng);
    for (int i = 0; i < 75; ++i)
        w.Digit(i)->setText(bullet());
    for (int k = 74; k > 74 - called; --k)
        w.Digit(pool[std::size_t(k)])->setText(QString::number(pool[std::size_t(k)] + 1));
}

QStringList cellTexts(const Window1& w)
{
    QStringList texts;
    for (int i = 0; i < 75; ++i)
        texts << w.Digit(i)->Text();
    return texts;
}

} // namespace

class TestBoardPersistence : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        persisted() = {};
        runState() = {};
        resetDirectives();
    }

    // Close, then launch again: through saveArrays, the settings file and loadArrays the board
    // and the draw order come back unchanged.
    void roundTripThroughTheSettingsFile_data()
    {
        QTest::addColumn<int>("called");
        QTest::newRow("fresh") << 0;
        QTest::newRow("some called") << 23;
        QTest::newRow("74 called") << 74;
    }
    void roundTripThroughTheSettingsFile()
    {
        QFETCH(int, called);
        TempPreferences prefs;
        QStringList texts;
        std::array<std::int32_t, 75> pool;
        {
            Window1 w;
            playBoard(w, called);
            texts = cellTexts(w);
            pool = runState().NumberPool;
            persisted().NumbersCalled = called;
            w.saveArrays();
            QVERIFY(!persisted().Shabble.contains('\n') && !persisted().Shabble.contains('\r'));
            saveSettings();
        }
        persisted() = {};
        runState() = {};
        loadSettings();
        QVERIFY(!persisted().Shabble.isEmpty());
        Window1 w;
        w.loadArrays();
        w.countDots();
        QCOMPARE(cellTexts(w), texts);
        QVERIFY(runState().NumberPool == pool);
        QCOMPARE(runState().DotCount, 75 - called);
        QVERIFY(persisted().Shabble.isEmpty()); // consumed
        // The next draw takes element DotCount - 1: the first number not yet called.
        if (called < 75)
            QCOMPARE(w.Digit(pool[std::size_t(runState().DotCount - 1)])->Text(), bullet());
    }

    void colours_data()
    {
        QTest::addColumn<QString>("fontColor");
        QTest::addColumn<QColor>("called");
        QTest::newRow("Blue") << "Blue" << QColor(0, 0, 255);
        QTest::newRow("green in other capitals") << "GREEN" << QColor(35, 171, 9);
        QTest::newRow("Black") << "Black" << QColor(0, 0, 0);
        QTest::newRow("empty keeps the colour") << "" << QColor(1, 2, 3);
        QTest::newRow("unknown keeps the colour") << "Purple" << QColor(1, 2, 3);
    }
    void colours()
    {
        QFETCH(QString, fontColor);
        QFETCH(QColor, called);
        Window1 w;
        playBoard(w, 10);
        w.saveArrays();
        runState().CalledColor = QColor(1, 2, 3);
        persisted().FontColor = fontColor;
        Window1 w2;
        w2.loadArrays();
        QCOMPARE(runState().CalledColor, called);
        for (int i = 0; i < 75; ++i) {
            const auto* cell = w2.Digit(i);
            if (cell->Text() == bullet()) {
                QCOMPARE(cell->TextColor(), QColor(100, 100, 100));
                QVERIFY(!cell->Bold());
            } else {
                QCOMPARE(cell->TextColor(), called);
                QVERIFY(cell->Bold()); // as designed
            }
        }
    }

    // A timer that draws while the window closes must not slip in between the cells and the
    // draw order.
    void saveTakesOneMoment()
    {
        Window1 w;
        playBoard(w, 0);
        bool drew = false;
        QTimer::singleShot(0, &w, [&] {
            w.Digit(runState().NumberPool[74])->setText(QString::number(runState().NumberPool[74] + 1));
            drew = true;
        });
        w.saveArrays();
        QVERIFY(!drew);
        const auto saved = boardstate::restoreBoardState(persisted().Shabble).board;
        QCOMPARE(saved.cells[std::size_t(runState().NumberPool[74])], bullet());
        QCOMPARE(std::count(saved.cells.begin(), saved.cells.end(), bullet()), 75);
        QTRY_VERIFY(drew); // the draw was due all along
    }

    // A value whose cells cannot be read leaves the board alone and says so; one whose cells are
    // whole but whose draw order is damaged restores the cells and draws the bullets in a fresh
    // order.
    void damagedValues_data()
    {
        QTest::addColumn<QString>("shabble");
        QTest::addColumn<int>("lit"); // -1: not read
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("hand-edited") << QString("1,2,3,#0,1,2,") << -1;
        boardstate::BoardState b;
        std::iota(b.pool.begin(), b.pool.end(), 0);
        b.cells.fill(bullet());
        for (int i = 70; i < 75; ++i)
            b.cells[std::size_t(i)] = QString::number(i + 1);
        b.pool[0] = 99; // an entry outside the board
        QTest::newRow("draw entry outside the board") << boardstate::encodeBoardState(b) << 5;
    }
    void damagedValues()
    {
        QFETCH(QString, shabble);
        QFETCH(int, lit);
        runState().NumberPool.fill(7);
        persisted().Shabble = shabble;
        persisted().FontColor = "Blue";
        Window1 w;
        const QStringList before = cellTexts(w);
        QCOMPARE(w.loadArrays(), lit >= 0);
        QCOMPARE(runState().CalledColor, QColor(0, 0, 255));
        if (lit < 0) {
            QCOMPARE(cellTexts(w), before);
            return;
        }
        w.countDots();
        QCOMPARE(runState().DotCount, 75 - lit);
        for (int i = 0; i < 75; ++i) {
            const bool called = i >= 70;
            QCOMPARE(w.Digit(i)->Text(), called ? QString::number(i + 1) : bullet());
            QCOMPARE(w.Digit(i)->TextColor(), called ? QColor(0, 0, 255) : QColor(100, 100, 100));
        }
        // The draws to come (from index DotCount - 1 down) are exactly the uncalled cells.
        QList<int> toDraw(runState().NumberPool.begin(), runState().NumberPool.begin() + runState().DotCount);
        std::sort(toDraw.begin(), toDraw.end());
        QList<int> uncalled(70);
        std::iota(uncalled.begin(), uncalled.end(), 0);
        QCOMPARE(toDraw, uncalled);
    }
};

QTEST_MAIN(TestBoardPersistence)
#include "tst_boardpersistence.moc"
