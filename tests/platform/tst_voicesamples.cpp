// What the voice gives the sound server for a text.
#include "platform/VoiceSamples.h"

#include <QtTest>
#include <algorithm>
#include <cstdlib>

namespace {

// The longest quiet stretch between the text's first and last loud sample, in ms: the pauses
// between its words.
double longestPause(const std::vector<std::int16_t>& samples)
{
    const auto loud = [](std::int16_t s) { return std::abs(s) > 1000; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    std::ptrdiff_t longest = 0;
    for (auto s = first; s < last;) {
        const auto quiet = std::find_if(s, last, [&](std::int16_t x) { return !loud(x); });
        s = std::find_if(quiet, last, loud);
        longest = std::max(longest, s - quiet);
    }
    return longest * 1000.0 / platform::VoiceRate;
}

} // namespace

class TestVoiceSamples : public QObject {
    Q_OBJECT
private slots:
    // A dash between blanks is heard as a pause, longer than any between the words of a text
    // without one.
    void aDashIsAPause_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dash");
        QTest::newRow("the winning number") << "And - the winning number is 42" << true;
        QTest::newRow("a game's end") << "All numbers have been called for Game - 1" << true;
        QTest::newRow("a game's end, two digits") << "All numbers have been called for Game - 12" << true;
        QTest::newRow("Call Back stopped") << "Callback of numbers was stopped!" << false;
        QTest::newRow("pause") << "Game Paused." << false;
        QTest::newRow("the same words run together") << "And the winning number is 42" << false;
    }
    void aDashIsAPause()
    {
        QFETCH(QString, text);
        QFETCH(bool, dash);
        const std::optional<std::vector<std::int16_t>> samples = platform::voiceSamples(text);
        QVERIFY(samples && !samples->empty());
        const double pause = longestPause(*samples);
        if (dash)
            QVERIFY2(pause >= 200, qPrintable(QString::number(pause)));
        else
            QVERIFY2(pause < 150, qPrintable(QString::number(pause)));
    }
};

QTEST_GUILESS_MAIN(TestVoiceSamples)
#include "tst_voicesamples.moc"
