// Plays a voice's samples through the desktop's sound server (PulseAudio, or PipeWire's pulse
// server), in a thread of its own: writing blocks while the server's buffer is full, and the
// speech thread must stay free to take an interrupt.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class SoundOutput {
public:
    // Called in the output's thread when a piece has been heard to its last sample, or at once when
    // there is no sound server to play it on; never for a piece cut off by play() or stop().
    using Played = std::function<void(std::uint64_t id)>;

    SoundOutput(int sampleRate, Played played);
    // Cuts off what plays and ends the thread, waiting for it only a moment: a server that does not
    // answer must not hold up the program's exit.
    ~SoundOutput();

    // Connects to the server now, so that the first piece does not wait for it.
    void connect();
    // Plays 16-bit mono samples, cutting off the piece that plays.
    void play(std::vector<std::int16_t> samples, std::uint64_t id);
    // Cuts off the piece that plays within a few milliseconds.
    void stop();

    struct State;

private:
    std::shared_ptr<State> state_;
    std::thread thread_;
};
