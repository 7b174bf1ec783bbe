#include "platform/Speaker.h"

#include "platform/SoundOutput.h"
#include "platform/SpeakerQueue.h"
#include "platform/VoiceSamples.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// flite's voice, synthesizing in the speech thread, and the sound server playing what it made.
class OwnVoice : public SpeechEngine {
public:
    // Loads the voice here, in the speech thread, after the first frame; the speech thread alone uses it.
    static std::unique_ptr<SpeechEngine> open()
    {
        if (!platform::hasVoice())
            return nullptr;
        return std::make_unique<OwnVoice>();
    }

    OwnVoice()
        : output_(platform::VoiceRate, [this](std::uint64_t id) {
            // In the output's thread, which reports nothing once the output is gone; the event
            // goes with this object if it is deleted first.
            QMetaObject::invokeMethod(
                this, [this, id] { report(id, true); }, Qt::QueuedConnection);
        })
    {
        output_.connect();
    }

    void say(const QString& text) override
    {
        const std::uint64_t id = ++lastId_;
        current_ = id;
        std::optional<std::vector<std::int16_t>> samples = platform::voiceSamples(text);
        if (!samples || samples->empty()) { // not to be said, or nothing to hear (an empty text)
            output_.stop();
            QMetaObject::invokeMethod(
                this, [this, id, heard = samples.has_value()] { report(id, heard); }, Qt::QueuedConnection);
            return;
        }
        output_.play(std::move(*samples), id);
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
        QMetaObject::invokeMethod(
            queue_, [q = queue_] { q->open(); }, Qt::QueuedConnection);
        qAddPostRoutine([] { instance().shutdown(); });
    }

    void speak(const QString& text, bool interrupt) override
    {
        start();
        if (queue_)
            QMetaObject::invokeMethod(
                queue_, [q = queue_, text, interrupt] { q->submit(text, interrupt); }, Qt::QueuedConnection);
    }

    // Ends the speech thread before the toolkit goes, cutting off what is being said. A sound
    // server that does not answer is not waited for beyond a moment: the thread is then left to
    // the end of the process.
    void shutdown()
    {
        stopped_ = true;
        if (!thread_)
            return;
        QMetaObject::invokeMethod(
            queue_,
            [q = queue_] {
                delete q;
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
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
