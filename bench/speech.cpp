// Speech heard through the sound server: from a call to its first sound, the pace of numbers read
// on a 2 s tick (as Call Back reads them), and how soon an interrupt silences a text. The program's
// side is its own speech path (platform::speak: the queue, the speech thread, flite, the output
// thread); the floor (floor/speech_floor.cpp) is a bare program writing the same voice's samples
// to the server from one loop. Both run as fresh processes in turn while this harness records the
// server's monitor and finds where each sound begins and ends.
//
//   bench_speech [runs]     (default 3; needs a sound server, e.g. a private PulseAudio with a null
//                            sink: PULSE_SERVER=unix:..., recording its default monitor)
#include "platform/Speaker.h"
#include "support/ChildRuns.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <sstream>
#include <thread>
#include <vector>

namespace {

constexpr int Numbers = 20;
constexpr int Cuts = 5;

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
            platform::speak(QString::number(step * 7 % 75 + 1), false);
            tick.setInterval(2000);
        } else if (step < Numbers + Cuts) {
            std::printf("long %lld\n", bench::monotonicNs());
            platform::speak(QStringLiteral("All numbers have been called for Game - 12"), false);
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

// Sound on the server's monitor: where each sound begins and ends (after 300 ms of silence).
class Recorder {
public:
    Recorder()
    {
        const pa_sample_spec spec{PA_SAMPLE_S16NE, 16000, 1};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(5000, &spec));
        int error = 0;
        pa_ = pa_simple_new(nullptr, "bench", PA_STREAM_RECORD, "@DEFAULT_MONITOR@", "monitor", &spec, nullptr, &attr, &error);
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
    struct Sound {
        long long start, end;
    };
    std::vector<Sound> sounds()
    {
        std::lock_guard lock(mutex_);
        return sounds_;
    }

private:
    void run()
    {
        std::int16_t block[80]; // 5 ms
        int error = 0;
        long long lastLoud = 0;
        bool sounding = false;
        while (!quit_) {
            if (pa_simple_read(pa_, block, sizeof block, &error) < 0)
                return;
            const long long end = bench::monotonicNs();
            for (int i = 0; i < 80; ++i) {
                const long long t = end - (80 - i) * 62500LL;
                if (std::abs(block[i]) >= 600) {
                    std::lock_guard lock(mutex_);
                    if (!sounding)
                        sounds_.push_back({t, t});
                    sounding = true;
                    lastLoud = t;
                    sounds_.back().end = t;
                } else if (sounding && t - lastLoud > 300000000LL) {
                    sounding = false;
                }
            }
        }
    }
    pa_simple* pa_;
    std::thread thread_;
    std::atomic<bool> quit_{false};
    std::mutex mutex_;
    std::vector<Sound> sounds_;
};

struct Side {
    std::vector<double> toSound, first, lagGrowth, cutToSilence;
    int calls = 0, heard = 0, late = 0;
};

void runSide(Recorder& recorder, const std::vector<std::string>& args, Side& side)
{
    const bench::ChildRun run = bench::runChild(args);
    bench::requireSuccess(run, args[0].c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto sounds = recorder.sounds();
    const int before = side.calls;
    std::istringstream lines(run.out);
    std::string what;
    long long at = 0;
    std::vector<double> lags;
    while (lines >> what >> at) {
        if (what == "call") {
            ++side.calls;
            const auto s = std::find_if(sounds.begin(), sounds.end(), [at](const Recorder::Sound& s) { return s.start >= at; });
            if (s == sounds.end() || s->start - at > 1500000000LL)
                continue;
            ++side.heard;
            lags.push_back((s->start - at) / 1e6);
            (side.calls == before + 1 ? side.first : side.toSound).push_back(lags.back());
            side.late += lags.back() > 600;
        } else if (what == "cut") {
            // The long text's sound: the last one begun before the cut.
            const auto s = std::find_if(sounds.rbegin(), sounds.rend(), [at](const Recorder::Sound& s) { return s.start < at; });
            if (s != sounds.rend())
                side.cutToSilence.push_back((s->end - at) / 1e6);
        }
    }
    if (std::getenv("BENCH_SPEECH_EACH")) {
        std::printf("%s:", args[0].substr(args[0].rfind('/') + 1).c_str());
        for (double lag : lags)
            std::printf(" %.0f", lag);
        std::printf("\n");
    }
    if (lags.size() > 1) // a backlog shows as calls heard later and later
        side.lagGrowth.push_back(lags.back() - lags.front());
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double most(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

void print(const char* name, const Side& s)
{
    std::printf("  %-8s calls heard %d of %d, later than 0.6 s: %d\n", name, s.heard, s.calls, s.late);
    std::printf("           first call to sound  median %6.1f ms, worst %6.1f ms\n", median(s.first), most(s.first));
    std::printf("           other calls to sound median %6.1f ms, worst %6.1f ms\n", median(s.toSound), most(s.toSound));
    std::printf("           lag growth over %d ticks median %6.1f ms, worst %6.1f ms\n", Numbers, median(s.lagGrowth), most(s.lagGrowth));
    std::printf("           interrupt to silence  median %6.1f ms, worst %6.1f ms (%zu cuts)\n", median(s.cutToSilence),
                most(s.cutToSilence), s.cutToSilence.size());
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::string(argv[1]) == "--program")
        return programMain(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string folder = bench::ownFolder();
    Recorder recorder;
    Side program, floor;
    {
        // One uncounted pair: the recorder's stream and the file cache settle.
        Side unused;
        runSide(recorder, {folder + "bench_speech", "--program"}, unused);
        runSide(recorder, {folder + "bench_speech_floor", std::to_string(Numbers), std::to_string(Cuts)}, unused);
    }
    for (int i = 0; i < runs; ++i) {
        runSide(recorder, {folder + "bench_speech", "--program"}, program);
        runSide(recorder, {folder + "bench_speech_floor", std::to_string(Numbers), std::to_string(Cuts)}, floor);
    }
    std::printf("%d numbers on a 2 s tick, then %d long texts cut off 0.8 s in; %d runs of each side\n", Numbers, Cuts, runs);
    print("program", program);
    print("floor", floor);
    return 0;
}
