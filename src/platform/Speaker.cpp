#include "platform/Speaker.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTextToSpeech>

namespace {

// Qt's say() cuts off the text being spoken, so texts that must wait their turn queue here.
class SystemSpeaker : public Speaker {
public:
    void speak(const QString& text, bool interrupt) override
    {
        if (!ensureEngine())
            return;
        if (interrupt) {
            pending_.clear();
            engine_->stop();
        }
        pending_.enqueue(text);
        if (engine_->state() != QTextToSpeech::Speaking)
            sayNext();
    }

private:
    bool ensureEngine()
    {
        if (engine_)
            return engine_->state() != QTextToSpeech::Error;
        if (gaveUp_)
            return false;
        // The system's speech service first; where it does not answer, the built-in synthesizer.
        for (const QString& name : {QString(), QStringLiteral("flite")}) {
            // Owned by the application object, so the engine goes before the toolkit does.
            QObject* owner = QCoreApplication::instance();
            auto* engine = name.isEmpty() ? new QTextToSpeech(owner) : new QTextToSpeech(name, owner);
            if (engine->state() != QTextToSpeech::Error) {
                engine_ = engine;
                QObject::connect(engine, &QTextToSpeech::stateChanged, engine, [this](QTextToSpeech::State s) {
                    if (s == QTextToSpeech::Ready)
                        sayNext();
                    else if (s == QTextToSpeech::Error)
                        pending_.clear(); // no voice after all: play goes on in silence
                });
                return true;
            }
            delete engine;
        }
        gaveUp_ = true;
        return false;
    }

    void sayNext()
    {
        if (engine_ && !pending_.isEmpty() && engine_->state() == QTextToSpeech::Ready)
            engine_->say(pending_.dequeue());
    }

    QPointer<QTextToSpeech> engine_;
    QQueue<QString> pending_;
    bool gaveUp_ = false;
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
    static SystemSpeaker system;
    system.speak(text, interrupt);
}

void setSpeaker(Speaker* speaker) { replacement = speaker; }

} // namespace platform
