// Start-up: from the start of the process to the main window's first frame on screen, the real
// program (its own main.cpp: menu bar, App.Event_Open, the window parked at -1000 unshown and
// brought home and shown by Timer11) against a bare Qt program that shows a window with as many labels, buttons,
// sliders, lists and menu items, straight away. Both sides carry the same first-frame probe
// (floor/first_frame_probe.cpp), which prints what the window holds so the two can be compared.
//
//   bench_startup [runs]        (default 15; uses the display it is given, QT_QPA_PLATFORM=offscreen
//                                or an X server)
#include "support/ChildRuns.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Frame {
    double ms = 0;        // process start to first frame
    std::string contents; // the probe's line about the window
};

Frame firstFrame(const std::string& program, const std::string& configDir)
{
    const bench::ChildRun run = bench::runChild({program}, {"XDG_CONFIG_HOME=" + configDir});
    bench::requireSuccess(run, program.c_str());
    const bench::FirstFrame first = bench::requireFirstFrame(run, program.c_str());
    Frame frame;
    frame.ms = (first.ns - run.startNs) / 1e6;
    // The probe's line about the window follows its time stamp.
    frame.contents = run.out.substr(first.lineEnd + 1);
    return frame;
}

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    // A fresh Preferences folder: every run of the program is a first launch (the probe ends the
    // process before the close handler could write anything).
    char configDir[] = "/tmp/zentrivo-bench-XXXXXX";
    if (!mkdtemp(configDir))
        return 1;
    const std::string folder = bench::ownFolder();
    const std::string program = folder + "bench_startup_program", floor = folder + "bench_startup_floor";

    firstFrame(program, configDir); // warm-up: the file cache
    firstFrame(floor, configDir);
    bench::Figure figure;
    Frame p, f;
    for (int i = 0; i < runs; ++i) {
        p = firstFrame(program, configDir);
        f = firstFrame(floor, configDir);
        figure.add(p.ms, f.ms);
    }
    bench::printHeading("Process start to the main window's first frame on screen", runs);
    figure.print("start to first frame", "ms");
    std::printf("program: %sfloor:   %s", p.contents.c_str(), f.contents.c_str());
    rmdir(configDir);
    return 0;
}
