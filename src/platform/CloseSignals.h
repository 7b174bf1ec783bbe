// The requests to end the program that come from outside its windows: SIGTERM (a shutdown or a
// logout), SIGHUP (the terminal or session went away) and SIGINT (Ctrl+C).
#pragma once

#include <functional>

namespace platform {

// From now on each of the three signals calls `onSignal` with its number from the event loop,
// never from inside the signal: the handler only writes the number into a pipe that a socket
// notifier reads. A signal that was ignored when the program started (nohup, a background job)
// stays ignored. Needs the application object; a later call replaces the function.
void closeOnSignals(std::function<void(int)> onSignal);

} // namespace platform
