#include "app/App.h"

// Card sheet printing: still to come.
void App::SheetPrint() {}
