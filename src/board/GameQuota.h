// Quota look-ups in the schedule list: row N is a series of N games, column k the k-th game.
#pragma once

#include <cstdint>

class Listbox;

// How many numbers game `game` of a series of `games` games calls: the cell (games, game).
// A row outside 0..50 or a column outside 1..50 lies outside the table and reads as 0.
std::int32_t gameCount(const Listbox& schedule, int games, int game);

// The value of NumbersCalled at which game `game` ends: the sum of the first `game` counts of
// row `games`. With `yieldEachCell` the event loop runs once after each cell read.
std::int32_t gameEndCount(const Listbox& schedule, int games, int game, bool yieldEachCell = false);
