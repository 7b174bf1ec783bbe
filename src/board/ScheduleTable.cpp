#include "board/ScheduleTable.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

namespace {

// Each row as runs of (count, how many games in a row call that count), from game 1 on.
// No rule generates the rows; they are listed as the game schedule has always had them.
using Runs = std::initializer_list<std::pair<int, int>>;
const std::initializer_list<Runs> rows = {
    {{75, 1}},                  // 1
    {{37, 1}, {38, 1}},         // 2
    {{25, 3}},                  // 3
    {{18, 1}, {19, 3}},         // 4
    {{15, 5}},                  // 5
    {{12, 3}, {13, 3}},         // 6
    {{10, 2}, {11, 5}},         // 7
    {{9, 5}, {10, 3}},          // 8
    {{8, 6}, {9, 3}},           // 9
    {{7, 5}, {8, 5}},           // 10
    {{6, 2}, {7, 9}},           // 11
    {{6, 9}, {7, 3}},           // 12
    {{6, 1}, {5, 3}, {6, 9}},   // 13
    {{6, 5}, {5, 9}},           // 14
    {{5, 15}},                  // 15
    {{5, 11}, {4, 5}},          // 16
    {{5, 7}, {4, 10}},          // 17
    {{5, 3}, {4, 15}},          // 18
    {{4, 18}, {3, 1}},          // 19
    {{4, 15}, {3, 5}},          // 20
    {{4, 12}, {3, 9}},          // 21
    {{4, 9}, {3, 13}},          // 22
    {{4, 6}, {3, 17}},          // 23
    {{4, 3}, {3, 21}},          // 24
    {{3, 25}},                  // 25
    {{3, 23}, {2, 3}},          // 26
    {{3, 21}, {2, 6}},          // 27
    {{3, 19}, {2, 9}},          // 28
    {{3, 17}, {2, 12}},         // 29
    {{3, 15}, {2, 15}},         // 30
    {{3, 13}, {2, 18}},         // 31
    {{3, 11}, {2, 21}},         // 32
    {{3, 9}, {2, 24}},          // 33
    {{3, 7}, {2, 27}},          // 34
    {{3, 5}, {2, 30}},          // 35
    {{3, 3}, {2, 33}},          // 36
    {{3, 1}, {2, 36}},          // 37
    {{2, 36}, {1, 1}, {2, 1}},  // 38
    {{2, 35}, {1, 3}, {2, 1}},  // 39
    {{2, 34}, {1, 5}, {2, 1}},  // 40
    {{2, 33}, {1, 7}, {2, 1}},  // 41
    {{2, 32}, {1, 9}, {2, 1}},  // 42
    {{2, 31}, {1, 11}, {2, 1}}, // 43
    {{2, 30}, {1, 13}, {2, 1}}, // 44
    {{2, 29}, {1, 15}, {2, 1}}, // 45
    {{2, 28}, {1, 17}, {2, 1}}, // 46
    {{2, 27}, {1, 19}, {2, 1}}, // 47
    {{2, 26}, {1, 21}, {2, 1}}, // 48
    {{2, 25}, {1, 23}, {2, 1}}, // 49
    {{2, 24}, {1, 25}, {2, 1}}, // 50
};

QString buildText()
{
    QStringList lines{QString()}; // row 0 is empty
    int n = 0;
    for (const Runs& runs : rows) {
        QString line = QString::number(++n);
        for (const auto& [count, times] : runs)
            for (int i = 0; i < times; ++i)
                line += QLatin1Char('\t') + QString::number(count);
        lines.append(line);
    }
    return lines.join(QLatin1Char('\r'));
}

} // namespace

const QString& scheduleTableText()
{
    static const QString text = buildText();
    return text;
}
