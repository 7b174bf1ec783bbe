#include "platform/VoiceLibraries.h"

#include <dlfcn.h>

namespace platform {

namespace {

// The run-time names of the libraries the build compiles against (Debian's libflite1 and
// libpulse0). The voice's library brings flite's English front end and lexicon with it.
constexpr const char* FliteVoiceLibrary = "libflite_cmu_us_kal16.so.1";
constexpr const char* FliteLibrary = "libflite.so.1";
constexpr const char* SimpleSoundLibrary = "libpulse-simple.so.0";
constexpr const char* SoundLibrary = "libpulse.so.0";

// A library that is missing is told by its user, once: "no voice" or "no sound server".
void* openLibrary(const char* name)
{
    // Local: their symbols stay out of the program's own lookups.
    return dlopen(name, RTLD_NOW | RTLD_LOCAL);
}

template <class F>
void find(void* library, F& function, const char* name)
{
    if (library)
        function = reinterpret_cast<F>(dlsym(library, name));
}

VoiceLibraries load()
{
    VoiceLibraries v;
    void* voice = openLibrary(FliteVoiceLibrary);
    void* flite = voice ? openLibrary(FliteLibrary) : nullptr;
    find(voice, v.register_voice, "register_cmu_us_kal16");
    find(flite, v.flite_init, "flite_init");
    find(flite, v.flite_text_to_wave, "flite_text_to_wave");
    find(flite, v.delete_wave, "delete_wave");
    void* simple = openLibrary(SimpleSoundLibrary);
    void* pulse = simple ? openLibrary(SoundLibrary) : nullptr;
    find(simple, v.pa_simple_new, "pa_simple_new");
    find(simple, v.pa_simple_free, "pa_simple_free");
    find(simple, v.pa_simple_write, "pa_simple_write");
    find(simple, v.pa_simple_flush, "pa_simple_flush");
    find(simple, v.pa_simple_drain, "pa_simple_drain");
    find(simple, v.pa_simple_get_latency, "pa_simple_get_latency");
    find(pulse, v.pa_usec_to_bytes, "pa_usec_to_bytes");
    find(pulse, v.pa_strerror, "pa_strerror");
    return v;
}

} // namespace

const VoiceLibraries& voiceLibraries()
{
    static const VoiceLibraries libraries = load();
    return libraries;
}

} // namespace platform
