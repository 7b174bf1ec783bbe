// Temporary: the speech call's shape until the system voice lands.
#pragma once

#include <QString>

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void speak(const QString& text, bool interrupt) = 0;
};

namespace platform {
void speak(const QString& text, bool interrupt);
void setSpeaker(Speaker* speaker);
} // namespace platform
