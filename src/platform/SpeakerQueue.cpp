#include "platform/SpeakerQueue.h"

#include <QLoggingCategory>

// Each text heard is noted only when asked for (QT_LOGGING_RULES="zentrivo.speech.debug=true").
Q_LOGGING_CATEGORY(lcSpeech, "zentrivo.speech", QtInfoMsg)

SpeakerQueue::SpeakerQueue(EngineFactory factory, std::chrono::milliseconds stallLimit)
    : factory_(std::move(factory))
{
    stallTimer_.setSingleShot(true);
    stallTimer_.setInterval(stallLimit);
    connect(&stallTimer_, &QTimer::timeout, this, [this] {
        if (!current_)
            return;
        engine_->stop();
        onFailed();
    });
}

SpeakerQueue::~SpeakerQueue() = default;

void SpeakerQueue::open() { ensureEngine(); }

bool SpeakerQueue::clear()
{
    pending_.clear();
    if (!current_)
        return false;
    engine_->stop();
    finishCurrent();
    return true;
}

void SpeakerQueue::submit(const QString& text, bool interrupt)
{
    if (interrupt)
        clear();
    pending_.enqueue(text);
    if (!current_)
        sayNext();
}

bool SpeakerQueue::ensureEngine()
{
    if (engine_ || noVoice_)
        return engine_ != nullptr;
    engine_ = factory_();
    if (!engine_) {
        qCInfo(lcSpeech) << "no voice: texts are not spoken";
        noVoice_ = true;
        return false;
    }
    // Direct: a report is about the text being said now, and a queued one could arrive after an
    // interrupt and end the text that replaced it.
    connect(engine_.get(), &SpeechEngine::spoken, this, &SpeakerQueue::onSpoken);
    connect(engine_.get(), &SpeechEngine::failed, this, &SpeakerQueue::onFailed);
    return true;
}

void SpeakerQueue::sayNext()
{
    if (current_ || pending_.isEmpty())
        return;
    if (!ensureEngine()) {
        pending_.clear();
        return;
    }
    current_ = pending_.dequeue();
    stallTimer_.start();
    engine_->say(*current_);
}

void SpeakerQueue::finishCurrent()
{
    stallTimer_.stop();
    current_.reset();
}

void SpeakerQueue::onSpoken()
{
    if (!current_)
        return;
    qCDebug(lcSpeech) << "spoken:" << *current_;
    finishCurrent();
    sayNext();
}

void SpeakerQueue::onFailed()
{
    if (!current_)
        return;
    qCWarning(lcSpeech) << "not spoken:" << *current_;
    finishCurrent();
    sayNext();
}
