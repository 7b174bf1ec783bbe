// The texts waiting for the voice, and what the queue needs of a voice. Both live in the speech
// thread: the GUI thread only hands texts over, so a slow or stuck voice never holds up the board.
#pragma once

#include <QObject>
#include <QQueue>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class SpeechEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts saying the text, cutting off anything still being said. spoken() follows once its last
    // sample has been heard (soon where nothing can be heard), failed() if it cannot be said;
    // either comes later from the event loop, never from inside say(), and only for the text
    // being said at that moment.
    virtual void say(const QString& text) = 0;
    // Cuts off the text being said; neither spoken() nor failed() follows for it.
    virtual void stop() = 0;

signals:
    void spoken();
    void failed();
};

class SpeakerQueue : public QObject {
    Q_OBJECT
public:
    // Builds the voice; nullptr when there is none: texts are then dropped quietly.
    using EngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

    explicit SpeakerQueue(EngineFactory factory, std::chrono::milliseconds stallLimit = std::chrono::seconds(10));
    ~SpeakerQueue() override;

    // Builds the voice now, so that the first text does not wait for it.
    void open();
    // A text with interrupt cuts off the one being said and drops the waiting ones; any other text
    // waits until the one before it has been heard to its end.
    void submit(const QString& text, bool interrupt);
    // Cuts off the text being said and drops the waiting ones; true if a text was being said.
    bool clear();

private:
    bool ensureEngine();
    void sayNext();
    void finishCurrent();
    void onSpoken();
    void onFailed();

    EngineFactory factory_;
    std::unique_ptr<SpeechEngine> engine_;
    bool noVoice_ = false;
    QQueue<QString> pending_;
    std::optional<QString> current_;
    // A voice that reports nothing for a text far longer than any text lasts (a sound server that
    // stopped answering) is cut off, so the queue never stops for good. A child, so that it moves
    // to the speech thread with the queue.
    QTimer stallTimer_{this};
};
