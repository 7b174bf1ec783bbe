// Reads a recording as it comes in (16-bit mono samples at 16 kHz on standard input, e.g. from
// parec) and writes a line when sound begins and one when it has ended, after a first line that
// times the recording's first sample:
//   begin <ms>      onset <ms>      end <ms>
// in milliseconds of the wall clock (as bash's $EPOCHREALTIME), timed by the sample count from
// the first block read. Sound has ended after the given milliseconds of silence (default 120);
// the time written is that of its last loud sample. Every sample read is kept in the file given
// second, if any.
//   sound_log [GAP_MS [COPY]]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

int main(int argc, char* argv[])
{
    const double rate = 16000;
    const long gap = static_cast<long>((argc > 1 ? std::atof(argv[1]) : 120) * rate / 1000);
    std::FILE* copy = argc > 2 ? std::fopen(argv[2], "wb") : nullptr;
    const int loud = 600; // well above the null sink's silence (0) and below any voiced sound
    std::int16_t block[160];
    double t0 = -1;
    long n = 0, lastLoud = -1;
    bool sounding = false;
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, block, sizeof block);
        if (got <= 0)
            break;
        const long count = got / 2;
        if (copy) {
            std::fwrite(block, 2, static_cast<std::size_t>(count), copy);
            std::fflush(copy);
        }
        if (t0 < 0) {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            t0 = now.tv_sec * 1000.0 + now.tv_nsec / 1e6 - count * 1000 / rate;
            std::printf("begin %.0f\n", t0);
        }
        for (long i = 0; i < count; ++i, ++n) {
            if (std::abs(block[i]) >= loud) {
                if (!sounding)
                    std::printf("onset %.0f\n", t0 + n * 1000 / rate);
                sounding = true;
                lastLoud = n;
            } else if (sounding && n - lastLoud > gap) {
                std::printf("end %.0f\n", t0 + lastLoud * 1000 / rate);
                sounding = false;
            }
        }
        std::fflush(stdout);
    }
    if (sounding)
        std::printf("end %.0f\n", t0 + lastLoud * 1000 / rate);
    return 0;
}
