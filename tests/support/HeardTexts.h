// Finds the voice's texts in a recording of the sound server's output and compares each, sample for
// sample, with what the voice made of it: where the server played silence inside a text (a hole), how
// much of the text was lost there, and where a text stopped short. The recording must be exact: a
// 16-bit mono sink at the voice's rate, recorded at that rate, so that every sample played comes back
// unchanged and the sink's silence is exact zeros.
// A sink's monitor hands on what the sink has mixed ahead of playing it. When a text starts, the sink
// mixes it in over the silence it had mixed ahead; the monitor has already handed that silence on, so
// the recording misses the text's first few milliseconds (the quiet before its first word). That
// much is allowed at the start and told apart from holes.
// Header only, without the toolkit: the end-to-end voice check and the speech benchmark share it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace heard {

using Samples = std::vector<std::int16_t>;

struct Text {
    std::string text;
    Samples samples; // as the voice gives them to the server
};

struct Hole {
    std::size_t at = 0;     // samples into the text where silence was played in place of it
    std::size_t length = 0; // samples of silence played
    std::size_t lost = 0;   // samples of the text skipped after it
};

struct Found {
    std::string text;       // empty: a sound that is none of the texts
    std::size_t start = 0;  // where it begins in the recording (its first sample that is not zero)
    std::size_t missed = 0; // samples of the text's beginning that the recording does not have
    std::size_t end = 0;    // one past its last sample in the recording
    std::size_t said = 0;   // samples of the text that were played
    std::size_t length = 0; // samples of the whole text
    std::vector<Hole> holes;
    bool altered = false; // a sample played that is neither the text's nor silence
    bool whole() const { return said == length && !altered; }
};

namespace detail {

// Samples compared to recognise a text, and to find where it goes on after a hole.
constexpr std::size_t Match = 32;
// How much of a text's beginning the recording may miss: the sink's mixing ahead (a few ms with a
// monitor recorded in 5 ms fragments).
constexpr std::size_t MissedAtStart = 1600;

inline std::size_t firstSound(const Samples& s, std::size_t from = 0)
{
    while (from < s.size() && s[from] == 0)
        ++from;
    return from;
}

inline bool sameRun(const Samples& a, std::size_t i, const Samples& b, std::size_t j)
{
    const std::size_t n = std::min({Match, a.size() - i, b.size() - j});
    return n > 0
        && std::equal(a.begin() + std::ptrdiff_t(i), a.begin() + std::ptrdiff_t(i + n), b.begin() + std::ptrdiff_t(j));
}

// Where in the text the sound at `at` in the recording begins (within what the recording may miss of
// its beginning); the text's length when it is not this text.
inline std::size_t startIn(const Samples& rec, std::size_t at, const Samples& e)
{
    const std::size_t first = firstSound(e);
    for (std::size_t j = first; j < e.size() && j <= first + MissedAtStart; ++j)
        if (e[j] == rec[at] && sameRun(rec, at, e, j))
            return j;
    return e.size();
}

// Follows the text from its sound at `at` in the recording, which is its sample `from`: every sample
// the same, or silence in its place (a hole) after which the text goes on at the same place or
// further on. It stops at the text's end, at a sample that is neither, or where the text does not go
// on after silence.
inline Found follow(const Samples& rec, std::size_t at, const Text& text, std::size_t from)
{
    const Samples& e = text.samples;
    Found f;
    f.text = text.text;
    f.start = at;
    f.missed = from - firstSound(e);
    f.length = e.size();
    std::size_t i = at;
    std::size_t j = from;
    while (j < e.size() && i < rec.size()) {
        if (rec[i] == e[j]) {
            ++i;
            ++j;
            continue;
        }
        if (rec[i] != 0) {
            f.altered = true;
            break;
        }
        std::size_t z = i;
        while (z < rec.size() && rec[z] == 0)
            ++z;
        if (z == rec.size())
            break; // the recording ends in silence
        std::size_t k = j;
        while (k < e.size() && !(e[k] == rec[z] && sameRun(rec, z, e, k)))
            ++k;
        if (k == e.size())
            break; // it does not go on: cut off
        f.holes.push_back({j, z - i, k - j});
        i = z;
        j = k;
    }
    f.said = j;
    f.end = i;
    return f;
}

} // namespace detail

// Whether a is the better reading of a sound than b: heard whole, else followed further, else with
// fewer holes.
inline bool better(const Found& a, const Found& b)
{
    if (b.text.empty())
        return true;
    if (a.whole() != b.whole())
        return a.whole();
    return a.said != b.said ? a.said > b.said : a.holes.size() < b.holes.size();
}

// Every sound in the recording from `from` on, each matched to the text it is (the best reading
// where several begin alike), with its holes. Texts whose samples are empty are ignored.
inline std::vector<Found> find(const Samples& rec, const std::vector<Text>& texts, std::size_t from = 0)
{
    std::vector<Found> found;
    for (std::size_t at = detail::firstSound(rec, from); at < rec.size(); at = detail::firstSound(rec, at)) {
        Found best;
        for (const Text& t : texts) {
            const std::size_t from = detail::startIn(rec, at, t.samples);
            if (from == t.samples.size())
                continue;
            Found f = detail::follow(rec, at, t, from);
            if (better(f, best))
                best = std::move(f);
        }
        const auto beginsThere = [&](const Text& t) {
            return !t.samples.empty() && detail::startIn(rec, best.end, t.samples) < t.samples.size();
        };
        if (best.altered && std::any_of(texts.begin(), texts.end(), beginsThere))
            best.altered = false; // cut off by the next text, at once
        if (best.text.empty()) {  // not a text: skip it, to 50 ms of silence
            best.start = at;
            std::size_t quiet = 0;
            for (best.end = at; best.end < rec.size() && quiet < 800; ++best.end)
                quiet = rec[best.end] == 0 ? quiet + 1 : 0;
        }
        at = std::max(best.end, at + 1);
        found.push_back(std::move(best));
    }
    return found;
}

} // namespace heard
