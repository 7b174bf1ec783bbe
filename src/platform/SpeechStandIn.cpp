#include "platform/SpeechStandIn.h"

namespace platform {
namespace {
Speaker* current = nullptr;
}
void speak(const QString& text, bool interrupt)
{
    if (current)
        current->speak(text, interrupt);
}
void setSpeaker(Speaker* speaker) { current = speaker; }
} // namespace platform
