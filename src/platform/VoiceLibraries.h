// The voice's libraries (flite and the sound server's client), loaded when the voice is first
// needed rather than with the program: linked in, their 17 libraries and the symbols they bring
// cost every start about 9 ms before the first frame, and every exit their unloading.
#pragma once

#include <cstdint>
#include <flite/flite.h>
#include <pulse/pulseaudio.h>

namespace platform {

struct VoiceLibraries {
    // flite
    decltype(&::flite_init) flite_init = nullptr;
    cst_voice* (*register_voice)(const char* voxdir) = nullptr;
    decltype(&::flite_text_to_wave) flite_text_to_wave = nullptr;
    decltype(&::delete_wave) delete_wave = nullptr;
    // the sound server's client, with a thread of its own
    decltype(&::pa_threaded_mainloop_new) pa_threaded_mainloop_new = nullptr;
    decltype(&::pa_threaded_mainloop_free) pa_threaded_mainloop_free = nullptr;
    decltype(&::pa_threaded_mainloop_start) pa_threaded_mainloop_start = nullptr;
    decltype(&::pa_threaded_mainloop_stop) pa_threaded_mainloop_stop = nullptr;
    decltype(&::pa_threaded_mainloop_lock) pa_threaded_mainloop_lock = nullptr;
    decltype(&::pa_threaded_mainloop_unlock) pa_threaded_mainloop_unlock = nullptr;
    decltype(&::pa_threaded_mainloop_get_api) pa_threaded_mainloop_get_api = nullptr;
    decltype(&::pa_context_new) pa_context_new = nullptr;
    decltype(&::pa_context_unref) pa_context_unref = nullptr;
    decltype(&::pa_context_set_state_callback) pa_context_set_state_callback = nullptr;
    decltype(&::pa_context_connect) pa_context_connect = nullptr;
    decltype(&::pa_context_disconnect) pa_context_disconnect = nullptr;
    decltype(&::pa_context_get_state) pa_context_get_state = nullptr;
    decltype(&::pa_context_errno) pa_context_errno = nullptr;
    decltype(&::pa_stream_new) pa_stream_new = nullptr;
    decltype(&::pa_stream_unref) pa_stream_unref = nullptr;
    decltype(&::pa_stream_set_state_callback) pa_stream_set_state_callback = nullptr;
    decltype(&::pa_stream_set_write_callback) pa_stream_set_write_callback = nullptr;
    decltype(&::pa_stream_connect_playback) pa_stream_connect_playback = nullptr;
    decltype(&::pa_stream_disconnect) pa_stream_disconnect = nullptr;
    decltype(&::pa_stream_get_state) pa_stream_get_state = nullptr;
    decltype(&::pa_stream_writable_size) pa_stream_writable_size = nullptr;
    decltype(&::pa_stream_write) pa_stream_write = nullptr;
    decltype(&::pa_stream_drain) pa_stream_drain = nullptr;
    decltype(&::pa_stream_flush) pa_stream_flush = nullptr;
    decltype(&::pa_operation_cancel) pa_operation_cancel = nullptr;
    decltype(&::pa_operation_unref) pa_operation_unref = nullptr;
    decltype(&::pa_usec_to_bytes) pa_usec_to_bytes = nullptr;
    decltype(&::pa_strerror) pa_strerror = nullptr;

    bool hasFlite() const { return flite_init && register_voice && flite_text_to_wave && delete_wave; }
    // Set only when every one of the client's functions was found.
    bool soundServer = false;
    bool hasSoundServer() const { return soundServer; }
};

// Loads them once, from whichever thread asks first (the others wait), and keeps them to the end
// of the process. A library that cannot be loaded leaves its functions null: the program then
// plays in silence, and says so once.
const VoiceLibraries& voiceLibraries();

} // namespace platform
