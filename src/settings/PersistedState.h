// The thirteen values that carry the series from one launch to the next (kept in ztv.txt).
#pragma once

#include <QString>
#include <cstdint>

struct PersistedState {
    QString Shabble; // the board state, scrambled
    std::int32_t NumbersCalled = 0;
    bool NewGame = false;
    std::int32_t NormalRate = 0;
    std::int32_t BatchSize = 0;
    std::int32_t CalledRate = 0;
    QString Mode;
    QString FontColor;
    std::int32_t GameSeries = 0;
    std::int32_t GamesToPlay = 0;
    QString PrizeToShare;
    QString PrizeUnit;
    std::int32_t ThisGame = 0;
};

// The one instance for the program; a test resets it with `persisted() = {};`.
PersistedState& persisted();
