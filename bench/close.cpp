// Start to exit with the main window closed at its first paint, as a host who opens the
// program by mistake would: the real program (its own main.cpp; the voice starts at that frame and
// must not hold up the exit) against the bare Qt program of the start-up benchmark. The first-frame
// probe, built to close the window there, is linked into both sides.
//
//   bench_close [runs]        (default 15; uses the display it is given, QT_QPA_PLATFORM=offscreen
//                              or an X server)
#include "support/ChildRuns.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Times {
    double toExit = 0;      // process start to exit
    double frameToExit = 0; // first frame (the close) to exit
};

Times run(const std::string& program, const std::string& configDir)
{
    const bench::ChildRun run = bench::runChild({program}, {"XDG_CONFIG_HOME=" + configDir});
    bench::requireSuccess(run, program.c_str());
    const bench::FirstFrame frame = bench::requireFirstFrame(run, program.c_str());
    Times t;
    t.toExit = run.wallMs;
    t.frameToExit = (run.startNs + run.wallMs * 1e6 - frame.ns) / 1e6;
    return t;
}

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    char configDir[] = "/tmp/zentrivo-bench-XXXXXX";
    if (!mkdtemp(configDir))
        return 1;
    const std::string folder = bench::ownFolder();
    const std::string program = folder + "bench_close_program", floor = folder + "bench_close_floor";
    run(program, configDir); // warm-up: the file cache
    run(floor, configDir);
    bench::Figure toExit, frameToExit;
    for (int i = 0; i < runs; ++i) {
        // Each run of the program is a first launch: the close writes the settings file.
        std::system((std::string("rm -f ") + configDir + "/*").c_str());
        const Times p = run(program, configDir);
        const Times f = run(floor, configDir);
        toExit.add(p.toExit, f.toExit);
        frameToExit.add(p.frameToExit, f.frameToExit);
    }
    bench::printHeading("Process start to exit, the main window closed at its first paint", runs);
    toExit.print("start to exit", "ms");
    frameToExit.print("first paint (close) to exit", "ms");
    std::system((std::string("rm -rf ") + configDir).c_str());
    return 0;
}
