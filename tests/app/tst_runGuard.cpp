// One running copy per settings folder, and the signals that end a run going through the close.
#include "app/RunGuard.h"
#include "board/Window1.h"
#include "platform/InstanceLock.h"
#include "platform/Services.h"
#include "support/BoardTestCase.h"

#include <QDir>
#include <QDirIterator>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::InstanceLock;

namespace {

// Names, sizes and times of everything in a folder.
QStringList listing(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        out << QStringLiteral("%1 %2 %3")
                   .arg(info.fileName())
                   .arg(info.size())
                   .arg(info.lastModified().toMSecsSinceEpoch());
    }
    out.sort();
    return out;
}

// The number of a process that has ended.
qint64 deadPid()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// Whether a file with something in it can be written in the folder (it is removed again).
bool canWriteAFile(const QString& folder)
{
    QFile probe(folder + QStringLiteral("/probe"));
    const bool written = probe.open(QIODevice::WriteOnly) && probe.write(QByteArray(512, 'x')) == 512 && probe.flush();
    probe.remove();
    return written;
}

// A folder that takes no file for root either, while the object lives: bound read-only over
// itself, or covered by a small file system filled up. The mount is made in a mount namespace
// of the test's own thread, so nothing outside the test sees it.
class MountedFolder {
public:
    enum Kind { ReadOnly, Full };
    MountedFolder(Kind kind, const QString& folder)
        : folder_(QFile::encodeName(folder))
    {
        static const QString privateNamespace = [] {
            if (::unshare(CLONE_NEWNS) != 0)
                return QStringLiteral("no mount namespace of its own (%1)")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return QStringLiteral("mounts stay shared (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return QString();
        }();
        error = privateNamespace;
        if (!error.isEmpty())
            return;
        const bool mounted = kind == ReadOnly
            ? ::mount(folder_.constData(), folder_.constData(), nullptr, MS_BIND, nullptr) == 0
                && ::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0
            : ::mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted) {
            error
                = QStringLiteral("cannot mount over the folder (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = true;
        if (kind == Full) {
            QFile filler(folder + QStringLiteral("/filler"));
            if (filler.open(QIODevice::WriteOnly))
                while (filler.write(QByteArray(4096, 'x')) > 0 && filler.flush()) { }
        }
    }
    ~MountedFolder()
    {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    QString error; // why the folder could not be prepared; empty when it is

private:
    QByteArray folder_;
    bool mounted_ = false;
};

} // namespace

class TestRunGuard : public BoardTestCase {
    Q_OBJECT
private slots:
    // The first copy holds the folder, by any path that leads to it, however old its lock; a
    // second is refused and writes nothing; once the first has gone, the folder is free again.
    // Another folder is another game.
    void oneCopyPerFolder()
    {
        QTemporaryDir other;
        auto first = std::make_unique<InstanceLock>();
        // Whatever name the program shows, a later copy must see that the holder still runs.
        QCoreApplication::setApplicationName(QStringLiteral("Shown Name"));
        QCOMPARE(first->acquire(prefs->path()), InstanceLock::Outcome::Acquired);
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Shown Name"));
        QCoreApplication::setApplicationName({}); // back to the file's name
        {
            QFile lock(InstanceLock::lockFilePath(prefs->path()));
            QVERIFY(lock.open(QIODevice::ReadWrite));
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
        }
        const QStringList before = listing(prefs->path());
        InstanceLock second;
        QCOMPARE(second.acquire(prefs->path()), InstanceLock::Outcome::HeldByAnother);
        const QString link = other.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(prefs->path(), link));
        InstanceLock throughALink;
        QCOMPARE(throughALink.acquire(link), InstanceLock::Outcome::HeldByAnother);
        QCOMPARE(listing(prefs->path()), before);
        InstanceLock elsewhere;
        QCOMPARE(elsewhere.acquire(other.path()), InstanceLock::Outcome::Acquired);

        first.reset();
        QVERIFY(!QFile::exists(InstanceLock::lockFilePath(prefs->path())));
        InstanceLock third;
        QCOMPARE(third.acquire(prefs->path()), InstanceLock::Outcome::Acquired);
    }

    // A lock left in the folder blocks a launch only while a copy that runs for this folder may
    // hold it; a lock whose number now belongs to another process is taken over.
    void lockLeftInTheFolder_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("blocks");
        QTest::newRow("a killed copy") << "dead" << false;
        QTest::newRow("number reused by a copy for another folder") << "copy elsewhere" << false;
        QTest::newRow("number reused by another program") << "other program" << false;
        QTest::newRow("a copy on another machine") << "other machine" << true;
        // A copy that this machine's socket does not reach (another network namespace)
        QTest::newRow("held open and locked by a live process") << "locked" << true;
    }
    void lockLeftInTheFolder()
    {
        QFETCH(QString, holder);
        QFETCH(bool, blocks);
        const QString lockFile = InstanceLock::lockFilePath(prefs->path());
        const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const QString host = QSysInfo::machineHostName();
        const auto writeLock = [&](qint64 pid, const QString& application, const QString& machine) {
            writeFileBytes(lockFile,
                           QByteArray::number(pid) + '\n' + application.toUtf8() + '\n' + machine.toUtf8() + '\n');
        };
        QTemporaryDir otherFolder;
        InstanceLock elsewhere;
        QProcess program;
        QLockFile held(lockFile);
        if (holder == "dead") {
            writeLock(deadPid(), self, host);
        } else if (holder == "copy elsewhere") {
            QCOMPARE(elsewhere.acquire(otherFolder.path()), InstanceLock::Outcome::Acquired);
            writeLock(QCoreApplication::applicationPid(), self, host);
        } else if (holder == "other program") {
            program.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY(program.waitForStarted());
            writeLock(program.processId(), QStringLiteral("sleep"), host);
        } else if (holder == "other machine") {
            writeLock(QCoreApplication::applicationPid(), self, QStringLiteral("another-machine.example"));
        } else {
            QVERIFY(held.tryLock(0));
        }
        const QByteArray before = readFileBytes(lockFile);

        InstanceLock launch;
        const auto outcome = launch.acquire(prefs->path());
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        if (blocks) {
            QCOMPARE(outcome, InstanceLock::Outcome::HeldByAnother);
            QCOMPARE(readFileBytes(lockFile), before);
        } else {
            QCOMPARE(outcome, InstanceLock::Outcome::Acquired);
            QVERIFY(readFileBytes(lockFile).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
        }
    }

    // Where no lock file can be made (a read-only folder, even for root; a full disk) or a
    // killed copy's lock cannot be removed, a copy still runs, and a second one for the folder is
    // still refused and reaches the first. Once the first has gone, the folder is free again.
    void folderThatTakesNoLock_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("staleLock");
        QTest::newRow("read-only") << int(MountedFolder::ReadOnly) << false;
        QTest::newRow("read-only, a killed copy's lock") << int(MountedFolder::ReadOnly) << true;
        QTest::newRow("full disk") << int(MountedFolder::Full) << false;
    }
    void folderThatTakesNoLock()
    {
        QFETCH(int, kind);
        QFETCH(bool, staleLock);
        const QString lockFile = InstanceLock::lockFilePath(prefs->path());
        if (staleLock)
            writeFileBytes(
                lockFile, QByteArray::number(deadPid()) + "\nzentrivo\n" + QSysInfo::machineHostName().toUtf8() + '\n');
        MountedFolder mounted(MountedFolder::Kind(kind), prefs->path());
        if (!mounted.error.isEmpty())
            QSKIP(qPrintable(mounted.error));
        QVERIFY2(!canWriteAFile(prefs->path()), "the folder still takes files");
        const QStringList before = listing(prefs->path());

        auto first = std::make_unique<InstanceLock>();
        QCOMPARE(first->acquire(prefs->path()), InstanceLock::Outcome::WithoutLockFile);
        int calls = 0;
        first->listen([&] { ++calls; });
        QCOMPARE(listing(prefs->path()), before);
        InstanceLock second;
        QCOMPARE(second.acquire(prefs->path()), InstanceLock::Outcome::HeldByAnother);
        QVERIFY(InstanceLock::askToComeForward(prefs->path()));
        QTRY_COMPARE(calls, 1);

        first.reset();
        InstanceLock third;
        QCOMPARE(third.acquire(prefs->path()), InstanceLock::Outcome::WithoutLockFile);
        QCOMPARE(listing(prefs->path()), before);
    }

    // A later copy's request reaches the running copy's listener; with no copy listening there
    // is no one to tell.
    void laterCopyAsksTheRunningOneForward()
    {
        QVERIFY(!InstanceLock::askToComeForward(prefs->path()));
        InstanceLock running;
        QCOMPARE(running.acquire(prefs->path()), InstanceLock::Outcome::Acquired);
        int calls = 0;
        running.listen([&] { ++calls; });
        QVERIFY(InstanceLock::askToComeForward(prefs->path()));
        QTRY_COMPARE(calls, 1);
        QVERIFY(InstanceLock::askToComeForward(prefs->path()));
        QTRY_COMPARE(calls, 2);
    }

    // Each signal closes the main window through its close handler: the call is saved. A signal
    // that comes while a handler yields waits for it, as any close does.
    void signalsCloseTheWindow_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("TERM") << SIGTERM;
        QTest::newRow("HUP") << SIGHUP;
        QTest::newRow("INT") << SIGINT;
    }
    void signalsCloseTheWindow()
    {
        QFETCH(int, signal);
        closeOnSessionEnd();
        QPointer<Window1> w = launch();
        w->PauseContinue_Action(); // Start: the first number
        bool closedDuringYield = false;
        QTimer::singleShot(0, w, [&] {
            ::raise(signal);
            QCoreApplication::processEvents(); // the signal's notifier: the close is held
            closedDuringYield = !w;
        });
        platform::yieldOnce();
        QVERIFY(!closedDuringYield);
        QTRY_VERIFY(readFileBytes(prefs->file("ztv.txt")).contains("#NumbersCalled 1\n#NewGame False\n"));
        flushDeletes();
        QVERIFY(!w);
    }

    // At the session's end the close saves as always. Only a save that fails asks the session
    // manager for leave to show a box, before showing it; without leave, nothing is shown and the
    // run ends. A close that must wait for a handler comes after the session manager's answer,
    // and shows nothing.
    void sessionEnd_data()
    {
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<bool>("leave");
        QTest::addColumn<bool>("closeWaits");
        QTest::addColumn<QStringList>("seen"); // leave asked for, and boxes shown
        const QStringList askedThenBox{"leave?", "Try Again?"};
        QTest::newRow("saved") << false << true << false << QStringList();
        QTest::newRow("save fails, no leave") << true << false << false << QStringList{"leave?"};
        QTest::newRow("save fails, leave") << true << true << false << askedThenBox;
        QTest::newRow("save fails after a handler") << true << true << true << QStringList();
    }
    void sessionEnd()
    {
        QFETCH(bool, saveFails);
        QFETCH(bool, leave);
        QFETCH(bool, closeWaits);
        QFETCH(QStringList, seen);
        QPointer<Window1> w = launch();
        w->PauseContinue_Action(); // Start: the first number
        QStringList events;
        platform::setAskTryAgain([&](const QString& text) {
            if (text.contains("could not be saved"))
                events << "Try Again?";
            return false;
        });
        std::unique_ptr<FailingWrites> full;
        if (saveFails)
            full = std::make_unique<FailingWrites>(FailingWrites::Cause::FullDisk, prefs->path());
        if (saveFails && !(leave && !closeWaits))
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("^the session ends, and its manager allows no question; "
                                                    "not saved:\nThe settings and the board could not be saved"));
        const auto sessionEnds = [&] {
            closeForSessionEnd([&] {
                events << "leave?";
                return leave;
            });
        };
        if (closeWaits) {
            QTimer::singleShot(0, w, sessionEnds);
            platform::yieldOnce(); // a handler at work: the close waits for it
            QVERIFY(w);
        } else {
            sessionEnds();
        }
        QTRY_VERIFY(!w);
        full.reset();
        QCOMPARE(events, seen);
        QCOMPARE(readFileBytes(prefs->file("ztv.txt")).contains("#NumbersCalled 1\n"), !saveFails);
    }
};

QTEST_MAIN(TestRunGuard)
#include "tst_runGuard.moc"
