// A top-level window's true place and size under the desktop's window manager (X11).
//
// The toolkit believes the geometry it asked for until the window manager reports another, and
// some window managers never report: a tiling one keeps the window where it tiled it and answers
// a move or resize with silence. And a window manager may correct a first size whose frame does
// not fit the screen (by maximizing the window for good), so the first size must leave room for
// the frame it will add. Elsewhere than on X11 these do nothing.
#pragma once

#include <QMargins>

class QWidget;

namespace platform {

// Asks the window manager, before the window is first shown, which frame it will give it. The
// answer comes a moment later; frameExtents() reads it.
void requestFrameExtents(QWidget* window);

// The widths of the frame the window manager has given or announced for the window, in the
// toolkit's units; zero where it has said nothing (no window manager, or one that draws no frame
// of its own).
QMargins frameExtents(QWidget* window);

// From now on, a moment after each change of the window's place or size (and after it is shown),
// asks the X server where the window really is; where that is not what the toolkit believes,
// the toolkit is told the truth, as a window manager should have done, so the window's controls
// are laid out for its real size and its menus open under their titles.
void followTrueGeometry(QWidget* window);

} // namespace platform
