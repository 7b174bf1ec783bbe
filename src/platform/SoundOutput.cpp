#include "platform/SoundOutput.h"

#include "platform/VoiceLibraries.h"

#include <QLoggingCategory>
#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcSpeech)

using namespace std::chrono_literals;

namespace {

// How much of a piece the server is handed at once: all of it, for any text the program says (a few
// seconds). A longer piece goes on as the server asks for more.
constexpr auto HandedAhead = 60s;
// What the server keeps buffered for the stream when it asks for more. It also sets how far ahead
// the server fills the sound card (a part of this): where the card's buffer cannot be rewritten, the
// start and the cut-off of a piece reach the room that much later.
constexpr auto Buffered = 120ms;
// Playing starts once this much has come (at once for a whole piece; a drain starts a shorter one).
constexpr auto StartAfter = 20ms;

const platform::VoiceLibraries& lib() { return platform::voiceLibraries(); }

std::uint32_t bytes(std::chrono::microseconds time, const pa_sample_spec& spec)
{
    return static_cast<std::uint32_t>(lib().pa_usec_to_bytes(static_cast<pa_usec_t>(time.count()), &spec));
}

// Holds the client's lock, without which nothing of the client may be touched outside its thread.
class Locked {
public:
    explicit Locked(pa_threaded_mainloop* loop)
        : loop_(loop)
    {
        lib().pa_threaded_mainloop_lock(loop_);
    }
    ~Locked() { lib().pa_threaded_mainloop_unlock(loop_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

} // namespace

// Everything below the loop is touched only with the client's lock held: by the speech thread
// through the public functions, and by the client's thread in the callbacks.
struct SoundOutput::State {
    struct Piece {
        std::vector<std::int16_t> samples;
        std::uint64_t id = 0;
        std::size_t written = 0;       // bytes handed to the server
        pa_operation* drain = nullptr; // asked once all is written: ends when it has been played
    };

    State(int rate, Played p)
        : spec{PA_SAMPLE_S16NE, static_cast<std::uint32_t>(rate), 1}
        , played(std::move(p))
    {
    }

    const pa_sample_spec spec;
    Played played;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    std::optional<Piece> piece;
    bool told = false;

    // Said once per run: a machine without a server (a build server) plays on in silence, and a
    // server that comes back later is found again by the next piece.
    void tell(const char* why)
    {
        if (told)
            return;
        told = true;
        qCInfo(lcSpeech).noquote().nospace() << "no sound server (" << why << "): the calls are not heard";
    }

    // Starts the client's thread; false, once said, when there is no client library.
    bool start()
    {
        if (loop)
            return true;
        if (!lib().hasSoundServer()) {
            if (!told)
                qCInfo(lcSpeech).noquote() << "no sound server library (libpulse): the calls are not heard";
            told = true;
            return false;
        }
        loop = lib().pa_threaded_mainloop_new();
        if (loop && lib().pa_threaded_mainloop_start(loop) < 0) {
            lib().pa_threaded_mainloop_free(loop);
            loop = nullptr;
        }
        if (!loop)
            tell("its client could not start");
        return loop != nullptr;
    }

    // Whether the connection holds or is still being made.
    bool connected() const
    {
        if (!context)
            return false;
        switch (lib().pa_context_get_state(context)) {
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            return false;
        case PA_CONTEXT_READY:
            return stream && lib().pa_stream_get_state(stream) != PA_STREAM_FAILED
                && lib().pa_stream_get_state(stream) != PA_STREAM_TERMINATED;
        default:
            return true;
        }
    }

    // A connection to the server, kept while it holds; one that was lost is replaced. The stream
    // follows when the server has answered.
    void connect()
    {
        if (connected())
            return;
        disconnect();
        context = lib().pa_context_new(lib().pa_threaded_mainloop_get_api(loop), "Zentrivo");
        if (!context) {
            tell("its client could not start");
            return;
        }
        lib().pa_context_set_state_callback(context, &State::onContextState, this);
        if (lib().pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) {
            tell(lib().pa_strerror(lib().pa_context_errno(context)));
            disconnect();
        }
    }

    void disconnect()
    {
        if (stream) {
            lib().pa_stream_set_state_callback(stream, nullptr, nullptr);
            lib().pa_stream_set_write_callback(stream, nullptr, nullptr);
            lib().pa_stream_disconnect(stream);
            lib().pa_stream_unref(stream);
            stream = nullptr;
        }
        if (context) {
            lib().pa_context_set_state_callback(context, nullptr, nullptr);
            lib().pa_context_disconnect(context);
            lib().pa_context_unref(context);
            context = nullptr;
        }
    }

    bool streamReady() const { return stream && lib().pa_stream_get_state(stream) == PA_STREAM_READY; }

    void forgetDrain()
    {
        if (piece && piece->drain) {
            // Its answer is not wanted any more (a flush does not end a drain the server was asked for).
            lib().pa_operation_cancel(piece->drain);
            lib().pa_operation_unref(piece->drain);
            piece->drain = nullptr;
        }
    }

    // Cuts off the piece: what the server holds of it is dropped at once.
    void cut()
    {
        if (!piece)
            return;
        forgetDrain();
        if (piece->written > 0 && streamReady())
            if (pa_operation* flush = lib().pa_stream_flush(stream, nullptr, nullptr))
                lib().pa_operation_unref(flush);
        piece.reset();
    }

    // The piece is over: heard to its end, or lost with the server, or not playable at all. (A
    // connection that fails at once has already ended it from its callback.)
    void finish()
    {
        if (!piece)
            return;
        forgetDrain();
        const std::uint64_t id = piece->id;
        piece.reset();
        if (played)
            played(id);
    }

    // Hands the server as much of the piece as it takes, and once all of it is there asks to be
    // told when it has been played.
    void feed()
    {
        if (!piece || !streamReady() || piece->drain)
            return;
        const auto* data = reinterpret_cast<const char*>(piece->samples.data());
        const std::size_t size = piece->samples.size() * sizeof(std::int16_t);
        const std::size_t room = piece->written == 0 ? bytes(HandedAhead, spec) : lib().pa_stream_writable_size(stream);
        const std::size_t count = std::min(size - piece->written, room) / sizeof(std::int16_t) * sizeof(std::int16_t);
        if (count > 0) {
            if (lib().pa_stream_write(stream, data + piece->written, count, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
                finish();
                return;
            }
            piece->written += count;
        }
        if (piece->written < size)
            return;
        piece->drain = lib().pa_stream_drain(stream, &State::onDrained, this);
        if (!piece->drain)
            finish();
    }

    void openStream()
    {
        stream = lib().pa_stream_new(context, "Calls", &spec, nullptr);
        if (!stream) {
            lost();
            return;
        }
        pa_buffer_attr attr{};
        attr.maxlength = bytes(HandedAhead, spec);
        attr.tlength = bytes(Buffered, spec);
        attr.prebuf = bytes(StartAfter, spec);
        attr.minreq = static_cast<std::uint32_t>(-1);
        attr.fragsize = static_cast<std::uint32_t>(-1);
        lib().pa_stream_set_state_callback(stream, &State::onStreamState, this);
        lib().pa_stream_set_write_callback(stream, &State::onWritable, this);
        if (lib().pa_stream_connect_playback(stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
            lost();
    }

    // The server went away, or would not play: the piece ends unheard, and the next one looks for a
    // server again.
    void lost()
    {
        tell(lib().pa_strerror(lib().pa_context_errno(context)));
        finish();
    }

    static void onContextState(pa_context* c, void* self)
    {
        auto* s = static_cast<State*>(self);
        switch (lib().pa_context_get_state(c)) {
        case PA_CONTEXT_READY:
            if (!s->stream)
                s->openStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            s->lost();
            break;
        default:
            break;
        }
    }

    static void onStreamState(pa_stream* stream, void* self)
    {
        auto* s = static_cast<State*>(self);
        switch (lib().pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            s->feed();
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            s->lost();
            break;
        default:
            break;
        }
    }

    static void onWritable(pa_stream*, std::size_t, void* self) { static_cast<State*>(self)->feed(); }

    // The server has played all that it was given (or, failing, never will). A drain that is no
    // longer wanted was cancelled and does not come here.
    static void onDrained(pa_stream*, int, void* self)
    {
        auto* s = static_cast<State*>(self);
        if (!s->piece)
            return;
        lib().pa_operation_unref(std::exchange(s->piece->drain, nullptr));
        s->finish();
    }
};

SoundOutput::SoundOutput(int sampleRate, Played played)
    : state_(std::make_unique<State>(sampleRate, std::move(played)))
{
}

SoundOutput::~SoundOutput()
{
    if (!state_->loop)
        return;
    {
        Locked lock(state_->loop);
        state_->played = nullptr;
        state_->forgetDrain();
        state_->piece.reset();
        state_->disconnect();
    }
    lib().pa_threaded_mainloop_stop(state_->loop);
    lib().pa_threaded_mainloop_free(state_->loop);
}

void SoundOutput::connect()
{
    if (!state_->start())
        return;
    Locked lock(state_->loop);
    state_->connect();
}

void SoundOutput::play(std::vector<std::int16_t> samples, std::uint64_t id)
{
    if (!state_->start()) {
        if (state_->played)
            state_->played(id);
        return;
    }
    Locked lock(state_->loop);
    state_->cut();
    state_->piece = State::Piece{std::move(samples), id};
    state_->connect();
    if (!state_->context)
        state_->finish();
    else
        state_->feed();
}

void SoundOutput::stop()
{
    if (!state_->loop)
        return;
    Locked lock(state_->loop);
    state_->cut();
}
