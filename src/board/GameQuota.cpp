#include "board/GameQuota.h"

#include "platform/Controls.h"
#include "platform/Numbers.h"
#include "platform/Services.h"

#include <algorithm>

namespace {
constexpr int LastRow = 50;
constexpr int LastColumn = 50;
} // namespace

std::int32_t gameCount(const Listbox& schedule, int games, int game)
{
    if (games < 0 || games > LastRow || game < 1 || game > LastColumn)
        return 0;
    return platform::numberAtStart(schedule.Cell(games, game));
}

std::int32_t gameEndCount(const Listbox& schedule, int games, int game, bool yieldEachCell)
{
    // Columns past the last one read as 0, so a game number beyond it (an edited settings file)
    // sums no more cells than there are.
    const int last = std::min(game, LastColumn);
    std::int32_t sum = 0;
    for (int k = 1; k <= last; ++k) {
        sum += gameCount(schedule, games, k);
        if (yieldEachCell)
            platform::yieldOnce();
    }
    return sum;
}
