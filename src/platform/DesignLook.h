// The program's own look: the light colours and the text font its windows were designed in. A
// desktop theme's palette or default font must change neither: the board's black, blue and green
// texts are chosen for a light background, and its captions are sized for this font.
#pragma once

#include <QFont>
#include <QPalette>

class QWidget;

namespace platform {
// The design's system font: Helvetica at the controls' default text size (12 points, which are
// device-independent pixels), plain.
QFont designFont();
// Light grey windows, white fields and lists, black text; disabled text still dark enough to read.
QPalette designPalette();
// Gives a window (and so its controls) the design's palette and font, whatever the theme says.
void applyDesignLook(QWidget* window);
} // namespace platform
