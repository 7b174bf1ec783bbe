// Plays a voice's samples through the desktop's sound server (PulseAudio, or PipeWire's pulse
// server). Each piece is handed to the server whole, the moment it comes: the server then holds all
// of it while it plays, and no late wake-up of this program on a busy machine can leave it without
// the next samples (a gap in the middle of a word). Nothing here waits for the server: its client
// runs in a thread of its own, and the speech thread stays free to take an interrupt.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SoundOutput {
public:
    // Called when a piece has been heard to its last sample, in the client's thread; at once, from
    // play(), when there is no sound server to play it on; also for a piece lost with its server.
    // Never for a piece cut off by play() or stop().
    using Played = std::function<void(std::uint64_t id)>;

    SoundOutput(int sampleRate, Played played);
    // Cuts off what plays and leaves the server; waits for nothing from it.
    ~SoundOutput();

    // Connects to the server now, so that the first piece does not wait for it.
    void connect();
    // Plays 16-bit mono samples, cutting off the piece that plays.
    void play(std::vector<std::int16_t> samples, std::uint64_t id);
    // Cuts off the piece that plays: what the server holds of it is dropped.
    void stop();

    struct State;

private:
    std::unique_ptr<State> state_;
};
