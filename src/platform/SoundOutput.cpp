#include "platform/SoundOutput.h"

#include "platform/VoiceLibraries.h"

#include <QLoggingCategory>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

Q_DECLARE_LOGGING_CATEGORY(lcSpeech)

using namespace std::chrono_literals;

namespace {

// The server's share of a piece: enough to ride out a busy machine's late wake-ups without a gap
// in the voice. A cut-off drops it at once (flush), so it costs an interrupt nothing.
constexpr auto BufferedAudio = 120ms;
// Playing starts once this much is buffered (and stops again when the buffer runs dry between pieces).
constexpr auto StartAfter = 20ms;
// Pieces are written in slices this long, and whether to cut off is checked between them.
constexpr int SlicesPerSecond = 100;
constexpr auto PollTail = 5ms;
// How long the program's exit waits for the thread.
constexpr auto ExitWait = 200ms;

} // namespace

struct SoundOutput::State {
    struct Piece {
        std::vector<std::int16_t> samples;
        std::uint64_t id = 0;
    };

    explicit State(int rate, Played p)
        : sampleRate(rate)
        , played(std::move(p))
    {
    }

    const int sampleRate;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    Played played;                  // cleared when the output goes, so nothing reports to it after
    std::optional<Piece> next;
    bool connectWanted = false;
    bool quit = false;
    bool finished = false;
    std::atomic<std::uint64_t> generation{0}; // bumped by every play, stop and quit: older pieces are cut off

    void run();
};

namespace {

class Connection {
public:
    explicit Connection(int sampleRate)
        : sampleRate_(sampleRate)
    {
    }
    ~Connection() { close(); }

    static const platform::VoiceLibraries& lib() { return platform::voiceLibraries(); }

    pa_simple* get() const { return pa_; }

    bool open()
    {
        if (pa_)
            return true;
        if (!lib().hasSoundServer()) {
            if (!told_) {
                told_ = true;
                qCInfo(lcSpeech).noquote() << "no sound server library (libpulse): the calls are not heard";
            }
            return false;
        }
        const pa_sample_spec spec{PA_SAMPLE_S16NE, static_cast<std::uint32_t>(sampleRate_), 1};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = static_cast<std::uint32_t>(lib().pa_usec_to_bytes(std::chrono::microseconds(BufferedAudio).count(), &spec));
        attr.prebuf = static_cast<std::uint32_t>(lib().pa_usec_to_bytes(std::chrono::microseconds(StartAfter).count(), &spec));
        attr.minreq = static_cast<std::uint32_t>(-1);
        attr.fragsize = static_cast<std::uint32_t>(-1);
        int error = 0;
        pa_ = lib().pa_simple_new(nullptr, "Zentrivo", PA_STREAM_PLAYBACK, nullptr, "Calls", &spec, nullptr, &attr, &error);
        if (!pa_ && !told_) {
            // Said once per run: a machine without a server (a build server) plays on in silence,
            // and a server that comes back later is found again by the next text.
            told_ = true;
            qCInfo(lcSpeech).noquote() << "no sound server (" << lib().pa_strerror(error) << "): the calls are not heard";
        }
        return pa_ != nullptr;
    }

    void close()
    {
        if (pa_)
            lib().pa_simple_free(pa_);
        pa_ = nullptr;
    }

private:
    const int sampleRate_;
    pa_simple* pa_ = nullptr;
    bool told_ = false;
};

enum class Outcome { Played, Cut, Lost };

Outcome playPiece(pa_simple* pa, const std::vector<std::int16_t>& samples, int sampleRate,
                  const std::function<bool()>& cut)
{
    const platform::VoiceLibraries& lib = platform::voiceLibraries();
    int error = 0;
    const std::size_t slice = static_cast<std::size_t>(sampleRate / SlicesPerSecond);
    for (std::size_t at = 0; at < samples.size(); at += slice) {
        if (cut()) {
            lib.pa_simple_flush(pa, &error);
            return Outcome::Cut;
        }
        const std::size_t count = std::min(slice, samples.size() - at);
        if (lib.pa_simple_write(pa, samples.data() + at, count * sizeof(std::int16_t), &error) < 0)
            return Outcome::Lost;
    }
    // All written: what the server still holds has yet to be heard. A drain cannot be cut off,
    // so it is left for the last moment, when nothing is left to cut.
    const pa_usec_t latency = lib.pa_simple_get_latency(pa, &error);
    if (latency == static_cast<pa_usec_t>(-1))
        return Outcome::Lost;
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(latency);
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
        if (cut()) {
            lib.pa_simple_flush(pa, &error);
            return Outcome::Cut;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(PollTail, end - now));
    }
    if (cut()) {
        lib.pa_simple_flush(pa, &error);
        return Outcome::Cut;
    }
    return lib.pa_simple_drain(pa, &error) < 0 ? Outcome::Lost : Outcome::Played;
}

} // namespace

void SoundOutput::State::run()
{
    Connection connection(sampleRate);
    for (;;) {
        Piece piece;
        std::uint64_t mine = 0;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return quit || next || connectWanted; });
            if (quit)
                break;
            connectWanted = false;
            if (!next) {
                lock.unlock();
                connection.open();
                continue;
            }
            piece = std::move(*next);
            next.reset();
            mine = generation.load();
        }
        Outcome outcome = Outcome::Lost;
        if (connection.open())
            outcome = playPiece(connection.get(), piece.samples, sampleRate, [this, mine] { return generation.load() != mine; });
        if (outcome == Outcome::Lost) // the server went away: the next piece looks for it again
            connection.close();
        if (outcome != Outcome::Cut) {
            std::lock_guard lock(mutex);
            if (played && generation.load() == mine)
                played(piece.id);
        }
    }
    connection.close();
    std::lock_guard lock(mutex);
    finished = true;
    ended.notify_all();
}

SoundOutput::SoundOutput(int sampleRate, Played played)
    : state_(std::make_shared<State>(sampleRate, std::move(played)))
{
    // The thread keeps the state alive: it may outlive the output when the server hangs at exit.
    thread_ = std::thread([state = state_] { state->run(); });
}

SoundOutput::~SoundOutput()
{
    {
        std::lock_guard lock(state_->mutex);
        state_->quit = true;
        state_->played = nullptr;
        state_->next.reset();
        ++state_->generation;
    }
    state_->wake.notify_all();
    std::unique_lock lock(state_->mutex);
    if (state_->ended.wait_for(lock, ExitWait, [this] { return state_->finished; })) {
        lock.unlock();
        thread_.join();
    } else {
        thread_.detach();
    }
}

void SoundOutput::connect()
{
    {
        std::lock_guard lock(state_->mutex);
        state_->connectWanted = true;
    }
    state_->wake.notify_all();
}

void SoundOutput::play(std::vector<std::int16_t> samples, std::uint64_t id)
{
    {
        std::lock_guard lock(state_->mutex);
        state_->next = State::Piece{std::move(samples), id};
        ++state_->generation;
    }
    state_->wake.notify_all();
}

void SoundOutput::stop()
{
    {
        std::lock_guard lock(state_->mutex);
        state_->next.reset();
        ++state_->generation;
    }
    state_->wake.notify_all();
}
