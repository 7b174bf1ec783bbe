// How long the first opening of Preferences takes in a fresh process, from the command to its first
// paint, after the main window is built and painted, against a bare Qt program that opens a window
// of plain widgets with the same texts, the same 39 prize units in a combo box and the same fonts
// (floor/preferences_floor.cpp). Each run is a new process, so font look-ups are cold; the two
// sides run in turn, and neither may write anything on stderr.
//
//   bench_preferences_open [runs]      (uses the display it is given; QT_QPA_PLATFORM=offscreen works)
//   bench_preferences_open --program   one run of the program's side: prints its milliseconds
#include "app/App.h"
#include "board/Window1.h"
#include "platform/Services.h"
#include "platform/Speaker.h"
#include "support/ChildRuns.h"
#include "support/FirstPaint.h"
#include "support/Settle.h"
#include "windows/Preferences.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

class Silent : public Speaker {
public:
    void speak(const QString&, bool) override { }
};

// The timed part, in a function of its own so that an instruction count can be limited to it
// (callgrind --toggle-collect): the command's window built, shown and painted once.
[[gnu::noinline]] QWidget* openPreferences()
{
    QEventLoop loop;
    bench::FirstPaint watcher(loop);
    QWidget* window = Preferences::get();
    window->installEventFilter(&watcher);
    window->show();
    loop.exec();
    window->removeEventFilter(&watcher);
    return window;
}

int programSide(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyProgramLook();
    Silent silent;
    platform::setSpeaker(&silent);
    platform::setMessageBox([](const QString&) {}); // no hot key without X11
    // Not timed: the main window, shown and painted, as when the host chooses the command.
    Window1::get()->show();
    bench::settleFor(500);

    QElapsedTimer clock;
    clock.start();
    openPreferences();
    std::printf("%.3f\n", clock.nsecsElapsed() / 1e6);
    return 0;
}

// One run of a side in a fresh process with its own settings folder; its milliseconds, or a
// failure when it did not finish or wrote anything on stderr.
double timeOne(const QString& program, const QStringList& args, const char* side)
{
    QTemporaryDir config;
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config.path());
    if (!env.contains("XDG_RUNTIME_DIR")) { // else the toolkit notes the default it takes
        QDir(config.path()).mkdir("runtime");
        QFile::setPermissions(config.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert("XDG_RUNTIME_DIR", config.filePath("runtime"));
    }
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(30000);
    const QByteArray err = p.readAllStandardError();
    bool ok = false;
    const double ms = p.readAllStandardOutput().trimmed().toDouble(&ok);
    if (!ok || !err.isEmpty()) {
        std::fprintf(stderr, "%s failed (exit status %d), wrote on stderr:\n%s\n", side, p.exitCode(), err.constData());
        std::exit(1);
    }
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--program") == 0)
        return programSide(argc, argv);

    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    const QString self = QString::fromStdString(bench::ownFolder() + "bench_preferences_open");
    const QString floor = QString::fromStdString(bench::ownFolder() + "bench_preferences_floor");
    bench::printHeading("Preferences, the command to its first paint, fresh processes", runs);
    bench::Figure figure;
    for (int i = 0; i <= runs; ++i) { // the first pair is a warm-up
        const double p = timeOne(self, {"--program"}, "the program's side");
        const double f = timeOne(floor, {}, "the floor");
        if (i > 0)
            figure.add(p, f);
    }
    figure.print("first opening to first paint", "ms");
    return 0;
}
