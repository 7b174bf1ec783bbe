// The hidden schedule check: one message box per row with the sum of its counts.
#include "board/GameQuota.h"
#include "board/Window1.h"
#include "platform/Services.h"

void Window1::ZTVSchedule_Action()
{
    for (int games = 1; games <= 50; ++games) {
        const std::int32_t sum = gameEndCount(*GameSchedule(), games, 50, true);
        platform::messageBox(QStringLiteral("Number of Games: %1   %2").arg(games).arg(sum));
        platform::yieldOnce();
    }
}
