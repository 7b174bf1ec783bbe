// "Show Log" with a long series log: the program's own command (the viewer created, placed, shown
// and filled by transferData with one yield per row) against a bare Qt program that shows a window
// with five headings over a five-column table and fills it with the same one-yield-per-row loop,
// the table's repaints paused until the end (floor/show_log_floor.cpp). The time runs from the
// command to the filled list painted; each side runs in a process of its own, for several sizes of
// log, so that the time per row shows whether it stays flat as the log grows.
//
//   bench_show_log [runs [rows ...]]    (default 5 runs of 500, 2000 and 5000 rows; needs no display:
//                                        QT_QPA_PLATFORM=offscreen is set unless given)
#include "app/App.h"
#include "app/MenuBars.h"
#include "board/Window1.h"
#include "platform/Services.h"
#include "support/ChildRuns.h"
#include "support/Settle.h"
#include "windows/ZTVLog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstring>
#include <string>

namespace {

// The program's side: a Preferences folder whose log has `rows` rows, the program started as its
// main() does, then the command; prints its milliseconds.
int programSide(int argc, char* argv[], int rows)
{
    char dir[] = "/tmp/zentrivo-bench-XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    setenv("XDG_CONFIG_HOME", dir, 1);
    QApplication application(argc, argv);
    bench::useHelvetica();
    QApplication::setQuitOnLastWindowClosed(false);
    {
        QFile log(QDir(platform::preferencesFolder()).filePath(QStringLiteral("ztvlog.txt")));
        QDir().mkpath(platform::preferencesFolder());
        if (!log.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 1; i <= rows; ++i)
            log.write(QStringLiteral("%1\t3/14/26\t%2\t%3\t$%4.00\n")
                          .arg(i)
                          .arg(i % 30 + 1)
                          .arg(i % 75 + 1)
                          .arg(i * 5)
                          .toUtf8());
    }
    // Without an X server the hot key cannot be had; the box would wait for a host.
    platform::setMessageBox([](const QString&) {});

    App app;
    MenuBar1::get();
    app.bindMenuCommands();
    app.Event_Open();
    bench::settleFor(300); // the main window comes home (Timer11) and settles

    QElapsedTimer clock;
    clock.start();
    app.LogShowLog_Action();
    Listbox* list = ZTVLog::get()->LB1();
    while (!list->updatesEnabled()) // the last rows wait at most a frame for their repaint
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    const qint64 ms = clock.elapsed();
    if (list->ListCount() != rows) {
        std::fprintf(stderr, "the viewer lists %d rows, not %d\n", list->ListCount(), rows);
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(ms));
    std::fflush(stdout);
    QDir(dir).removeRecursively();
    std::_Exit(0); // the close handler would save the series: not part of the measurement
}

} // namespace

int main(int argc, char* argv[])
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc > 2 && std::strcmp(argv[1], "--program") == 0)
        return programSide(argc, argv, std::atoi(argv[2]));

    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 5;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {500, 2000, 5000};
    const std::string self = bench::ownFolder() + "bench_show_log";
    const std::string floor = bench::ownFolder() + "bench_show_log_floor";

    bench::printHeading("Show Log, command to the filled list painted", runs);
    for (int rows : sizes) {
        bench::Figure total, perRow;
        for (int i = 0; i <= runs; ++i) { // the first pair is a warm-up
            const bench::ChildRun p = bench::runChild({self, "--program", std::to_string(rows)});
            const bench::ChildRun f = bench::runChild({floor, std::to_string(rows)});
            bench::requireSuccess(p, "the program's side");
            bench::requireSuccess(f, "the floor");
            if (i == 0)
                continue;
            const double pm = std::atof(p.out.c_str()), fm = std::atof(f.out.c_str());
            total.add(pm, fm);
            perRow.add(pm * 1000 / rows, fm * 1000 / rows);
        }
        const std::string what = std::to_string(rows) + " rows";
        total.print(what.c_str(), "ms");
        perRow.print((what + ", per row").c_str(), "us");
    }
    return 0;
}
