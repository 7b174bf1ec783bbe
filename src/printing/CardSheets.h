// The drawing of a batch of player card sheets: four cards of five by five numbers per page.
#pragma once

#include "platform/Graphics.h"

#include <functional>

namespace printing {

// Draws BatchSize sheets, at most 100, for the current GameSeries, both read from the persisted values each
// time they are used. `step` runs after every cell outline, row of outlines, pool element and
// sheet (the real printout lets the event loop run there).
void drawCardSheets(platform::Graphics& graphics, const std::function<void()>& step);

// Where a card's number goes: x of `number` in `column` on `card` (0..3 = upper left, upper
// right, lower left, lower right) and the baseline of `row`.
int cardNumberX(int card, int column, int number);
int cardNumberBaseline(int card, int row);

} // namespace printing
