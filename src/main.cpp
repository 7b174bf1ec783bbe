// The program's entry: the application object, its menu bar and commands, then the event loop.
#include "app/App.h"
#include "app/MenuBars.h"
#include "app/RunGuard.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <string>

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
#include <xcb/xcb.h>
#endif

namespace {

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
// The connection that found the display usable, kept until the toolkit has opened its own: an X
// server left with no client (a bare X server, as on a build machine) resets itself, and the
// toolkit's connection would wait some 20 ms for that.
xcb_connection_t* displayProbe = nullptr;

void closeDisplayProbe()
{
    if (displayProbe)
        xcb_disconnect(displayProbe);
    displayProbe = nullptr;
}

// Which display the program runs on. It runs as an X11 client, on Wayland desktops through
// XWayland, because only X11 lets it hold Ctrl+Alt+A for the whole desktop. The toolkit would
// abort on a display it cannot open; the host gets one sentence instead. Returns an empty text
// when the display can be used.
std::string displayProblem()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return {}; // a platform chosen on purpose (tests run offscreen)
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return "Zentrivo runs on Wayland through XWayland, and this session has no XWayland display "
                   "(DISPLAY is not set).";
        return "Zentrivo needs a graphical display, and none was found (DISPLAY is not set).";
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return "Zentrivo could not open the display \"" + qgetenv("DISPLAY").toStdString() + "\" named by DISPLAY.";
    }
    displayProbe = connection;
    return {};
}
#else
std::string displayProblem() { return {}; }
void closeDisplayProbe() { }
#endif

} // namespace

int main(int, char* argv[])
{
    if (const std::string problem = displayProblem(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    // The program takes no command-line arguments; the toolkit's own (-reverse, -qwindowtitle,
    // -platform...) must not act either, so it sees the program's name alone.
    static int argc = 1;
    static char* args[] = {argv[0], nullptr};
    // Under a Wayland compositor the toolkit would prefer a native plugin, where no key can be
    // held for the whole desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, args);
    closeDisplayProbe();
    QApplication::setApplicationName(QStringLiteral("Zentrivo"));
    applyProgramLook();
    // One copy per settings folder: settled before anything reads or writes there.
    const bool claimed = claimSettingsFolder();
    if (!claimed) {
        tellAlreadyRunning();
        return 0;
    }
    closeOnSessionEnd();
    // The main window's close handler ends the run; other windows closing must not.
    QApplication::setQuitOnLastWindowClosed(false);

    App app;
    MenuBar1::get();
    app.bindMenuCommands();
    QTimer::singleShot(0, &app, &App::Event_Open);
    const int result = application.exec();
    // Windows still open when the run ends are closed, so their own close handling runs.
    QApplication::closeAllWindows();
    return result;
}
