/*
 * Opens the voice's flite libraries and the sound server's client library at run time and fills
 * one VoiceLibraries table with their entry points. load() looks up flite's four functions first,
 * then the client's functions, counting each client function that is not found. soundServer is set
 * only when that count is zero. voiceLibraries() keeps the result in one function-local static
 * that every caller shares.
 */
#include "platform/VoiceLibraries.h"

#include "platform/RuntimeLibrary.h"

namespace platform {

namespace {

// The run-time names of the libraries the build compiles against (Debian's libflite1 and
// libpulse0). The voice's library brings flite's English front end and lexicon with it.
constexpr const char* FliteVoiceLibrary = "libflite_cmu_us_kal16.so.1";
constexpr const char* FliteLibrary = "libflite.so.1";
constexpr const char* SoundLibrary = "libpulse.so.0";

// A library that is missing is told by its user, once: "no voice" or "no sound server".
VoiceLibraries load()
{
    VoiceLibraries v;
    void* voice = openRuntimeLibrary(FliteVoiceLibrary);
    // flite's own library is opened only after the voice's library opened; without register_voice,
    // hasFlite() is false whatever flite itself provides.
    void* flite = voice ? openRuntimeLibrary(FliteLibrary) : nullptr;
    findSymbol(voice, v.register_voice, "register_cmu_us_kal16");
    findSymbol(flite, v.flite_init, "flite_init");
    findSymbol(flite, v.flite_text_to_wave, "flite_text_to_wave");
    findSymbol(flite, v.delete_wave, "delete_wave");
    void* pulse = openRuntimeLibrary(SoundLibrary);
    int missing = 0;
    // Each client function is looked up under its name in the pulse headers, and a member left
    // null adds one to missing: two absent symbols give missing = 2 and no sound server.
    const auto find = [&](auto& function, const char* name) {
        findSymbol(pulse, function, name);
        missing += function == nullptr;
    };
    find(v.pa_threaded_mainloop_new, "pa_threaded_mainloop_new");
    find(v.pa_threaded_mainloop_free, "pa_threaded_mainloop_free");
    find(v.pa_threaded_mainloop_start, "pa_threaded_mainloop_start");
    find(v.pa_threaded_mainloop_stop, "pa_threaded_mainloop_stop");
    find(v.pa_threaded_mainloop_lock, "pa_threaded_mainloop_lock");
    find(v.pa_threaded_mainloop_unlock, "pa_threaded_mainloop_unlock");
    find(v.pa_threaded_mainloop_get_api, "pa_threaded_mainloop_get_api");
    find(v.pa_context_new, "pa_context_new");
    find(v.pa_context_unref, "pa_context_unref");
    find(v.pa_context_set_state_callback, "pa_context_set_state_callback");
    find(v.pa_context_connect, "pa_context_connect");
    find(v.pa_context_disconnect, "pa_context_disconnect");
    find(v.pa_context_get_state, "pa_context_get_state");
    find(v.pa_context_errno, "pa_context_errno");
    find(v.pa_stream_new, "pa_stream_new");
    find(v.pa_stream_unref, "pa_stream_unref");
    find(v.pa_stream_set_state_callback, "pa_stream_set_state_callback");
    find(v.pa_stream_set_write_callback, "pa_stream_set_write_callback");
    find(v.pa_stream_connect_playback, "pa_stream_connect_playback");
    find(v.pa_stream_disconnect, "pa_stream_disconnect");
    find(v.pa_stream_get_state, "pa_stream_get_state");
    find(v.pa_stream_writable_size, "pa_stream_writable_size");
    find(v.pa_stream_write, "pa_stream_write");
    find(v.pa_stream_drain, "pa_stream_drain");
    find(v.pa_stream_flush, "pa_stream_flush");
    find(v.pa_operation_cancel, "pa_operation_cancel");
    find(v.pa_operation_unref, "pa_operation_unref");
    find(v.pa_usec_to_bytes, "pa_usec_to_bytes");
    find(v.pa_strerror, "pa_strerror");
    // One missing client function turns off the whole sound server, so users test hasSoundServer()
    // rather than each pointer; the flite pointers are judged apart by hasFlite().
    v.soundServer = missing == 0;
    return v;
}

} // namespace

const VoiceLibraries& voiceLibraries()
{
    // A function-local static: the language runs load() on the first call only, and makes any
    // concurrent first caller wait for it.
    static const VoiceLibraries libraries = load();
    return libraries;
}

} // namespace platform
