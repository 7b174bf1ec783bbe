// The voice's libraries (flite and the sound server's client), loaded when the voice is first
// needed rather than with the program: linked in, their 17 libraries and the symbols they bring
// cost every start about 9 ms before the first frame, and every exit their unloading.
#pragma once

#include <cstdint>
#include <flite/flite.h>
#include <pulse/error.h>
#include <pulse/simple.h>

namespace platform {

struct VoiceLibraries {
    // flite
    decltype(&::flite_init) flite_init = nullptr;
    cst_voice* (*register_voice)(const char* voxdir) = nullptr;
    decltype(&::flite_text_to_wave) flite_text_to_wave = nullptr;
    decltype(&::delete_wave) delete_wave = nullptr;
    // the sound server
    decltype(&::pa_simple_new) pa_simple_new = nullptr;
    decltype(&::pa_simple_free) pa_simple_free = nullptr;
    decltype(&::pa_simple_write) pa_simple_write = nullptr;
    decltype(&::pa_simple_flush) pa_simple_flush = nullptr;
    decltype(&::pa_simple_drain) pa_simple_drain = nullptr;
    decltype(&::pa_simple_get_latency) pa_simple_get_latency = nullptr;
    decltype(&::pa_usec_to_bytes) pa_usec_to_bytes = nullptr;
    decltype(&::pa_strerror) pa_strerror = nullptr;

    bool hasFlite() const { return flite_init && register_voice && flite_text_to_wave && delete_wave; }
    bool hasSoundServer() const
    {
        return pa_simple_new && pa_simple_free && pa_simple_write && pa_simple_flush && pa_simple_drain
            && pa_simple_get_latency && pa_usec_to_bytes && pa_strerror;
    }
};

// Loads them once, from whichever thread asks first (the others wait), and keeps them to the end
// of the process. A library that cannot be loaded leaves its functions null: the program then
// plays in silence, and says so once.
const VoiceLibraries& voiceLibraries();

} // namespace platform
