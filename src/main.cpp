// The program's entry: the application object, its menu bar and commands, then the event loop.
#include "app/App.h"
#include "app/MenuBars.h"

#include <QApplication>
#include <QFont>
#include <QTimer>
#include <cstdio>

namespace {
// Without a display the toolkit would abort; say so in one sentence instead.
bool displayAvailable()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}
} // namespace

int main(int argc, char* argv[])
{
    if (!displayAvailable()) {
        std::fputs("Zentrivo needs a graphical display, and none was found (DISPLAY is not set).\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zentrivo"));
    // The windows' texts were sized for a Helvetica-wide system font; wider defaults would clip them.
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Helvetica"));
    QApplication::setFont(font);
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
