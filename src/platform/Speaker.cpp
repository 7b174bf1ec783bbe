#include "platform/Speaker.h"

#include "platform/SoundOutput.h"
#include "platform/SpeakerQueue.h"
#include "platform/VoiceLibraries.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

// The voice is flite's kal16 (see VoiceLibraries). Of flite's voices, kal16 kept the numbers apart
// best in a reverberant room (a recognizer limited to 1-75 told 69 of 75 apart, with reverb as
// without; the others fell to 55-64), and it synthesizes a number in about a millisecond.

namespace {

// The voice's samples per second.
constexpr int VoiceRate = 16000;
// flite puts about a quarter of a second of silence before each text; the room should hear a
// number when it appears, so all but this much is dropped.
constexpr int LeadIn = VoiceRate / 100;
constexpr int Audible = 300;
// Every text is brought to the same loudness, a little below full scale, so that a quiet text is
// not lost in a hall and a loud one does not clip.
constexpr int TargetPeak = 24000;
constexpr double MaxGain = 4.0;

std::vector<std::int16_t> prepared(const cst_wave* wave)
{
    const std::int16_t* begin = wave->samples;
    const std::int16_t* end = wave->samples + wave->num_samples;
    const std::int16_t* sound = std::find_if(begin, end, [](std::int16_t s) { return std::abs(s) > Audible; });
    if (sound == end)
        return {};
    begin = std::max(begin, sound - LeadIn);
    int peak = 1;
    for (const std::int16_t* s = begin; s != end; ++s)
        peak = std::max(peak, std::abs(static_cast<int>(*s)));
    const double gain = std::min(MaxGain, double(TargetPeak) / peak);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(end - begin));
    std::transform(begin, end, samples.begin(), [gain](std::int16_t s) {
        return static_cast<std::int16_t>(std::clamp(s * gain, -32767.0, 32767.0));
    });
    return samples;
}

// flite's voice, synthesizing in the speech thread, and the sound server playing what it made.
class OwnVoice : public SpeechEngine {
public:
    static std::unique_ptr<SpeechEngine> open()
    {
        // flite keeps its voices for the life of the process; the speech thread alone uses them.
        // Loaded here, in the speech thread, after the first frame.
        static cst_voice* const voice = []() -> cst_voice* {
            const platform::VoiceLibraries& lib = platform::voiceLibraries();
            if (!lib.hasFlite())
                return nullptr;
            lib.flite_init();
            return lib.register_voice(nullptr);
        }();
        if (!voice)
            return nullptr;
        return std::make_unique<OwnVoice>(voice);
    }

    explicit OwnVoice(cst_voice* voice)
        : voice_(voice)
        , output_(VoiceRate, [this](std::uint64_t id) {
            // In the output's thread, which reports nothing once the output is gone; the event
            // goes with this object if it is deleted first.
            QMetaObject::invokeMethod(this, [this, id] { report(id, true); }, Qt::QueuedConnection);
        })
    {
        output_.connect();
    }

    void say(const QString& text) override
    {
        const std::uint64_t id = ++lastId_;
        current_ = id;
        const QByteArray bytes = text.toUtf8();
        const platform::VoiceLibraries& lib = platform::voiceLibraries();
        cst_wave* wave = lib.flite_text_to_wave(bytes.constData(), voice_);
        if (!wave || wave->sample_rate != VoiceRate) {
            if (wave)
                lib.delete_wave(wave);
            output_.stop();
            QMetaObject::invokeMethod(this, [this, id] { report(id, false); }, Qt::QueuedConnection);
            return;
        }
        std::vector<std::int16_t> samples = prepared(wave);
        lib.delete_wave(wave);
        if (samples.empty()) { // nothing to hear (an empty text)
            output_.stop();
            QMetaObject::invokeMethod(this, [this, id] { report(id, true); }, Qt::QueuedConnection);
            return;
        }
        output_.play(std::move(samples), id);
    }

    void stop() override
    {
        current_ = 0;
        output_.stop();
    }

private:
    void report(std::uint64_t id, bool heard)
    {
        if (id != current_) // a text cut off since
            return;
        current_ = 0;
        if (heard)
            emit spoken();
        else
            emit failed();
    }

    cst_voice* voice_;
    std::uint64_t lastId_ = 0;
    std::uint64_t current_ = 0;
    SoundOutput output_;
};

// The queue and its voice in a thread of their own; the GUI thread only posts texts to it.
class SystemSpeaker : public Speaker {
public:
    void start()
    {
        if (thread_ || stopped_ || !QCoreApplication::instance())
            return;
        thread_ = new QThread;
        thread_->setObjectName(QStringLiteral("speech"));
        queue_ = new SpeakerQueue(&OwnVoice::open);
        queue_->moveToThread(thread_);
        thread_->start();
        QMetaObject::invokeMethod(queue_, [q = queue_] { q->open(); }, Qt::QueuedConnection);
        qAddPostRoutine([] { instance().shutdown(); });
    }

    void speak(const QString& text, bool interrupt) override
    {
        start();
        if (queue_)
            QMetaObject::invokeMethod(queue_, [q = queue_, text, interrupt] { q->submit(text, interrupt); },
                                      Qt::QueuedConnection);
    }

    // Ends the speech thread before the toolkit goes, cutting off what is being said. A sound
    // server that does not answer is not waited for beyond a moment: the thread is then left to
    // the end of the process.
    void shutdown()
    {
        stopped_ = true;
        if (!thread_)
            return;
        QMetaObject::invokeMethod(queue_, [q = queue_] {
            delete q;
            QThread::currentThread()->quit();
        }, Qt::QueuedConnection);
        if (thread_->wait(QDeadlineTimer(250)))
            delete thread_;
        thread_ = nullptr;
        queue_ = nullptr;
    }

    static SystemSpeaker& instance()
    {
        static SystemSpeaker system;
        return system;
    }

private:
    QThread* thread_ = nullptr;
    SpeakerQueue* queue_ = nullptr;
    bool stopped_ = false;
};

// How long after the first frame the voice starts loading: its libraries, flite's voice and the
// sound server's connection take 10 to 20 ms on a quiet machine, and the voice is to be ready
// within 100 ms of the first frame.
constexpr int VoiceStartAfterFrame = 30;

// Starts the voice once the watched window has been drawn for the first time.
class FirstFrameWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // A moment after the frame is painted and flushed: the voice's libraries then load
            // beside the program's first work rather than before it, and a window closed at once
            // (opened by mistake) does not wait for them. A text spoken sooner starts it at once.
            QTimer::singleShot(VoiceStartAfterFrame, [] { SystemSpeaker::instance().start(); });
            deleteLater();
        }
        return false;
    }
};

Speaker* replacement = nullptr;

} // namespace

namespace platform {

void speak(const QString& text, bool interrupt)
{
    if (replacement) {
        replacement->speak(text, interrupt);
        return;
    }
    SystemSpeaker::instance().speak(text, interrupt);
}

void setSpeaker(Speaker* speaker) { replacement = speaker; }

void startSpeechAfterFirstFrame(QWidget* window)
{
    QWindow* native = window->windowHandle();
    if (!native) { // not shown: no frame to wait for
        QTimer::singleShot(0, [] { SystemSpeaker::instance().start(); });
        return;
    }
    native->installEventFilter(new FirstFrameWatch(native));
}

} // namespace platform
