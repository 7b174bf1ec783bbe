// Reads a recording of the sound server's output (16-bit mono samples at 16 kHz, exact: see
// HeardTexts.h) and finds in it the given texts as the program's voice says them. Writes a line for
// each sound, in the order heard:
//   <ms> whole|short|altered <holes> <text>     (ms from the recording's start; "other" for a sound
//                                                that is none of the texts)
// and a line for each hole. Ends with status 1 when a text had a hole or was altered: a text cut
// off (short) is no fault here, the hot key cuts texts off.
//   heard_texts RECORDING TEXT...
#include "HeardTexts.h"
#include "platform/VoiceSamples.h"

#include <cstdio>
#include <fstream>
#include <iterator>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RECORDING TEXT...\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    heard::Samples recording(bytes.size() / 2);
    std::copy_n(bytes.data(), recording.size() * 2, reinterpret_cast<char*>(recording.data()));
    std::vector<heard::Text> texts;
    for (int i = 2; i < argc; ++i) {
        const std::optional<heard::Samples> samples = platform::voiceSamples(QString::fromUtf8(argv[i]));
        if (!samples || samples->empty()) {
            std::fprintf(stderr, "the voice cannot say \"%s\"\n", argv[i]);
            return 2;
        }
        texts.push_back({argv[i], *samples});
    }
    const auto ms = [](std::size_t samples) { return samples * 1000.0 / platform::VoiceRate; };
    bool faults = false;
    for (const heard::Found& f : heard::find(recording, texts)) {
        if (f.text.empty()) {
            std::printf("%.0f other\n", ms(f.start));
            continue;
        }
        std::printf("%.0f %s %zu %s\n", ms(f.start),
                    f.altered               ? "altered"
                        : f.said < f.length ? "short"
                                            : "whole",
                    f.holes.size(), f.text.c_str());
        for (const heard::Hole& h : f.holes)
            std::printf("  hole %.1f ms into \"%s\": %.1f ms of silence, %.1f ms of it lost\n", ms(h.at),
                        f.text.c_str(), ms(h.length), ms(h.lost));
        faults = faults || f.altered || !f.holes.empty();
    }
    return faults ? 1 : 0;
}
