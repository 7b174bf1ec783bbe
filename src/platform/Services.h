// Small services the program takes from the toolkit. Each one that a test must observe or steer
// can be replaced through its setter; passing an empty function restores the real one.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace platform {

// Lets the event loop run once, so timers and clicks are served during long loops.
void yieldOnce();
// An event is being handled inside yieldOnce(): some handler further up is in the middle of a loop.
bool insideYield();

// Holds the event loop for whole seconds (nothing is processed meanwhile).
void holdEventLoop(int seconds);
void setHoldEventLoop(std::function<void(int)> fn);

// A modal message box with one text; returns when the host dismisses it.
void messageBox(const QString& text);
// The same, placed where it leaves `keepVisible` (a label whose new text the host should read
// behind the box) uncovered: beside that label's window, or else just below the label.
void messageBox(const QString& text, const QWidget* keepVisible);
void setMessageBox(std::function<void(const QString&)> fn);

// A modal box after a save that failed as the program ends: true when the host chooses
// "Try Again", false for "Quit Without Saving".
bool askTryAgain(const QString& text);
void setAskTryAgain(std::function<bool(const QString&)> fn);
// Whether a box that waits for the host's answer may come up now: while the desktop session
// ends, its session manager decides. Without leave, askTryAgain() shows nothing and answers
// "Quit Without Saving". An empty function gives leave always.
void setMayAskHost(std::function<bool()> fn);

// Where a window of `size` (frame included) goes so that it leaves `keep` uncovered: below
// `window`, else above it, else just below `keep`; always on `screen` as far as it fits there,
// and centred on `window` across.
QPoint placeClearOf(const QRect& keep, const QRect& window, const QSize& size, const QRect& screen);

// Whether Shift is held down at this moment.
bool shiftHeld();
void setShiftHeld(std::function<bool()> fn);

// The system beep.
void beep();

// Opens a web or mail address with the system's default handler.
void openUrl(const QString& address);

// Ends the run: the event loop returns once the present event is handled.
void quitApplication();

// The user's Preferences folder, where ztv.txt and ztvlog.txt live.
QString preferencesFolder();

} // namespace platform
