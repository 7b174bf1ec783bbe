// The three printouts on real print queues of a private print service (cupsd on a socket of its
// own): a queue that takes the job says nothing, one that refuses it is told to the host.
#include "app/App.h"
#include "board/Window1.h"
#include "platform/PrintDialog.h"
#include "printing/HelpPrintout.h"
#include "settings/PersistedState.h"
#include "support/TestSupport.h"
#include "windows/Help.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <cups/cups.h>

namespace {

// A print service of the test's own: its configuration, spool and socket in a temporary folder.
class PrivatePrintService {
public:
    QString socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }

    // An empty text when the service answers, else what went wrong.
    QString start()
    {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/local/sbin"});
        if (cupsd.isEmpty())
            return QStringLiteral("cupsd not found (scripts/install-deps installs cups-daemon)");
        if (!dir_.isValid())
            return QStringLiteral("no temporary folder");
        const QString root = dir_.path();
        // The service reads its folders as a user of its own.
        QFile::setPermissions(root, QFile::Permissions(0x7755));
        for (const char* sub : {"spool", "cache", "state", "log", "tmp"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(root + "/tmp", QFile::Permissions(0x7777));
        writeFileBytes(root + "/cupsd.conf",
                       QStringLiteral(R"(Listen %1
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
# For a queue that says it takes jobs, but makes none for anyone here.
<Policy nojobs>
  <Limit Create-Job Print-Job>
    AuthType Default
    Require user zentrivo-no-such-user
  </Limit>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)")
                           .arg(socket())
                           .toLocal8Bit());
        writeFileBytes(root + "/cups-files.conf",
                       QStringLiteral(R"(ServerRoot %1
RequestRoot %1/spool
CacheDir %1/cache
StateDir %1/state
TempDir %1/tmp
ErrorLog %1/log/error_log
AccessLog %1/log/access_log
PageLog %1/log/page_log
FileDevice Yes
Sandboxing Relaxed
SystemGroup root
)")
                           .arg(root)
                           .toLocal8Bit());
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.start(cupsd, {"-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"});
        if (!cupsd_.waitForStarted())
            return QStringLiteral("cupsd did not start: ") + cupsd_.errorString();
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            if (cupsd_.state() != QProcess::Running)
                return QStringLiteral("cupsd ended: ") + QString::fromLocal8Bit(cupsd_.readAll())
                    + QString::fromLocal8Bit(readFileBytes(root + "/log/error_log"));
            ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
            if (cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
                return {};
            QTest::qWait(50);
        }
        return QStringLiteral("cupsd does not answer: ")
            + QString::fromLocal8Bit(readFileBytes(root + "/log/error_log"));
    }

    void stop()
    {
        cupsd_.terminate();
        cupsd_.waitForFinished();
    }
    bool running() const { return cupsd_.state() == QProcess::Running; }

    // Runs one of the print service's commands; an empty text when it succeeded, else its output.
    static QString run(const QString& tool, const QStringList& args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QString path = QStandardPaths::findExecutable(tool, {"/usr/sbin", "/usr/bin", "/usr/local/sbin"});
        p.start(path.isEmpty() ? tool : path, args);
        if (p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return {};
        return tool + ": " + QString::fromLocal8Bit(p.readAll()) + p.errorString();
    }

    ~PrivatePrintService() { stop(); }

private:
    QTemporaryDir dir_{QStringLiteral("/tmp/ztv-cups-XXXXXX")};
    QProcess cupsd_;
};

// Every job the queue has had, finished ones included.
int jobsOn(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toLocal8Bit().constData(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(n, jobs);
    return n;
}

// Confirms the next print dialog on the given queue, as the host would, after `meanwhile` ran
// while it was open. With a file, the dialog's "Print to File" writes there.
void confirmPrintDialog(const QString& queue, std::function<void()> meanwhile = {}, const QString& file = {})
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, queue, meanwhile, file] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        const int index = printers ? printers->findText(queue) : -1;
        if (index < 0) {
            // The dialog does not offer the queue: cancelled, so that the check after it fails.
            qWarning("The print dialog does not offer the queue %s", qPrintable(queue));
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(index);
        if (!file.isEmpty())
            dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(file);
        if (meanwhile)
            meanwhile();
        dialog->accept();
    });
    poll->start();
}

} // namespace

class TestPrintRefusal : public QObject {
    Q_OBJECT

    PrivatePrintService service;
    std::unique_ptr<TempPreferences> prefs;
    std::unique_ptr<RecordedServices> services;

    void print(const QString& printout)
    {
        if (printout == "cards") {
            App().SheetPrint();
        } else if (printout == "log") {
            App().printLog();
        } else {
            printing::printHelpText();
        }
    }

private slots:
    void initTestCase()
    {
        // Before the first use of the print system: every client in this process then asks this one.
        qputenv("CUPS_SERVER", service.socket().toLocal8Bit());
        const QString failed = service.start();
        if (!failed.isEmpty())
            QFAIL(qPrintable("The print service cannot run under this test: " + failed));
        for (const char* queue : {"taking", "refusing", "forbidden"})
            QCOMPARE(PrivatePrintService::run("lpadmin", {"-p", queue, "-E", "-v", "file:///dev/null"}), QString());
        QCOMPARE(PrivatePrintService::run("cupsreject", {"refusing"}), QString());
        QCOMPARE(PrivatePrintService::run("lpadmin", {"-p", "forbidden", "-o", "printer-op-policy=nojobs"}), QString());
    }

    void init()
    {
        if (!service.running())
            QCOMPARE(service.start(), QString());
        prefs = std::make_unique<TempPreferences>();
        services = std::make_unique<RecordedServices>();
        persisted() = {};
        persisted().BatchSize = 1;
        Window1::get();
        services->messages.clear(); // the hot key, taken by no one here
    }

    void cleanup()
    {
        delete Window1::existing();
        if (Help* help = Help::existing())
            delete help;
        services.reset();
        prefs.reset();
    }

    // Each printout goes through the same path: a queue that takes the job makes it and nothing
    // is said; a refused job is told, once, and nothing is drawn for a queue that takes no jobs.
    void printouts_data()
    {
        QTest::addColumn<QString>("printout");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<bool>("stopService"); // while the dialog is open
        QTest::addColumn<QString>("message");  // empty: the job is made and nothing said
        QTest::newRow("cards, taken") << "cards"
                                      << "taking" << false << "";
        QTest::newRow("log, taken") << "log"
                                    << "taking" << false << "";
        QTest::newRow("help, taken") << "help"
                                     << "taking" << false << "";
        QTest::newRow("cards, queue rejects jobs")
            << "cards"
            << "refusing" << false
            << R"(The card sheets could not be printed (the printer "refusing" is not accepting jobs).)";
        QTest::newRow("log, queue rejects jobs")
            << "log"
            << "refusing" << false
            << R"(The series log could not be printed (the printer "refusing" is not accepting jobs).)";
        QTest::newRow("help, queue rejects jobs")
            << "help"
            << "refusing" << false
            << R"(The help text could not be printed (the printer "refusing" is not accepting jobs).)";
        // The queue takes jobs, but not from this user: only the answer to the job itself says so,
        // after the whole printout was drawn.
        QTest::newRow("cards, user not allowed")
            << "cards"
            << "forbidden" << false
            << R"(The card sheets could not be printed (you are not allowed to print on the printer "forbidden").)";
        QTest::newRow("log, user not allowed")
            << "log"
            << "forbidden" << false
            << R"(The series log could not be printed (you are not allowed to print on the printer "forbidden").)";
        QTest::newRow("help, user not allowed")
            << "help"
            << "forbidden" << false
            << R"(The help text could not be printed (you are not allowed to print on the printer "forbidden").)";
        QTest::newRow("cards, service stopped while the dialog is open")
            << "cards"
            << "taking" << true << "The card sheets could not be printed (the print service is not available).";
    }
    void printouts()
    {
        QFETCH(QString, printout);
        QFETCH(QString, queue);
        QFETCH(bool, stopService);
        QFETCH(QString, message);
        const int jobsBefore = jobsOn(queue);
        if (printout == "help")
            Help::get()->TextArea1()->setText("Edited by the host.");
        confirmPrintDialog(queue, [&] {
            if (stopService)
                service.stop();
        });
        print(printout);

        QCOMPARE(services->messages, message.isEmpty() ? QStringList() : QStringList{message});
        if (stopService) {
            // Back again: the next printout goes through without a word.
            QCOMPARE(service.start(), QString());
            services->messages.clear();
            confirmPrintDialog(queue);
            print(printout);
            QCOMPARE(services->messages.join("|"), QString());
            QCOMPARE(jobsOn(queue), jobsBefore + 1);
        } else {
            QCOMPARE(jobsOn(queue), jobsBefore + (message.isEmpty() ? 1 : 0));
        }
        // A refused help printout keeps the window and its edits for another try.
        if (printout == "help") {
            flushDeletes();
            QCOMPARE(Help::existing() != nullptr, !message.isEmpty());
        }
    }

    // A job that goes without being finished (a printout left half-way) is handed over without a
    // word: a message box then would run the event loop in the middle of tearing the job down.
    void unfinishedJobSaysNothing()
    {
        confirmPrintDialog("forbidden");
        {
            platform::PrintJob job = platform::openPrintDialog("The card sheets");
            QVERIFY(job.graphics);
            job.graphics->DrawString("half a sheet", 10, 10);
        }
        QCOMPARE(services->messages, QStringList());
    }

    // "Print to File" writes the file itself: it asks the print service nothing, so a service
    // gone meanwhile neither stops it nor is told.
    void printToFileAsksNoService()
    {
        QTemporaryDir out;
        const QString file = out.filePath("cards.pdf");
        confirmPrintDialog(
            "Print to File (PDF)", [&] { service.stop(); }, file);
        print("cards");
        QCOMPARE(services->messages, QStringList());
        QVERIFY(readFileBytes(file).startsWith("%PDF"));
    }
};

QTEST_MAIN(TestPrintRefusal)
#include "tst_print_refusal.moc"
