// What the program's voice makes of a text: flite's kal16 rendering, its lead-in trimmed and brought
// to the voice's loudness, as the sound server is given it. The speech thread plays these samples;
// the voice's checks compare what the server played with them.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// The voice's samples per second (16-bit, mono).
constexpr int VoiceRate = 16000;

// Loads flite and its voice once, in the calling thread; false when either is missing. Only one
// thread may use the voice.
bool hasVoice();
// The samples of the text; empty when it has nothing to hear (an empty text), nullopt when the
// voice cannot say it. A dash between blanks ("And - the winning number is 42") is a short pause.
std::optional<std::vector<std::int16_t>> voiceSamples(const QString& text);

} // namespace platform
