#include "app/RunGuard.h"

#include "board/Window1.h"
#include "platform/CloseSignals.h"
#include "platform/InstanceLock.h"
#include "platform/Services.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSessionManager>

#include <optional>

namespace {

Q_LOGGING_CATEGORY(lcRun, "zentrivo.run", QtInfoMsg)

// Brings the main window to the front, where the desktop lets a program do so.
void comeForward()
{
    Window1* w = Window1::existing();
    if (!w || !w->isVisible())
        return; // still opening: it shows itself when ready
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
}

} // namespace

bool claimSettingsFolder()
{
    const QString folder = platform::preferencesFolder();
    // Lives until the program ends: the lock goes only after the close's saves.
    auto* lock = new platform::InstanceLock(QCoreApplication::instance());
    using Outcome = platform::InstanceLock::Outcome;
    switch (lock->acquire(folder)) {
    case Outcome::HeldByAnother:
        delete lock;
        platform::InstanceLock::askToComeForward(folder);
        return false;
    case Outcome::Unguarded:
        qCInfo(lcRun).noquote() << "the settings folder" << folder
                                << "cannot be marked as in use: a second launch for it would not be stopped";
        break;
    case Outcome::Acquired:
    case Outcome::WithoutLockFile:
        // Without a lock file (a read-only folder, a full disk) the socket still keeps a second
        // launch away; what the folder cannot take is told when a save fails.
        break;
    }
    lock->listen(comeForward);
    return true;
}

void tellAlreadyRunning() { platform::messageBox(QStringLiteral("Zentrivo is already running.")); }

void closeOnSessionEnd()
{
    platform::closeOnSignals([](int) { closeTheRun(); });
    // The session manager asks before it ends the session; the close saves as on Quit. A box
    // comes only with its leave, which ends once the answer is given.
    QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, qApp,
        [](QSessionManager& manager) {
            closeForSessionEnd([&manager] { return manager.allowsInteraction(); });
            manager.release();
        },
        Qt::DirectConnection);
}

void closeForSessionEnd(const std::function<bool()>& mayInteract)
{
    // Asked only when a box would come: asking makes the session manager wait for this program's
    // turn at the screen.
    std::optional<bool> leave;
    platform::setMayAskHost([&] {
        if (!leave)
            leave = mayInteract();
        return *leave;
    });
    closeTheRun();
    platform::setMayAskHost([] { return false; });
}

void closeTheRun()
{
    if (Window1* w = Window1::existing())
        w->close(); // waits, as any close does, for a handler or a message box at work
    else
        QCoreApplication::quit();
}
