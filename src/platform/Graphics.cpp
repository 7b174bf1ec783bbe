#include "platform/Graphics.h"

#include <QPaintDevice>

namespace platform {

QFont Graphics::currentFont() const
{
    QFont font(family_);
    font.setPointSizeF(size_);
    font.setBold(bold_);
    return font;
}

double dotsPerPoint(const QPaintDevice& device) { return device.logicalDpiY() / 72.0; }

} // namespace platform
