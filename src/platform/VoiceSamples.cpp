#include "platform/VoiceSamples.h"

#include "platform/VoiceLibraries.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

// The voice is flite's kal16 (see VoiceLibraries). Of flite's voices, kal16 kept the numbers apart
// best in a reverberant room (a recognizer limited to 1-75 told 69 of 75 apart, with reverb as
// without; the others fell to 55-64), and it synthesizes a number in about a millisecond.

namespace platform {

namespace {

// flite puts about a quarter of a second of silence before each text; the room should hear a
// number when it appears, so all but this much is dropped.
constexpr int LeadIn = VoiceRate / 100;
constexpr int Audible = 300;
// Every text is brought to the same loudness, a little below full scale, so that a quiet text is
// not lost in a hall and a loud one does not clip.
constexpr int TargetPeak = 24000;
constexpr double MaxGain = 4.0;

std::vector<std::int16_t> prepared(const cst_wave* wave)
{
    const std::int16_t* begin = wave->samples;
    const std::int16_t* end = wave->samples + wave->num_samples;
    const std::int16_t* sound = std::find_if(begin, end, [](std::int16_t s) { return std::abs(s) > Audible; });
    if (sound == end)
        return {};
    begin = std::max(begin, sound - LeadIn);
    int peak = 1;
    for (const std::int16_t* s = begin; s != end; ++s)
        peak = std::max(peak, std::abs(static_cast<int>(*s)));
    const double gain = std::min(MaxGain, double(TargetPeak) / peak);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(end - begin));
    std::transform(begin, end, samples.begin(), [gain](std::int16_t s) {
        return static_cast<std::int16_t>(std::clamp(s * gain, -32767.0, 32767.0));
    });
    return samples;
}

// The text as flite is given it. A dash between blanks is a pause in the program's texts, which
// flite passes over without one; at a comma it pauses (250 to 320 ms in those texts, where its words
// are 50 to 90 ms apart), as at any other mark that ends a phrase.
QByteArray spoken(const QString& text)
{
    static const QRegularExpression dash(QStringLiteral("\\s+-\\s+"));
    return QString(text).replace(dash, QStringLiteral(", ")).toUtf8();
}

// flite keeps its voices for the life of the process.
cst_voice* voice()
{
    static cst_voice* const kal16 = []() -> cst_voice* {
        const VoiceLibraries& lib = voiceLibraries();
        if (!lib.hasFlite())
            return nullptr;
        lib.flite_init();
        return lib.register_voice(nullptr);
    }();
    return kal16;
}

} // namespace

bool hasVoice() { return voice() != nullptr; }

std::optional<std::vector<std::int16_t>> voiceSamples(const QString& text)
{
    if (!voice())
        return std::nullopt;
    const VoiceLibraries& lib = voiceLibraries();
    cst_wave* wave = lib.flite_text_to_wave(spoken(text).constData(), voice());
    if (!wave)
        return std::nullopt;
    std::optional<std::vector<std::int16_t>> samples;
    if (wave->sample_rate == VoiceRate)
        samples = prepared(wave);
    lib.delete_wave(wave);
    return samples;
}

} // namespace platform
