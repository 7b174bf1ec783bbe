#include "platform/TextFile.h"
#include "settings/PersistedState.h"
#include "settings/SettingsStore.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

namespace {

// All thirteen values as one line, so that a table row can state them compactly and a
// mismatch shows every field.
QString describe(const PersistedState& s)
{
    return QStringLiteral("Shabble=[%1] NumbersCalled=%2 NewGame=%3 NormalRate=%4 BatchSize=%5 CalledRate=%6 "
                          "Mode=[%7] FontColor=[%8] GameSeries=%9 GamesToPlay=%10 PrizeToShare=[%11] "
                          "PrizeUnit=[%12] ThisGame=%13")
        .arg(s.Shabble)
        .arg(s.NumbersCalled)
        .arg(s.NewGame ? "true" : "false")
        .arg(s.NormalRate)
        .arg(s.BatchSize)
        .arg(s.CalledRate)
        .arg(s.Mode, s.FontColor)
        .arg(s.GameSeries)
        .arg(s.GamesToPlay)
        .arg(s.PrizeToShare, s.PrizeUnit)
        .arg(s.ThisGame);
}

PersistedState defaults()
{
    PersistedState s;
    s.NormalRate = 100;
    s.BatchSize = 1;
    s.CalledRate = 5;
    s.Mode = "Auto";
    s.FontColor = "Black";
    s.GameSeries = 1;
    s.GamesToPlay = 2;
    s.PrizeToShare = "0.00";
    s.PrizeUnit = "$";
    s.NewGame = true;
    return s;
}

// A state in the middle of a series, every value different from its default.
PersistedState midSeries()
{
    PersistedState s;
    s.Shabble = "ab\tcd,#x"; // tabs and any other character but line ends travel as they are
    s.NumbersCalled = 37;
    s.NewGame = false;
    s.NormalRate = 42;
    s.BatchSize = 20;
    s.CalledRate = 9;
    s.Mode = "Manual";
    s.FontColor = "Green";
    s.GameSeries = 12;
    s.GamesToPlay = 13;
    s.PrizeToShare = "1,250.00";
    s.PrizeUnit = "€";
    s.ThisGame = 4;
    return s;
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        persisted() = {};
        resetDirectives();
    }

    // Each row: the file's bytes (a null array: no file at all) and the values loading leaves.
    void loadingEdgeCases_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        const auto with = [](auto change) {
            PersistedState s;
            change(s);
            return describe(s);
        };
        const QString nothing = describe(PersistedState{});

        QTest::newRow("no file: defaults, Shabble empty") << QByteArray() << describe(defaults());
        QTest::newRow("empty file: nothing, no defaults") << QByteArray("") << nothing;
        QTest::newRow("empty first line ends the reading") << QByteArray("\n#GameSeries 3\n#NewGame True\n") << nothing;
        QTest::newRow("keys in other capitals")
            << QByteArray("#gameseries 3\n#MODE Manual\n#newgame true\n") << with([](PersistedState& s) {
                   s.GameSeries = 3;
                   s.Mode = "Manual";
                   s.NewGame = true;
               });
        QTest::newRow("True is not trimmed") << QByteArray("#NewGame True \n") << nothing;
        QTest::newRow("NewGame other words are false") << QByteArray("#NewGame True\n#NewGame yes\n") << nothing;
        QTest::newRow("value after the first blank kept whole")
            << QByteArray("#Mode  Manual\n#PrizeToShare 1 000\n#PrizeUnit \n") << with([](PersistedState& s) {
                   s.Mode = " Manual";
                   s.PrizeToShare = "1 000";
               });
        QTest::newRow("comment skipped, empty line after third directive ends")
            << QByteArray("#GameSeries 3\n'a comment #Mode x\n#ThisGame 2\n#BatchSize 5\n\n#CalledRate 9\n")
            << with([](PersistedState& s) {
                   s.GameSeries = 3;
                   s.ThisGame = 2;
                   s.BatchSize = 5;
               });
        QTest::newRow("a line of another kind ends the reading")
            << QByteArray("#GameSeries 3\nShabble x\n#ThisGame 2\n")
            << with([](PersistedState& s) { s.GameSeries = 3; });
        QTest::newRow("second line of a key wins")
            << QByteArray("#GameSeries 3\n#GameSeries 4\n") << with([](PersistedState& s) { s.GameSeries = 4; });
        QTest::newRow("no blank, empty value, empty key, unknown key")
            << QByteArray("#GamesToPlay\n#NormalRate \n# 7\n#Colour Blue\n#Shabble\n") << nothing;
        QTest::newRow("numbers at the start of a text")
            << QByteArray("#GamesToPlay 2.6\n#BatchSize abc\n#CalledRate  -3x\n#GameSeries 99999999999\n")
            << with([](PersistedState& s) {
                   s.GamesToPlay = 2;
                   s.CalledRate = -3;
                   s.GameSeries = 2147483647;
               });
        QTest::newRow("CRLF and CR line ends, UTF-8")
            << QByteArray("#PrizeUnit \xe2\x82\xac\r\n#Mode Manual\r#ThisGame 5\r\n") << with([](PersistedState& s) {
                   s.PrizeUnit = "€";
                   s.Mode = "Manual";
                   s.ThisGame = 5;
               });
    }
    void loadingEdgeCases()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        TempPreferences prefs;
        if (!file.isNull())
            writeFileBytes(prefs.file("ztv.txt"), file);
        loadSettings();
        QCOMPARE(describe(persisted()), expected);
    }

    void directiveRecords()
    {
        TempPreferences prefs;
        QVERIFY(!readDirectives(prefs.file("ztv.txt"))); // no file: false, nothing added
        QVERIFY(!readDirectives(QString()));
        QCOMPARE(Directives().size(), std::size_t(1));

        writeFileBytes(prefs.file("ztv.txt"), "#MoDe Manual \n'note\n#Broken\n#  x\n");
        QVERIFY(readDirectives(prefs.file("ztv.txt")));
        auto& d = Directives();
        QCOMPARE(d.size(), std::size_t(3));
        QVERIFY(d[0] == nullptr);
        QCOMPARE(d[1]->name, QString("mode"));
        QCOMPARE(d[1]->text, QString("Manual "));
        QCOMPARE(d[2]->name, QString(""));
        QCOMPARE(d[2]->text, QString(" x"));
    }

    // Long loops let the event loop run, so the main window's timers keep working while the
    // settings are read.
    void readingLetsTheEventLoopRun()
    {
        TempPreferences prefs;
        writeFileBytes(prefs.file("ztv.txt"), "#GameSeries 3\n");
        bool fired = false;
        QTimer timer; // a local timer: it cannot fire after the test has gone
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, [&] { fired = true; });
        timer.start(0);
        loadSettings();
        QVERIFY(fired);
    }

    void writesTheExactFormat()
    {
        TempPreferences prefs;
        persisted() = midSeries();
        saveSettings();
        QCOMPARE(readFileBytes(prefs.file("ztv.txt")),
                 QByteArray("#Shabble ab\tcd,#x\n#NumbersCalled 37\n#NewGame False\n#NormalRate 42\n#BatchSize 20\n"
                            "#CalledRate 9\n#Mode Manual\n#FontColor Green\n#GameSeries 12\n#GamesToPlay 13\n"
                            "#PrizeToShare 1,250.00\n#PrizeUnit \xe2\x82\xac\n#ThisGame 4\n"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("prizeUnit");
        QTest::addColumn<bool>("newGame");
        QTest::addColumn<int>("negative");
        QTest::newRow("euro") << "€" << false << 0;
        QTest::newRow("empty unit") << "" << true << 0;
        QTest::newRow("negative numbers") << "Fr. " << false << -5;
    }
    void roundTrip()
    {
        QFETCH(QString, prizeUnit);
        QFETCH(bool, newGame);
        QFETCH(int, negative);
        TempPreferences prefs;
        PersistedState s = midSeries();
        s.PrizeUnit = prizeUnit;
        s.NewGame = newGame;
        s.Mode = "";
        s.NormalRate = negative;
        s.ThisGame += negative;
        persisted() = s;
        saveSettings();
        QCOMPARE(describe(persisted()), describe(s)); // no roll-over below 75
        persisted() = {};
        loadSettings();
        QCOMPARE(describe(persisted()), describe(s));
    }

    // A file edited on a machine that writes Latin-1 or Windows-1252: its characters survive
    // and are saved back as UTF-8.
    void fileFromAnotherMachine()
    {
        TempPreferences prefs;
        writeFileBytes(prefs.file("ztv.txt"),
                       "\xef\xbb\xbf#PrizeUnit \xa3\r\n#Mode \xe2\x82\xac\r\n#FontColor \x80\r\n");
        persisted() = {};
        loadSettings();
        QCOMPARE(persisted().PrizeUnit, QString("£"));
        QCOMPARE(persisted().Mode, QString("€"));
        QCOMPARE(persisted().FontColor, QString("€"));
        saveSettings();
        const QByteArray saved = readFileBytes(prefs.file("ztv.txt"));
        QVERIFY(saved.contains("\n#Mode \xe2\x82\xac\n#FontColor \xe2\x82\xac\n"));
        QVERIFY(saved.contains("\n#PrizeUnit \xc2\xa3\n"));
    }

    // Line ends inside a value would cut every later key off the file.
    void valueWithLineEndDoesNotBreakTheFile()
    {
        TempPreferences prefs;
        PersistedState s = midSeries();
        s.PrizeUnit = "a\nb\rc";
        persisted() = s;
        saveSettings();
        persisted() = {};
        loadSettings();
        QCOMPARE(persisted().PrizeUnit, QString("a b c"));
        QCOMPARE(persisted().ThisGame, 4);
    }

    void rollOver_data()
    {
        QTest::addColumn<int>("numbersCalled");
        QTest::addColumn<QByteArray>("expectedFile");
        QTest::newRow("75 rolls over")
            << 75
            << QByteArray("#Shabble BOARD\n#NumbersCalled 0\n#NewGame True\n#NormalRate 42\n#BatchSize 20\n"
                          "#CalledRate 9\n#Mode Manual\n#FontColor Green\n#GameSeries 4\n#GamesToPlay 13\n"
                          "#PrizeToShare 0\n#PrizeUnit \xe2\x82\xac\n#ThisGame 0\n");
        QTest::newRow("74 does not")
            << 74
            << QByteArray("#Shabble BOARD\n#NumbersCalled 74\n#NewGame False\n#NormalRate 42\n#BatchSize 20\n"
                          "#CalledRate 9\n#Mode Manual\n#FontColor Green\n#GameSeries 3\n#GamesToPlay 13\n"
                          "#PrizeToShare 1,250.00\n#PrizeUnit \xe2\x82\xac\n#ThisGame 5\n");
    }
    void rollOver()
    {
        QFETCH(int, numbersCalled);
        QFETCH(QByteArray, expectedFile);
        TempPreferences prefs;
        PersistedState s = midSeries();
        s.Shabble = "BOARD";
        s.NumbersCalled = numbersCalled;
        s.GameSeries = 3;
        s.ThisGame = 5;
        persisted() = s;
        saveSettings();
        QCOMPARE(readFileBytes(prefs.file("ztv.txt")), expectedFile);
        // Memory holds what the file holds.
        const QString inMemory = describe(persisted());
        persisted() = {};
        loadSettings();
        QCOMPARE(describe(persisted()), inMemory);
    }

    void rollOverAtLargestSeriesStaysInRange()
    {
        TempPreferences prefs;
        persisted() = midSeries();
        persisted().NumbersCalled = 75;
        persisted().GameSeries = 2147483647;
        saveSettings();
        QCOMPARE(persisted().GameSeries, 2147483647);
        QCOMPARE(persisted().NumbersCalled, 0);
    }

    void createsTheFolder()
    {
        TempPreferences prefs;
        QVERIFY(QDir(prefs.path()).removeRecursively());
        persisted() = midSeries();
        saveSettings();
        QVERIFY(QFile::exists(prefs.file("ztv.txt")));
    }

    // A save that cannot be written leaves the old file whole and memory as it was: no roll-over.
    void failedWriteChangesNothing_data()
    {
        QTest::addColumn<int>("cause");
        QTest::newRow("read-only folder") << int(FailingWrites::Cause::ReadOnlyFolder);
        QTest::newRow("full disk") << int(FailingWrites::Cause::FullDisk);
    }
    void failedWriteChangesNothing()
    {
        QFETCH(int, cause);
        TempPreferences prefs;
        persisted() = midSeries();
        saveSettings();
        const QByteArray old = readFileBytes(prefs.file("ztv.txt"));
        QVERIFY(!old.isEmpty());

        PersistedState s = midSeries();
        s.NumbersCalled = 75;
        s.Shabble = "another board";
        persisted() = s;
        {
            FailingWrites failing(FailingWrites::Cause(cause), prefs.path());
            if (!failing.bites())
                QSKIP("a read-only folder does not stop this user's writes");
            saveSettings();
        }
        QCOMPARE(readFileBytes(prefs.file("ztv.txt")), old);
        QCOMPARE(describe(persisted()), describe(s));
        QCOMPARE(QDir(prefs.path()).entryList(QDir::Files), QStringList{"ztv.txt"}); // no temporary left
    }

    // Random and mutated files: the reader never crashes, index 0 stays empty, and every record
    // it makes has a lower-case key without blanks.
    void randomFiles()
    {
        TempPreferences prefs;
        QRandomGenerator rng(20240611);
        const QByteArray seed
            = "#Shabble abc\n'c\n#NumbersCalled 12\n#NewGame True\n#Mode Manual\r\n#PrizeUnit \xe2\x82\xac\r";
        const QByteArray alphabet = QByteArray("#' \r\n\t-09aZ\xe2\x82\xac\xff\x00", 16);
        for (int round = 0; round < 2000; ++round) {
            QByteArray bytes = seed;
            const int edits = rng.bounded(1, 12);
            for (int e = 0; e < edits; ++e) {
                const int pos = rng.bounded(int(bytes.size()) + 1);
                const char c = alphabet[rng.bounded(int(alphabet.size()))];
                switch (rng.bounded(3)) {
                case 0:
                    bytes.insert(pos, c);
                    break;
                case 1:
                    if (pos < bytes.size())
                        bytes.remove(pos, 1);
                    break;
                default:
                    if (pos < bytes.size())
                        bytes[pos] = c;
                    break;
                }
            }
            writeFileBytes(prefs.file("ztv.txt"), bytes);
            resetDirectives();
            persisted() = {};
            loadSettings();
            const auto& d = Directives();
            QVERIFY(!d.empty() && d[0] == nullptr);
            for (std::size_t i = 1; i < d.size(); ++i) {
                QVERIFY(d[i] != nullptr);
                QCOMPARE(d[i]->name, d[i]->name.toLower());
                QVERIFY(!d[i]->name.contains(' '));
                QVERIFY(!d[i]->text.contains('\n') && !d[i]->text.contains('\r'));
            }
        }
    }
};

QTEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
