#include "app/RunGuard.h"

#include "board/Window1.h"
#include "platform/CloseSignals.h"
#include "platform/InstanceLock.h"
#include "platform/Services.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>

namespace {

constexpr int AnswerOtherCopiesAfterMs = 100;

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
    // A later copy is answered once there is a window to bring forward: the main window comes on
    // screen about this long after start, parked off screen until then. Listening costs the start
    // about a millisecond, and a later copy that calls sooner finds no one: it still says that
    // this one runs.
    QTimer::singleShot(AnswerOtherCopiesAfterMs, lock, [lock] { lock->listen(comeForward); });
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
