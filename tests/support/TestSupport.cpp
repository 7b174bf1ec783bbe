#include "support/TestSupport.h"

#include "platform/Services.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

QByteArray readFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TempPreferences::TempPreferences()
    : dir_(std::make_unique<QTemporaryDir>())
{
    hadOld_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    oldValue_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir_->path().toUtf8());
}

TempPreferences::~TempPreferences()
{
    if (hadOld_)
        qputenv("XDG_CONFIG_HOME", oldValue_);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString TempPreferences::path() const { return dir_->path(); }

QString TempPreferences::file(const QString& name) const { return dir_->path() + QLatin1Char('/') + name; }

RecordedServices::RecordedServices()
{
    platform::setMessageBox([this](const QString& text) { messages.append(text); });
    platform::setAskTryAgain([this](const QString& text) {
        messages.append(text);
        return tryAgain.isEmpty() ? false : tryAgain.takeFirst();
    });
    platform::setHoldEventLoop([this](int seconds) { holds.append(seconds); });
    platform::setShiftHeld([this] { return shift; });
}

RecordedServices::~RecordedServices()
{
    platform::setMessageBox({});
    platform::setAskTryAgain({});
    platform::setMayAskHost({});
    platform::setHoldEventLoop({});
    platform::setShiftHeld({});
}

FailingWrites::FailingWrites(Cause cause, const QString& folder)
    : cause_(cause)
    , folder_(folder)
{
    if (cause_ == Cause::ReadOnlyFolder) {
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return;
    }
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    oldLimit_ = limit.rlim_cur;
    std::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit then fails with EFBIG
    limit.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FailingWrites::~FailingWrites()
{
    if (cause_ == Cause::ReadOnlyFolder) {
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return;
    }
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(oldLimit_);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
}

bool FailingWrites::bites() const { return cause_ == Cause::FullDisk || geteuid() != 0; }

RecordingSpeaker::RecordingSpeaker() { platform::setSpeaker(this); }

RecordingSpeaker::~RecordingSpeaker() { platform::setSpeaker(nullptr); }

void RecordingSpeaker::speak(const QString& text, bool interrupt)
{
    texts.append(text);
    interrupts.append(interrupt);
}
