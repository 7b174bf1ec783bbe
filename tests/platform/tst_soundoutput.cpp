// The sound output against a private sound server: a piece is reported once it has been played to
// its end, never for a piece cut off; without a server at once, and the server is found again when
// it comes back.
#include "platform/SoundOutput.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <cmath>
#include <mutex>

namespace {

constexpr int Rate = 16000;

// A tone of the given length, loud enough to be anything but silence.
std::vector<std::int16_t> tone(int ms)
{
    std::vector<std::int16_t> s(static_cast<std::size_t>(Rate * ms / 1000));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.2));
    return s;
}

// The reports of one output: which pieces, and how long after their play() each came.
struct Reports {
    Reports() { clock.start(); }

    std::mutex mutex;
    QElapsedTimer clock;
    std::vector<std::pair<std::uint64_t, qint64>> played;
    qint64 playedAt = 0;

    SoundOutput::Played callback()
    {
        return [this](std::uint64_t id) {
            std::lock_guard lock(mutex);
            played.emplace_back(id, clock.elapsed() - playedAt);
        };
    }
    void play(SoundOutput& out, int ms, std::uint64_t id)
    {
        {
            std::lock_guard lock(mutex);
            playedAt = clock.elapsed();
        }
        out.play(tone(ms), id);
    }
    std::size_t count()
    {
        std::lock_guard lock(mutex);
        return played.size();
    }
    std::pair<std::uint64_t, qint64> at(std::size_t i)
    {
        std::lock_guard lock(mutex);
        return played.at(i);
    }
};

// A PulseAudio server of the test's own, with a null sink, at `socket`.
class Server {
public:
    explicit Server(const QString& folder)
        : folder_(folder)
    {
    }
    ~Server() { stop(); }
    QString socket() const { return folder_ + "/native"; }
    // Starts the server and waits until it answers; false when it does not start or answer.
    bool start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", folder_);
        env.insert("XDG_RUNTIME_DIR", folder_);
        process_.setProcessEnvironment(env);
        process_.start("pulseaudio",
                       {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "-L",
                        "module-null-sink sink_name=hall rate=16000 channels=1 format=s16le", "-L",
                        "module-native-protocol-unix socket=" + socket() + " auth-anonymous=1"});
        if (!process_.waitForStarted())
            return false;
        for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(50))
            if (answers())
                return true;
        return false;
    }
    bool answers() const
    {
        QProcess pactl;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PULSE_SERVER", "unix:" + socket());
        pactl.setProcessEnvironment(env);
        pactl.start("pactl", {"info"});
        return pactl.waitForFinished() && pactl.exitCode() == 0;
    }
    void stop()
    {
        process_.terminate();
        process_.waitForFinished();
    }

private:
    QString folder_;
    QProcess process_;
};

} // namespace

class TestSoundOutput : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(folder_.isValid());
        QVERIFY(QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PULSE_SERVER", ("unix:" + folder_.path() + "/native").toUtf8());
    }

    // Done means heard: each piece is reported when it has been played, not when it was handed
    // over; a piece cut off by the next or by stop() is never reported.
    void reportedOncePlayedToItsEnd()
    {
        Server server(folder_.path());
        QVERIFY2(server.start(), "no sound server: is pulseaudio installed (scripts/install-deps test)?");
        Reports reports;
        SoundOutput out(Rate, reports.callback());
        out.connect();

        reports.play(out, 600, 1);
        QTRY_COMPARE_WITH_TIMEOUT(reports.count(), std::size_t(1), 5000);
        QCOMPARE(reports.at(0).first, std::uint64_t(1));
        QVERIFY2(reports.at(0).second >= 580, qPrintable(QString::number(reports.at(0).second)));

        reports.play(out, 2000, 2);
        reports.play(out, 2000, 3); // cuts the one before
        out.stop();                 // cuts this one
        reports.play(out, 300, 4);
        QTRY_COMPARE_WITH_TIMEOUT(reports.count(), std::size_t(2), 5000);
        QCOMPARE(reports.at(1).first, std::uint64_t(4));
        QVERIFY2(reports.at(1).second >= 280, qPrintable(QString::number(reports.at(1).second)));
    }

    // Without a server a piece is reported at once, in silence; a server that comes later plays the
    // next piece.
    void silentWithoutServerAndFoundAgain()
    {
        Reports reports;
        SoundOutput out(Rate, reports.callback());
        out.connect();
        reports.play(out, 1000, 1);
        QTRY_COMPARE_WITH_TIMEOUT(reports.count(), std::size_t(1), 5000);
        QVERIFY2(reports.at(0).second < 500, qPrintable(QString::number(reports.at(0).second)));

        Server server(folder_.path());
        QVERIFY2(server.start(), "no sound server: is pulseaudio installed (scripts/install-deps test)?");
        reports.play(out, 600, 2);
        QTRY_COMPARE_WITH_TIMEOUT(reports.count(), std::size_t(2), 5000);
        QVERIFY2(reports.at(1).second >= 580, qPrintable(QString::number(reports.at(1).second)));
    }

private:
    QTemporaryDir folder_;
};

QTEST_GUILESS_MAIN(TestSoundOutput)
#include "tst_soundoutput.moc"
