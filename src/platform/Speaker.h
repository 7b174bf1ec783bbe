// Speaking a text with the program's own voice. A text spoken without interrupt waits for the ones before
// it; one spoken with interrupt cuts off what is being said and drops what was waiting. Speaking
// only hands the text over: the voice works in a thread of its own.
#pragma once

#include <QString>

class QWidget;

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void speak(const QString& text, bool interrupt) = 0;
};

namespace platform {

void speak(const QString& text, bool interrupt);
// Replaces the own voice, e.g. by a recorder in tests; nullptr restores it.
void setSpeaker(Speaker* speaker);
// Gets the voice ready in its own thread once the window's first frame is on screen, so
// that neither the window's opening nor the first spoken text waits for it.
void startSpeechAfterFirstFrame(QWidget* window);

} // namespace platform
