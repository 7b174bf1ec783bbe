// The speech queue against a stand-in voice that fails chosen texts: a failure costs only the failed
// text, an interrupting text clears what waits, and a voice that hangs or breaks does not stop it.
#include "platform/SpeakerQueue.h"

#include <QMap>
#include <QTest>
#include <QThread>

using namespace std::chrono_literals;

namespace {

// What the stand-in voices of one test do and have been asked.
struct Script {
    QMap<QString, int> failures;  // text -> how many times it fails before it is said (-1: always)
    QStringList silent;           // texts the voice never reports on
    bool breaksOnFailure = false; // a failure leaves the voice in its error state
    bool finishAtOnce = true;     // otherwise a text is said until finish() is called
    QStringList said;             // every try, retries included
    int stops = 0;
    int voicesBuilt = 0;
};

class StandInVoice : public SpeechEngine {
public:
    explicit StandInVoice(Script& script)
        : script_(script)
    {
        ++script_.voicesBuilt;
    }

    void say(const QString& text) override
    {
        script_.said << text;
        int& left = script_.failures[text];
        if (left != 0) {
            if (left > 0)
                --left;
            broken_ = script_.breaksOnFailure;
            emit failed(); // from inside say(), as some voices do
            return;
        }
        if (script_.silent.contains(text))
            return;
        if (script_.finishAtOnce)
            emit spoken();
    }
    void stop() override { ++script_.stops; }
    bool broken() const override { return broken_; }
    void finish() { emit spoken(); }

private:
    Script& script_;
    bool broken_ = false;
};

struct Fixture {
    Script script;
    StandInVoice* voice = nullptr; // the latest one built
    SpeakerQueue queue{[this] {
                           auto v = std::make_unique<StandInVoice>(script);
                           voice = v.get();
                           return v;
                       },
                       200ms};

    void submit(const QStringList& texts)
    {
        for (const QString& t : texts)
            queue.submit(t, false);
    }
};

} // namespace

class TestSpeakerQueue : public QObject {
    Q_OBJECT
private slots:
    void failureCostsOnlyThatText_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("breaks");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<int>("voicesBuilt");
        QTest::newRow("fails once: said on the retry")
            << 1 << false << QStringList{"1", "14", "14", "2", "Game Paused."} << 1;
        QTest::newRow("fails twice: skipped after one retry")
            << -1 << false << QStringList{"1", "14", "14", "2", "Game Paused."} << 1;
        QTest::newRow("voice stuck in its error state: rebuilt for the retry")
            << 1 << true << QStringList{"1", "14", "14", "2", "Game Paused."} << 2;
    }
    void failureCostsOnlyThatText()
    {
        QFETCH(int, failures);
        QFETCH(bool, breaks);
        Fixture f;
        f.script.failures["14"] = failures;
        f.script.breaksOnFailure = breaks;
        f.submit({"1", "14", "2", "Game Paused."});
        QFETCH(QStringList, said);
        QTRY_COMPARE(f.script.said, said);
        // A retry too many would come before a text submitted after them.
        f.submit({"end"});
        QTRY_COMPARE(f.script.said, said + QStringList{"end"});
        QTEST(f.script.voicesBuilt, "voicesBuilt");
    }

    void everyTextWaitsItsTurn()
    {
        Fixture f;
        f.script.finishAtOnce = false;
        f.submit({"1", "2", "3"});
        QCOMPARE(f.script.said, QStringList{"1"});
        QCoreApplication::processEvents(); // the voice's reports are queued: all delivered now
        QCOMPARE(f.script.said, QStringList{"1"}); // nothing talks over the text being said
        f.voice->finish();
        QTRY_COMPARE(f.script.said, (QStringList{"1", "2"}));
        f.voice->finish();
        QTRY_COMPARE(f.script.said, (QStringList{"1", "2", "3"}));
    }

    void interruptClearsWhatWaits()
    {
        Fixture f;
        f.script.finishAtOnce = false;
        f.submit({"5", "6", "7"});
        f.queue.submit("Test was stopped!", true);
        QCOMPARE(f.script.stops, 1);
        QCOMPARE(f.script.said, (QStringList{"5", "Test was stopped!"}));
        // Texts after the interrupting one wait for it as usual.
        f.submit({"8"});
        QCoreApplication::processEvents();
        QCOMPARE(f.script.said, (QStringList{"5", "Test was stopped!"}));
        f.voice->finish();
        QTRY_COMPARE(f.script.said, (QStringList{"5", "Test was stopped!", "8"}));
    }

    void interruptWhileIdleStopsNothing()
    {
        Fixture f;
        f.queue.submit("All numbers have been called for Game - 3", true);
        QCOMPARE(f.script.stops, 0);
        QCOMPARE(f.script.said, QStringList{"All numbers have been called for Game - 3"});
    }

    void hangingVoiceIsReplaced()
    {
        Fixture f;
        f.script.silent = {"30"};
        f.submit({"30", "31"});
        QTRY_COMPARE_WITH_TIMEOUT(f.script.said, (QStringList{"30", "30", "31"}), 2000);
        // Silent once: the voice is rebuilt and tried again, silent twice: the text is skipped.
        QCOMPARE(f.script.voicesBuilt, 3);
        QVERIFY(f.script.stops >= 2);
    }

    void worksInItsOwnThread()
    {
        Fixture f;
        f.script.silent = {"30"};
        QThread thread;
        f.queue.moveToThread(&thread);
        thread.start();
        for (const char* t : {"30", "31"})
            QMetaObject::invokeMethod(&f.queue, [&f, t] { f.queue.submit(QString::fromLatin1(t), false); });
        const auto said = [&f] { // read in the queue's thread, where the stand-in writes
            QStringList copy;
            QMetaObject::invokeMethod(&f.queue, [&] { copy = f.script.said; }, Qt::BlockingQueuedConnection);
            return copy;
        };
        QTRY_COMPARE_WITH_TIMEOUT(said(), (QStringList{"30", "30", "31"}), 2000);
        QMetaObject::invokeMethod(
            &f.queue, [&f] { f.queue.moveToThread(QCoreApplication::instance()->thread()); },
            Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }

    void noVoiceDropsTextsQuietly()
    {
        int built = 0;
        SpeakerQueue queue([&built] {
            ++built;
            return std::unique_ptr<SpeechEngine>();
        });
        queue.open();
        queue.submit("1", false);
        queue.submit("Game Paused.", true);
        QCOMPARE(built, 1); // no new search for a voice at every text
    }
};

QTEST_GUILESS_MAIN(TestSpeakerQueue)
#include "tst_speakerqueue.moc"
