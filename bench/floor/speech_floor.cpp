// The floor of the speech benchmark: the same texts at the same moments, synthesized by flite's
// same voice (a dash between blanks said as a comma) and written straight to the sound server from
// one loop, each text whole at once, as the program does: no toolkit, no queue, no threads. It
// prints the same lines as the program's side:
//   call <ns>   a number or a whole text handed over        long <ns>   a long text handed over
//   cut <ns>    the long text cut off (flushed)
#include <flite/flite.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

extern "C" cst_voice* register_cmu_us_kal16(const char*);

namespace {
long long nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}
} // namespace

int main(int argc, char* argv[])
{
    const int numbers = argc > 1 ? std::atoi(argv[1]) : 20;
    const int cuts = argc > 2 ? std::atoi(argv[2]) : 5;
    flite_init();
    cst_voice* voice = register_cmu_us_kal16(nullptr);
    const pa_sample_spec spec{PA_SAMPLE_S16NE, 16000, 1};
    pa_buffer_attr attr{};
    attr.maxlength = attr.minreq = attr.fragsize = static_cast<std::uint32_t>(-1);
    // As much as the program hands the server ahead: any text is written in one go.
    attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(60000000, &spec));
    attr.prebuf = static_cast<std::uint32_t>(pa_usec_to_bytes(20000, &spec));
    int error = 0;
    pa_simple* pa
        = pa_simple_new(nullptr, "floor", PA_STREAM_PLAYBACK, nullptr, "Calls", &spec, nullptr, &attr, &error);
    if (!pa) {
        std::fprintf(stderr, "no sound server: %s\n", pa_strerror(error));
        return 1;
    }
    // Writes the text's samples (leading silence dropped, as the program does) and waits until they
    // have been played, or flushes them at the deadline.
    const auto say = [&](std::string text, long long cutAt) {
        for (std::size_t dash; (dash = text.find(" - ")) != std::string::npos;)
            text.replace(dash, 3, ", ");
        cst_wave* w = flite_text_to_wave(text.c_str(), voice);
        int from = 0;
        while (from < w->num_samples && std::abs(w->samples[from]) <= 300)
            ++from;
        from = std::max(0, from - 160);
        // The same loudness as the program's: a peak of 24000, gained at most 4 times.
        int peak = 1;
        for (int i = from; i < w->num_samples; ++i)
            peak = std::max(peak, std::abs(int(w->samples[i])));
        const double gain = std::min(4.0, 24000.0 / peak);
        for (int i = from; i < w->num_samples; ++i)
            w->samples[i] = static_cast<std::int16_t>(std::clamp(w->samples[i] * gain, -32767.0, 32767.0));
        pa_simple_write(pa, w->samples + from, std::size_t(w->num_samples - from) * 2, &error);
        delete_wave(w);
        if (cutAt) {
            while (nowNs() < cutAt)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::printf("cut %lld\n", nowNs());
            pa_simple_flush(pa, &error);
            return;
        }
        pa_simple_drain(pa, &error);
    };
    auto tick = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    for (int i = 0; i < numbers; ++i, tick += std::chrono::seconds(2)) {
        std::this_thread::sleep_until(tick);
        std::printf("call %lld\n", nowNs());
        say(std::to_string(i * 7 % 75 + 1), 0);
    }
    for (const char* text :
         {"And - the winning number is 42", "Game Paused.", "Callback of numbers was stopped!", "Called Numbers:"}) {
        std::this_thread::sleep_until(tick);
        std::printf("call %lld\n", nowNs());
        say(text, 0);
        tick += std::chrono::milliseconds(3500);
    }
    for (int i = 0; i < cuts; ++i, tick += std::chrono::milliseconds(2500)) {
        std::this_thread::sleep_until(tick);
        const long long at = nowNs();
        std::printf("long %lld\n", at);
        say("All numbers have been called for Game - 12", at + 800000000LL);
    }
    std::fflush(stdout);
    pa_simple_free(pa);
    return 0;
}
