#include "support/TestSupport.h"

#include "platform/Services.h"

#include <QStandardPaths>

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
    platform::setHoldEventLoop([this](int seconds) { holds.append(seconds); });
    platform::setShiftHeld([this] { return shift; });
}

RecordedServices::~RecordedServices()
{
    platform::setMessageBox({});
    platform::setHoldEventLoop({});
    platform::setShiftHeld({});
}
