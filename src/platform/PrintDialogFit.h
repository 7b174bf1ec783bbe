// Keeps the toolkit's print dialog, and the printer properties dialog it opens, inside the screen.
#pragma once

class QPrintDialog;

namespace platform {

// The toolkit's print dialog grows downward by its option tabs when "Options >>" is pressed, and
// its "Properties" dialog is taller than a small screen: on a low screen, or at a large scale,
// Print and Cancel (OK and Cancel) then lie below the screen's edge. After this, each dialog puts
// its tabs into a scroll area, takes the height it needs but at most what the screen has whenever it
// is shown or its tabs are shown or hidden, and moves inside the screen.
void fitToScreen(QPrintDialog& dialog);

} // namespace platform
