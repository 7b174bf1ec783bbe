// The drawing of the series log printout: a page head, rows 20 points apart, a footer per page.
#pragma once

#include "platform/Graphics.h"

#include <QString>
#include <functional>

namespace printing {

// The table to print, read row by row while printing: the row count is asked again before every
// row, so a row added meanwhile is printed too.
struct LogTable {
    std::function<int()> ListCount;
    std::function<QString(int row, int column)> Cell;
};

void drawLogPages(platform::Graphics& graphics, const LogTable& table, const std::function<void()>& step);

// The x of a cell of `column` holding `text`: each column is moved left from its own fixed
// point by the length of the text.
int logCellX(int column, const QString& text);

} // namespace printing
