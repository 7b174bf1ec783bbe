#include "app/RunGuard.h"

#include "board/Window1.h"
#include "platform/CloseSignals.h"
#include "platform/InstanceLock.h"
#include "platform/Services.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>

namespace {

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
    if (lock->acquire(folder) == platform::InstanceLock::Outcome::HeldByAnother) {
        delete lock;
        platform::InstanceLock::askToComeForward(folder);
        return false;
    }
    lock->listen(comeForward);
    return true;
}

void tellAlreadyRunning() { platform::messageBox(QStringLiteral("Zentrivo is already running.")); }

void closeOnSessionEnd()
{
    platform::closeOnSignals([](int) { closeTheRun(); });
    // The session manager asks before it ends the session; the close saves as on Quit.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager&) { closeTheRun(); });
}

void closeTheRun()
{
    if (Window1* w = Window1::existing())
        w->close(); // waits, as any close does, for a handler or a message box at work
    else
        QCoreApplication::quit();
}
