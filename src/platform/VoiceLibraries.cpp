#include "platform/VoiceLibraries.h"

#include "platform/RuntimeLibrary.h"

namespace platform {

namespace {

// The run-time names of the libraries the build compiles against (Debian's libflite1 and
// libpulse0). The voice's library brings flite's English front end and lexicon with it.
constexpr const char* FliteVoiceLibrary = "libflite_cmu_us_kal16.so.1";
constexpr const char* FliteLibrary = "libflite.so.1";
constexpr const char* SimpleSoundLibrary = "libpulse-simple.so.0";
constexpr const char* SoundLibrary = "libpulse.so.0";

// A library that is missing is told by its user, once: "no voice" or "no sound server".
VoiceLibraries load()
{
    VoiceLibraries v;
    void* voice = openRuntimeLibrary(FliteVoiceLibrary);
    void* flite = voice ? openRuntimeLibrary(FliteLibrary) : nullptr;
    findSymbol(voice, v.register_voice, "register_cmu_us_kal16");
    findSymbol(flite, v.flite_init, "flite_init");
    findSymbol(flite, v.flite_text_to_wave, "flite_text_to_wave");
    findSymbol(flite, v.delete_wave, "delete_wave");
    void* simple = openRuntimeLibrary(SimpleSoundLibrary);
    void* pulse = simple ? openRuntimeLibrary(SoundLibrary) : nullptr;
    findSymbol(simple, v.pa_simple_new, "pa_simple_new");
    findSymbol(simple, v.pa_simple_free, "pa_simple_free");
    findSymbol(simple, v.pa_simple_write, "pa_simple_write");
    findSymbol(simple, v.pa_simple_flush, "pa_simple_flush");
    findSymbol(simple, v.pa_simple_drain, "pa_simple_drain");
    findSymbol(simple, v.pa_simple_get_latency, "pa_simple_get_latency");
    findSymbol(pulse, v.pa_usec_to_bytes, "pa_usec_to_bytes");
    findSymbol(pulse, v.pa_strerror, "pa_strerror");
    return v;
}

} // namespace

const VoiceLibraries& voiceLibraries()
{
    static const VoiceLibraries libraries = load();
    return libraries;
}

} // namespace platform
