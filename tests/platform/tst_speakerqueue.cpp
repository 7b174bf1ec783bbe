// The speech queue against a stand-in voice: every text waits until the one before it has been
// heard, an interrupting text clears what waits, a failure costs only that text, and a voice that
// never reports does not stop the queue.
#include "platform/SpeakerQueue.h"

#include <QTest>
#include <QThread>

using namespace std::chrono_literals;

namespace {

// What the stand-in voices of one test do and have been asked.
struct Script {
    QStringList failing;      // texts the voice cannot say
    QStringList silent;       // texts the voice never reports on
    bool finishAtOnce = true; // otherwise a text is said until finish() is called
    QStringList said;
    int stops = 0;
};

// Reports as the real voice does: later, from the event loop, and only for the text being said.
class StandInVoice : public SpeechEngine {
public:
    explicit StandInVoice(Script& script)
        : script_(script)
    {
    }

    void say(const QString& text) override
    {
        script_.said << text;
        const int id = ++current_;
        if (script_.failing.contains(text))
            QMetaObject::invokeMethod(
                this,
                [this, id] {
                    if (id == current_)
                        emit failed();
                },
                Qt::QueuedConnection);
        else if (script_.finishAtOnce && !script_.silent.contains(text))
            QMetaObject::invokeMethod(
                this, [this, id] { finish(id); }, Qt::QueuedConnection);
    }
    void stop() override
    {
        ++script_.stops;
        ++current_;
    }
    void finish() { finish(current_); }

private:
    void finish(int id)
    {
        if (id == current_)
            emit spoken();
    }

    Script& script_;
    int current_ = 0;
};

struct Fixture {
    Script script;
    StandInVoice* voice = nullptr;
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
    void everyTextWaitsUntilTheOneBeforeIsHeard()
    {
        Fixture f;
        f.script.finishAtOnce = false;
        f.submit({"1", "2", "3"});
        QCOMPARE(f.script.said, QStringList{"1"});
        QCoreApplication::processEvents();         // the voice's reports are queued: all delivered now
        QCOMPARE(f.script.said, QStringList{"1"}); // nothing talks over the text being said
        f.voice->finish();
        QCOMPARE(f.script.said, (QStringList{"1", "2"}));
        f.voice->finish();
        QCOMPARE(f.script.said, (QStringList{"1", "2", "3"}));
    }

    void interruptCutsOffAndClearsWhatWaits()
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
        QCOMPARE(f.script.said, (QStringList{"5", "Test was stopped!", "8"}));
    }

    // The voice's report ends the text it was about, however soon an interrupt follows it.
    void reportBeforeAnInterruptEndsOnlyItsText()
    {
        Fixture f;
        f.script.finishAtOnce = false;
        f.submit({"5", "6"});
        f.voice->finish();
        f.queue.submit("Callback of numbers was stopped!", true);
        f.submit({"7"});
        QCoreApplication::processEvents();
        QCOMPARE(f.script.said, (QStringList{"5", "6", "Callback of numbers was stopped!"}));
    }

    void interruptWhileIdleStopsNothing()
    {
        Fixture f;
        f.queue.submit("All numbers have been called for Game - 3", true);
        QCOMPARE(f.script.stops, 0);
        QCOMPARE(f.script.said, QStringList{"All numbers have been called for Game - 3"});
    }

    void failureOrSilenceCostsOnlyThatText_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("fails") << false;
        QTest::newRow("never reports") << true;
    }
    void failureOrSilenceCostsOnlyThatText()
    {
        QFETCH(bool, silent);
        Fixture f;
        (silent ? f.script.silent : f.script.failing) << "14";
        f.submit({"1", "14", "2", "Game Paused."});
        QTRY_COMPARE_WITH_TIMEOUT(f.script.said, (QStringList{"1", "14", "2", "Game Paused."}), 2000);
        QCOMPARE(f.script.stops, silent ? 1 : 0); // a voice silent that long is cut off
    }

    void worksInItsOwnThread()
    {
        Fixture f;
        QThread thread;
        f.queue.moveToThread(&thread);
        thread.start();
        for (const char* t : {"30", "31", "32"})
            QMetaObject::invokeMethod(&f.queue, [&f, t] { f.queue.submit(QString::fromLatin1(t), false); });
        const auto said = [&f] { // read in the queue's thread, where the stand-in writes
            QStringList copy;
            QMetaObject::invokeMethod(
                &f.queue, [&] { copy = f.script.said; }, Qt::BlockingQueuedConnection);
            return copy;
        };
        QTRY_COMPARE_WITH_TIMEOUT(said(), (QStringList{"30", "31", "32"}), 2000);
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
