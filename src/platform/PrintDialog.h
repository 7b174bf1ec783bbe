// The print dialog: every printout opens its own, starting from the system's default page setup,
// and nothing chosen in it is remembered.
#pragma once

#include "platform/Graphics.h"

#include <functional>
#include <memory>

namespace platform {

// Shows the dialog; returns the drawing surface of the chosen printer, or nothing when the host
// cancels.
std::unique_ptr<Graphics> openPrintDialog();

// Replaces the dialog (tests hand out a recording surface, or nothing for Cancel); an empty
// function restores the real one.
void setPrintDialog(std::function<std::unique_ptr<Graphics>()> fn);

} // namespace platform
