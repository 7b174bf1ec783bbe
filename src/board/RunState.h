// The caller board's run-time values: the state of the game in progress, started afresh each launch.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

struct RunState {
    std::array<std::int32_t, 75> NumberPool{}; // draw order, numbers 1..75 stored as 0..74
    std::int32_t NumbersLeft = 0;
    std::int32_t CallCount = 0;
    bool GameOver = false;
    std::int32_t GameEndCount = 0;
    QColor CalledColor = QColor(0, 0, 0);
    std::int32_t SecondsPerCall = 0;
    std::int32_t DotCount = 0;
    bool TestRunning = false;
    bool TestAbort = false;
    std::array<QString, 75> CallBackList{};
    QString CallBackMode;
    std::int32_t CallBackIndex = 0;
};

// How an uncalled board cell looks: a gray bullet, not bold.
inline const QColor UncalledColor(100, 100, 100);

// The colour of called numbers for a font colour name ("Black", "Blue" or "Green", case ignored);
// any other name leaves `current` as it is.
QColor calledColorFor(const QString& fontColor, const QColor& current);

// The one instance for the program; a test resets it with `runState() = {};`.
RunState& runState();
