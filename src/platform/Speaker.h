// Speaking a text with the system voice. A text spoken without interrupt waits for the ones before
// it; one spoken with interrupt cuts off what is being said and drops what was waiting.
#pragma once

#include <QString>

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void speak(const QString& text, bool interrupt) = 0;
};

namespace platform {

void speak(const QString& text, bool interrupt);
// Replaces the system voice, e.g. by a recorder in tests; nullptr restores the system voice.
void setSpeaker(Speaker* speaker);

} // namespace platform
