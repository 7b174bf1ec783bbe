// Speech heard through the sound server: from a call to its first sound, the pace of numbers read
// on a 2 s tick (as Call Back reads them), whether every text is heard whole, and how soon an
// interrupt silences a text. The program's side is its own speech path (platform::speak: the queue,
// the speech thread, flite, the output); the floor (floor/speech_floor.cpp) is a bare program
// writing the same voice's samples to the server from one loop. Both run as fresh processes in
// turn while this harness records the server's monitor, finds where each sound begins and ends,
// and compares each text heard, sample for sample, with what the voice makes of it.
//
//   bench_speech [runs] [--hold-up]
//       runs: of each side (default 3). Needs a sound server whose default sink plays 16-bit mono at
//       16 kHz, so that the recording of its monitor is exact, e.g. a private PulseAudio with such a
//       null sink: PULSE_SERVER=unix:...
//       --hold-up: each side's process is stopped for 250 ms every 700 ms while it runs, as a machine
//       too busy to run it for a while does; what the server holds must carry each text through.
#include "HeardTexts.h"
#include "platform/Speaker.h"
#include "platform/VoiceSamples.h"
#include "support/ChildRuns.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <numeric>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <sstream>
#include <sys/syscall.h>
#include <thread>
#include <vector>

namespace {

constexpr int Rate = 16000;
constexpr int Numbers = 20;
constexpr int Cuts = 5;
// Said whole, one every 3.5 s, after the numbers (the floor says the same).
const char* const Wholes[]
    = {"And - the winning number is 42", "Game Paused.", "Callback of numbers was stopped!", "Called Numbers:"};
constexpr int WholeCount = int(std::size(Wholes));
const char* const CutText = "All numbers have been called for Game - 12";

QString number(int step) { return QString::number(step * 7 % 75 + 1); }

class FirstFrame : public QObject {
public:
    explicit FirstFrame(std::function<void()> then)
        : then_(std::move(then))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && then_) {
            watched->removeEventFilter(this);
            std::exchange(then_, nullptr)();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

// The program's side: the same texts at the same moments as the floor. As at a launch, a window is
// shown and the voice is started after its first frame (its libraries load then, 30 ms after the
// frame); the first number comes 100 ms after the frame.
int programMain(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget window;
    window.resize(200, 100);
    window.show();
    platform::startSpeechAfterFirstFrame(&window);
    int step = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (step < Numbers) {
            std::printf("call %lld\n", bench::monotonicNs());
            platform::speak(number(step), false);
            tick.setInterval(2000);
        } else if (step < Numbers + WholeCount) {
            std::printf("call %lld\n", bench::monotonicNs());
            platform::speak(QString::fromUtf8(Wholes[step - Numbers]), false);
            tick.setInterval(3500);
        } else if (step < Numbers + WholeCount + Cuts) {
            std::printf("long %lld\n", bench::monotonicNs());
            platform::speak(QString::fromUtf8(CutText), false);
            QTimer::singleShot(800, Qt::PreciseTimer, [] {
                std::printf("cut %lld\n", bench::monotonicNs());
                platform::speak(QString(), true);
            });
            tick.setInterval(2500);
        } else {
            app.quit();
        }
        ++step;
    });
    FirstFrame watch([&] { tick.start(100); });
    window.windowHandle()->installEventFilter(&watch);
    const int code = app.exec();
    std::fflush(stdout);
    return code;
}

// The server's monitor, every sample kept, with the time of each 5 ms block as it was read.
class Recorder {
public:
    static constexpr int Block = Rate / 200;

    Recorder()
    {
        const pa_sample_spec spec{PA_SAMPLE_S16NE, Rate, 1};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(5000, &spec));
        int error = 0;
        pa_ = pa_simple_new(nullptr, "bench", PA_STREAM_RECORD, "@DEFAULT_MONITOR@", "monitor", &spec, nullptr, &attr,
                            &error);
        if (!pa_) {
            std::fprintf(stderr, "no sound server to record: %s\n", pa_strerror(error));
            std::exit(1);
        }
        thread_ = std::thread([this] { run(); });
    }
    ~Recorder()
    {
        quit_ = true;
        thread_.join();
        pa_simple_free(pa_);
    }
    std::size_t size()
    {
        std::lock_guard lock(mutex_);
        return samples_.size();
    }
    // The samples from `from` to `to` and the time of the first of them. The recording keeps the
    // sink's clock; each 5 ms block is read once the sink has mixed it, a little later when this
    // thread wakes late on a busy machine, so the blocks read among the soonest (the tenth in a
    // hundred) time it.
    heard::Samples take(std::size_t from, std::size_t to, long long& firstNs)
    {
        std::lock_guard lock(mutex_);
        to = std::min(to, samples_.size()) / Block * Block;
        from = std::min(from / Block * Block, to);
        std::vector<long long> starts;
        for (std::size_t b = from / Block; b < to / Block; ++b)
            starts.push_back(readNs_[b] - static_cast<long long>((b + 1) * Block - from) * 1000000000LL / Rate);
        std::nth_element(starts.begin(), starts.begin() + std::ptrdiff_t(starts.size() / 10), starts.end());
        firstNs = starts.empty() ? 0 : starts[starts.size() / 10];
        return heard::Samples(samples_.begin() + std::ptrdiff_t(from), samples_.begin() + std::ptrdiff_t(to));
    }

private:
    void run()
    {
        std::int16_t block[Block];
        int error = 0;
        while (!quit_) {
            if (pa_simple_read(pa_, block, sizeof block, &error) < 0)
                return;
            const long long now = bench::monotonicNs();
            std::lock_guard lock(mutex_);
            samples_.insert(samples_.end(), block, block + Block);
            readNs_.push_back(now);
        }
    }
    pa_simple* pa_;
    std::thread thread_;
    std::atomic<bool> quit_{false};
    std::mutex mutex_;
    heard::Samples samples_;
    std::vector<long long> readNs_;
};

// Where each sound begins and ends (after 300 ms without a loud sample), in ns.
struct Sound {
    long long start, end;
};
std::vector<Sound> soundsIn(const heard::Samples& rec, long long firstNs)
{
    std::vector<Sound> sounds;
    long long lastLoud = 0;
    bool sounding = false;
    for (std::size_t i = 0; i < rec.size(); ++i) {
        const long long t = firstNs + static_cast<long long>(i) * 1000000000LL / Rate;
        if (std::abs(rec[i]) >= 600) {
            if (!sounding)
                sounds.push_back({t, t});
            sounding = true;
            lastLoud = t;
            sounds.back().end = t;
        } else if (sounding && t - lastLoud > 300000000LL) {
            sounding = false;
        }
    }
    return sounds;
}

// Every text of the script as the voice says it.
std::vector<heard::Text> scriptTexts()
{
    std::vector<heard::Text> texts;
    const auto add = [&](const QString& text) {
        if (std::none_of(texts.begin(), texts.end(),
                         [&](const heard::Text& t) { return t.text == text.toStdString(); }))
            texts.push_back({text.toStdString(), platform::voiceSamples(text).value_or(heard::Samples())});
    };
    for (int i = 0; i < Numbers; ++i)
        add(number(i));
    for (const char* text : Wholes)
        add(QString::fromUtf8(text));
    add(QString::fromUtf8(CutText));
    return texts;
}

double loadAverage()
{
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

struct Side {
    std::vector<double> toSound, first, lagGrowth, cutToSilence, holeMs, lostMs, missedMs;
    int calls = 0, heard = 0, late = 0;
    int texts = 0, whole = 0, holed = 0, short_ = 0, altered = 0, cut = 0, others = 0;
};

void countTexts(const std::vector<heard::Found>& found, Side& side)
{
    for (const heard::Found& f : found) {
        if (f.text.empty()) {
            ++side.others;
            continue;
        }
        ++side.texts;
        side.missedMs.push_back(f.missed * 1000.0 / Rate);
        side.altered += f.altered;
        side.whole += f.whole() && f.holes.empty();
        side.holed += !f.holes.empty();
        for (const heard::Hole& h : f.holes) {
            side.holeMs.push_back(h.length * 1000.0 / Rate);
            side.lostMs.push_back(h.lost * 1000.0 / Rate);
        }
        if (f.said < f.length && !f.altered)
            ++(f.text == CutText ? side.cut : side.short_);
        if (f.said < f.length && std::getenv("BENCH_SPEECH_EACH"))
            std::printf("  %s stopped %.0f ms into %.0f\n", f.text.c_str(), f.said * 1000.0 / Rate,
                        f.length * 1000.0 / Rate);
    }
}

// Stops a process for 250 ms every 700 ms until it ends. Signalled through a descriptor of its own:
// once it has ended and been waited for, its id may be another process's.
class HoldUp {
public:
    void start(pid_t pid)
    {
        fd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        if (fd_ >= 0)
            thread_ = std::thread([this] { run(); });
    }
    ~HoldUp()
    {
        ended_ = true;
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            close(fd_);
    }

private:
    void run()
    {
        using namespace std::chrono_literals;
        for (auto next = std::chrono::steady_clock::now() + 450ms; !ended_; next += 700ms) {
            std::this_thread::sleep_until(next);
            if (send(SIGSTOP) != 0)
                return;
            std::this_thread::sleep_for(250ms);
            send(SIGCONT);
        }
    }
    long send(int signal) const { return syscall(SYS_pidfd_send_signal, fd_, signal, nullptr, 0); }

    int fd_ = -1;
    std::atomic<bool> ended_{false};
    std::thread thread_;
};

bool holdingUp = false;

void runSide(Recorder& recorder, const std::vector<heard::Text>& texts, const std::vector<std::string>& args,
             Side& side)
{
    const std::size_t from = recorder.size();
    bench::ChildRun run;
    {
        HoldUp holdUp;
        run = bench::runChild(args, {}, [&](pid_t pid) {
            if (holdingUp)
                holdUp.start(pid);
        });
    }
    bench::requireSuccess(run, args[0].c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    long long firstNs = 0;
    const heard::Samples rec = recorder.take(from, recorder.size(), firstNs);
    const std::vector<Sound> sounds = soundsIn(rec, firstNs);
    const std::vector<heard::Found> found = heard::find(rec, texts);
    countTexts(found, side);
    const int before = side.calls;
    std::istringstream lines(run.out);
    std::string what;
    long long at = 0;
    std::vector<double> lags;
    while (lines >> what >> at) {
        if (what == "call") {
            ++side.calls;
            // A sound mixed in at once over what the sink had mixed ahead is dated by the sink's
            // clock a few ms before it was mixed: it may seem to come just before its call.
            const auto s = std::find_if(sounds.begin(), sounds.end(),
                                        [at](const Sound& s) { return s.start >= at - 50000000LL; });
            if (s == sounds.end() || s->start - at > 1500000000LL)
                continue;
            ++side.heard;
            lags.push_back((s->start - at) / 1e6);
            (side.calls == before + 1 ? side.first : side.toSound).push_back(lags.back());
            side.late += lags.back() > 600;
        } else if (what == "cut") {
            // The long text's sound: the last one begun before the cut.
            const auto s = std::find_if(sounds.rbegin(), sounds.rend(), [at](const Sound& s) { return s.start < at; });
            if (s != sounds.rend())
                side.cutToSilence.push_back((s->end - at) / 1e6);
        }
    }
    if (std::getenv("BENCH_SPEECH_EACH")) {
        std::printf("%s:", args[0].substr(args[0].rfind('/') + 1).c_str());
        for (double lag : lags)
            std::printf(" %.0f", lag);
        std::printf("\n");
        for (const heard::Found& f : found)
            for (const heard::Hole& h : f.holes)
                std::printf("  hole in \"%s\" %.1f ms in: %.1f ms of silence, %.1f ms lost\n", f.text.c_str(),
                            h.at * 1000.0 / Rate, h.length * 1000.0 / Rate, h.lost * 1000.0 / Rate);
    }
    if (lags.size() > 1) // a backlog shows as calls heard later and later
        side.lagGrowth.push_back(lags.back() - lags.front());
}

double most(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
double sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

void print(const char* name, const Side& s)
{
    using bench::median;
    std::printf("  %-8s calls heard %d of %d, later than 0.6 s: %d\n", name, s.heard, s.calls, s.late);
    std::printf("           first call to sound  median %6.1f ms, worst %6.1f ms\n", median(s.first), most(s.first));
    std::printf("           other calls to sound median %6.1f ms, worst %6.1f ms\n", median(s.toSound),
                most(s.toSound));
    std::printf("           lag growth over %d ticks median %6.1f ms, worst %6.1f ms\n", Numbers + WholeCount,
                median(s.lagGrowth), most(s.lagGrowth));
    std::printf("           interrupt to silence  median %6.1f ms, worst %6.1f ms (%zu cuts)\n", median(s.cutToSilence),
                most(s.cutToSilence), s.cutToSilence.size());
    std::printf("           texts heard %d: whole %d, with holes %d, cut off as asked %d, stopped short %d, altered %d;"
                " other sounds %d\n",
                s.texts, s.whole, s.holed, s.cut, s.short_, s.altered, s.others);
    std::printf("           holes %zu: median %.1f ms, worst %.1f ms, %.1f ms lost in all;"
                " start missed by the monitor median %.1f ms, worst %.1f ms\n",
                s.holeMs.size(), median(s.holeMs), most(s.holeMs), sum(s.lostMs), median(s.missedMs), most(s.missedMs));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::string(argv[1]) == "--program")
        return programMain(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    holdingUp = argc > 2 && std::string(argv[2]) == "--hold-up";
    const std::string folder = bench::ownFolder();
    const std::vector<heard::Text> texts = scriptTexts();
    if (std::any_of(texts.begin(), texts.end(), [](const heard::Text& t) { return t.samples.empty(); })) {
        std::fprintf(stderr, "the voice (flite's kal16) is missing\n");
        return 1;
    }
    Recorder recorder;
    Side program, floor;
    const std::vector<std::string> programArgs{folder + "bench_speech", "--program"};
    const std::vector<std::string> floorArgs{folder + "bench_speech_floor", std::to_string(Numbers),
                                             std::to_string(Cuts)};
    // The load average after each counted run, when its minute has been spent beside that run.
    std::vector<double> loads;
    {
        // One uncounted pair: the recorder's stream and the file cache settle.
        Side unused;
        runSide(recorder, texts, programArgs, unused);
        runSide(recorder, texts, floorArgs, unused);
    }
    for (int i = 0; i < runs; ++i) {
        runSide(recorder, texts, programArgs, program);
        loads.push_back(loadAverage());
        runSide(recorder, texts, floorArgs, floor);
        loads.push_back(loadAverage());
    }
    std::printf("%d numbers on a 2 s tick, %d texts said whole on a 3.5 s tick, then %d long texts cut off 0.8 s in;"
                " %d runs of each side%s; load average %.1f to %.1f\n",
                Numbers, WholeCount, Cuts, runs, holdingUp ? ", each held up 250 ms in every 700" : "",
                *std::min_element(loads.begin(), loads.end()), *std::max_element(loads.begin(), loads.end()));
    print("program", program);
    print("floor", floor);
    return 0;
}
