// What start-up settles before anything reads or writes the settings folder, and how requests to
// end the program from outside its windows reach the close.
#pragma once

#include <functional>

// Takes the settings folder for this copy. When another copy already runs for it, asks that copy
// to come forward and returns false: the caller then tells the host (tellAlreadyRunning) and ends
// the run at once, without touching any file. Needs the application object.
bool claimSettingsFolder();
void tellAlreadyRunning();

// Closes the main window as the Quit command does, so the board and the settings are saved:
// on SIGTERM, SIGHUP and SIGINT and when the desktop session ends.
void closeOnSessionEnd();

// The close at the desktop session's end. A save that fails asks the host only where
// `mayInteract` (the session manager, asked at most once and only then) gives leave; a close that
// must wait for a handler or a box at work comes after the session manager has had its answer,
// and asks no one. Without leave, what cannot be written is lost rather than the session held up.
void closeForSessionEnd(const std::function<bool()>& mayInteract);

// Quit's own path: closes the main window, whose close handler saves and quits; without a main
// window, quits.
void closeTheRun();
