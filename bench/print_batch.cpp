// A batch of 100 card sheets to a PDF file: the program's own drawing (the card-sheet routine on
// the printer surface, yielding to the event loop at every step as it must) against a bare
// QPainter program drawing the same rectangles and texts (floor/print_floor.cpp). Each side runs
// as a whole process of its own; the figures are its CPU time, its wall time, the time the
// drawing took inside it, and its peak memory; and, to tell the yields' share, the CPU time of the
// program's drawing run without them.
//
//   bench_print_batch [runs]      (default 7; needs no display: QT_QPA_PLATFORM=offscreen is set)
#include "platform/PrinterGraphics.h"
#include "platform/Services.h"
#include "printing/CardSheets.h"
#include "settings/PersistedState.h"
#include "support/ChildRuns.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTimer>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr int Sheets = 100;

// The program's side, in a process of its own: prints the milliseconds the drawing took. Without
// yields it shows what the event loop's turns cost apart from the drawing.
int programSide(int argc, char* argv[], const char* pdf, bool yielding)
{
    QApplication app(argc, argv);
    persisted().BatchSize = Sheets;
    persisted().GameSeries = 12;
    QTimer busy; // the main window's timers would be running, so each yield has something to look at
    busy.start(10);
    QElapsedTimer clock;
    clock.start();
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromLocal8Bit(pdf));
        platform::PrinterGraphics graphics(std::move(printer));
        if (yielding)
            printing::drawCardSheets(graphics, platform::yieldOnce);
        else
            printing::drawCardSheets(graphics, [] {});
    } // the job ends here: the file is complete
    std::printf("%lld\n", static_cast<long long>(clock.elapsed()));
    return 0;
}

long long fileSize(const std::string& path)
{
    struct stat s { };
    return stat(path.c_str(), &s) == 0 ? s.st_size : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc > 2 && std::strcmp(argv[1], "--program") == 0)
        return programSide(argc, argv, argv[2], true);
    if (argc > 2 && std::strcmp(argv[1], "--program-without-yields") == 0)
        return programSide(argc, argv, argv[2], false);

    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 7;
    char dir[] = "/tmp/zentrivo-bench-XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    const std::string ours = std::string(dir) + "/program.pdf", bare = std::string(dir) + "/floor.pdf";
    const std::string self = bench::ownFolder() + "bench_print_batch";
    const std::string floor = bench::ownFolder() + "bench_print_floor";

    bench::Figure cpu, wall, drawing, peak, cpuWithoutYields;
    for (int i = 0; i <= runs; ++i) { // the first pair warms the file cache and is not counted
        const bench::ChildRun p = bench::runChild({self, "--program", ours});
        const bench::ChildRun f = bench::runChild({floor, bare, std::to_string(Sheets)});
        const bench::ChildRun q = bench::runChild({self, "--program-without-yields", ours});
        bench::requireSuccess(p, "the program's side");
        bench::requireSuccess(q, "the program's side without yields");
        bench::requireSuccess(f, "the floor");
        if (i == 0)
            continue;
        cpu.add(p.cpuMs, f.cpuMs);
        wall.add(p.wallMs, f.wallMs);
        drawing.add(std::atof(p.out.c_str()), std::atof(f.out.c_str()));
        peak.add(p.peakKb / 1024.0, f.peakKb / 1024.0);
        cpuWithoutYields.add(q.cpuMs, f.cpuMs);
    }
    bench::printHeading("100 card sheets to PDF, whole processes", runs);
    cpu.print("CPU time, user + system", "ms");
    wall.print("wall time", "ms");
    drawing.print("drawing, inside the process", "ms");
    peak.print("peak memory", "MiB");
    cpuWithoutYields.print("CPU time, program without yields", "ms");
    std::printf("PDF size: program %lld bytes, floor %lld bytes\n", fileSize(ours), fileSize(bare));
    std::remove(ours.c_str());
    std::remove(bare.c_str());
    rmdir(dir);
    return 0;
}
