// One running copy per settings folder, and the signals that end a run going through the close.
#include "app/RunGuard.h"
#include "board/Window1.h"
#include "platform/InstanceLock.h"
#include "platform/Services.h"
#include "support/BoardTestCase.h"

#include <QDir>
#include <QDirIterator>
#include <QSysInfo>
#include <QtTest>

#include <csignal>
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
        out << QStringLiteral("%1 %2 %3").arg(info.fileName()).arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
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

} // namespace

class TestRunGuard : public BoardTestCase {
    Q_OBJECT
private slots:
    // The first copy holds the folder; a second is refused and writes nothing; once the first
    // has gone, the folder is free again. Another folder is another game.
    void oneCopyPerFolder()
    {
        QTemporaryDir other;
        auto first = std::make_unique<InstanceLock>();
        // Whatever name the program shows, a later copy must see that the holder still runs.
        QCoreApplication::setApplicationName(QStringLiteral("Shown Name"));
        QCOMPARE(first->acquire(prefs->path()), InstanceLock::Outcome::Acquired);
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Shown Name"));
        QCoreApplication::setApplicationName({}); // back to the file's name
        const QStringList before = listing(prefs->path());
        InstanceLock second;
        QCOMPARE(second.acquire(prefs->path()), InstanceLock::Outcome::HeldByAnother);
        QCOMPARE(listing(prefs->path()), before);
        InstanceLock elsewhere;
        QCOMPARE(elsewhere.acquire(other.path()), InstanceLock::Outcome::Acquired);

        first.reset();
        QVERIFY(!QFile::exists(InstanceLock::lockFilePath(prefs->path())));
        InstanceLock third;
        QCOMPARE(third.acquire(prefs->path()), InstanceLock::Outcome::Acquired);
    }

    // A lock whose process has ended is taken over, however young; one whose process runs is
    // kept, however old.
    void staleLockIsTakenOver()
    {
        const QString lockFile = InstanceLock::lockFilePath(prefs->path());
        const auto writeLock = [&](qint64 pid) {
            writeFileBytes(lockFile, QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8()
                                         + '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
        };
        writeLock(QCoreApplication::applicationPid());
        {
            QFile f(lockFile);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
        }
        InstanceLock whileRunning;
        QCOMPARE(whileRunning.acquire(prefs->path()), InstanceLock::Outcome::HeldByAnother);

        writeLock(deadPid());
        InstanceLock afterAKill;
        QCOMPARE(afterAKill.acquire(prefs->path()), InstanceLock::Outcome::Acquired);
        QVERIFY(readFileBytes(lockFile).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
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
};

QTEST_MAIN(TestRunGuard)
#include "tst_runGuard.moc"
