#include "board/RunState.h"

RunState& runState()
{
    static RunState state;
    return state;
}

QColor calledColorFor(const QString& fontColor, const QColor& current)
{
    if (fontColor.compare(QLatin1String("Black"), Qt::CaseInsensitive) == 0)
        return QColor(0, 0, 0);
    if (fontColor.compare(QLatin1String("Blue"), Qt::CaseInsensitive) == 0)
        return QColor(0, 0, 255);
    if (fontColor.compare(QLatin1String("Green"), Qt::CaseInsensitive) == 0)
        return QColor(35, 171, 9);
    return current;
}
