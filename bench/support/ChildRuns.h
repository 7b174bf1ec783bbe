// Runs a benchmark's two sides as separate processes, in turn, and sums up what they took.
// Header only: each benchmark includes it as "support/ChildRuns.h".
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

inline long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The folder of this executable, where the build puts the other benchmark programs too.
inline std::string ownFolder()
{
    char path[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string p(path, n > 0 ? size_t(n) : 0);
    return p.substr(0, p.rfind('/') + 1);
}

struct ChildRun {
    long long startNs = 0; // CLOCK_MONOTONIC just before the process was started
    double wallMs = 0;     // start to exit
    double cpuMs = 0;      // user + system time of the process
    long peakKb = 0;
    int status = -1; // exit status, or -1 when it did not exit normally
    std::string out; // what it wrote to standard output
};

// Starts argv[0] with the given extra environment entries ("NAME=value") and waits for it; `started`,
// if given, is told the process id once it runs.
inline ChildRun runChild(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                         const std::function<void(pid_t)>& started = {})
{
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& mine) {
            return entry.compare(0, mine.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
        });
        if (!replaced)
            envStrings.push_back(entry);
    }
    envStrings.insert(envStrings.end(), env.begin(), env.end());
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : envStrings)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int pipeFds[2];
    ChildRun run;
    if (pipe(pipeFds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    pid_t pid = 0;
    run.startNs = monotonicNs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        return run;
    }
    if (started)
        started(pid);
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;)
        if (n > 0)
            run.out.append(buffer, size_t(n));
        else if (errno != EINTR)
            break;
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    run.wallMs = (monotonicNs() - run.startNs) / 1e6;
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.peakKb = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// One figure of both sides: each side's median and the median of the ratios of the pairs, which
// holds when the machine's speed drifts between pairs.
struct Figure {
    std::vector<double> program, floor;
    void add(double p, double f)
    {
        program.push_back(p);
        floor.push_back(f);
    }
    double ratio() const
    {
        std::vector<double> r;
        for (size_t i = 0; i < program.size() && i < floor.size(); ++i)
            r.push_back(floor[i] > 0 ? program[i] / floor[i] : 0);
        return median(r);
    }
    void print(const char* what, const char* unit) const
    {
        std::printf("%-34s %10.1f %10.1f %8.2fx   (%s; %.1f to %.1f against %.1f to %.1f)\n", what, median(program),
                    median(floor), ratio(), unit, *std::min_element(program.begin(), program.end()),
                    *std::max_element(program.begin(), program.end()), *std::min_element(floor.begin(), floor.end()),
                    *std::max_element(floor.begin(), floor.end()));
    }
};

inline void printHeading(const char* title, int runs)
{
    std::printf("%s, median of %d runs of each, in turn\n", title, runs);
    std::printf("%-34s %10s %10s %9s\n", "", "program", "floor", "ratio");
}

// A side that failed makes the whole figure meaningless: say so and stop.
inline void requireSuccess(const ChildRun& run, const char* side)
{
    if (run.status == 0)
        return;
    std::fprintf(stderr, "%s failed (exit status %d); its output:\n%s\n", side, run.status, run.out.c_str());
    std::exit(1);
}

// The first-frame probe's time stamp (CLOCK_MONOTONIC, ns) in a side's output, and where its
// line ends; a side that printed none makes the figure meaningless: say so and stop.
struct FirstFrame {
    long long ns = 0;
    size_t lineEnd = 0;
};
inline FirstFrame requireFirstFrame(const ChildRun& run, const char* side)
{
    const size_t at = run.out.find("first-frame-ns ");
    const size_t lineEnd = at == std::string::npos ? at : run.out.find('\n', at);
    if (lineEnd == std::string::npos) {
        std::fprintf(stderr, "%s printed no first frame:\n%s\n", side, run.out.c_str());
        std::exit(1);
    }
    return {std::atoll(run.out.c_str() + at + 15), lineEnd};
}

} // namespace bench
